// Reading the site's people page: a 4 MiB page of about 10,000 person cards, every field of
// each card present, and the same page at a quarter of the size to show that the work grows
// with the page (each card's searches stay inside its slice).
//
// Prints the time of one read of each page and their ratio. Target: the 4 MiB page in under
// 50 ms, and about four times the quarter page's time.

#include "site/people/directory/people_directory.hpp"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "support/summary_reporter.hpp"

namespace {

constexpr std::size_t page_size = 4 * 1024 * 1024;
constexpr char base_url[] = "https://zuvskills.example";

// One card of about 420 bytes, as the site writes it, numbered so that no two are alike.
std::string card(std::size_t i) {
    const std::string n = std::to_string(i);
    return R"(<article class="xcard" data-follow="user_)" + n + R"(" data-mate="fox-)" +
           std::to_string(i % 7) + R"(">)" + R"(<span class="studio__badge--)" +
           std::to_string(i % 4) + R"(">Publisher</span>)" +
           R"(<h3 class="xcard__name"><a data-href="/x" href="/u/user_)" + n + R"(">Person )" + n +
           R"( &amp; co</a></h3>)" + R"(<b data-followers="x">)" + std::to_string(i % 5000) +
           R"(</b><p class="xcard__motto">Builds small tools &#x1F600; for agents</p>)" +
           R"(<p class="xcard__why"><b>)" + std::to_string(i % 9) +
           R"( skills</b> in common, like <span translate="no">Deploy kit</span></p>)" +
           (i % 50 == 0 ? R"(<span class="role-badge role-badge--ekip">Team</span>)" : "") +
           "</article>\n";
}

std::string directory_page(std::size_t size) {
    std::string page = "<html><body><main><section class=\"xgrid\">\n";
    for (std::size_t i = 0; page.size() < size - 512; ++i) {
        page += card(i);
    }
    page += R"(</section><div data-people-more="12.345.user_01"></div></main></body></html>)";
    return page;
}

const std::string& full_page() {
    static const std::string page = directory_page(page_size);
    return page;
}

const std::string& quarter_page() {
    static const std::string page = directory_page(page_size / 4);
    return page;
}

void read_page(benchmark::State& state, const std::string& page) {
    std::size_t cards = 0;
    for (auto _ : state) {
        auto read = zuv::site::people::parse_people_directory(page, base_url);
        cards = read.items.size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["cards"] = static_cast<double>(cards);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

void BM_ReadPeoplePage4MiB(benchmark::State& state) {
    read_page(state, full_page());
}
BENCHMARK(BM_ReadPeoplePage4MiB)->Unit(benchmark::kMillisecond);

void BM_ReadPeoplePage1MiB(benchmark::State& state) {
    read_page(state, quarter_page());
}
BENCHMARK(BM_ReadPeoplePage1MiB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto cards = zuv::site::people::parse_people_directory(full_page(), base_url).items;
    if (cards.empty() || !cards.front().common || !cards.front().mate) {
        std::fprintf(stderr, "the bench page does not read as full cards\n");
        std::abort();
    }
    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto full = reporter.times.find("BM_ReadPeoplePage4MiB");
    const auto quarter = reporter.times.find("BM_ReadPeoplePage1MiB");
    if (full != reporter.times.end() && quarter != reporter.times.end() && quarter->second > 0) {
        std::printf("\nBM_ReadPeoplePage4MiB: %zu cards in %.2f MiB, %.2f ms (target: under 50 ms) "
                    "%s\n",
                    cards.size(), static_cast<double>(full_page().size()) / (1024.0 * 1024.0),
                    full->second, full->second < 50 ? "met" : "MISSED");
        std::printf("4 MiB / 1 MiB time: %.2f (linear work: about 4)\n",
                    full->second / quarter->second);
    }
    benchmark::Shutdown();
    return 0;
}
