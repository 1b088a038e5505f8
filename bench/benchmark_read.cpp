// The leaderboard's read at its largest: a board reply of 2 MiB (the live catalogue's body
// limit) read strictly into the page read_benchmark answers, and the page written as the
// command's JSON answer, as the dispatcher writes it. The rows are shaped as the site sends
// them: the seven agents' scores (one left out on some rows), a change on most rows, and the
// `source` the page drops.
//
// Prints the read, the write and both together, and the peak heap of both together against
// the body. Targets: both together under 25 ms, the peak heap under 4 times the body.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "benchmark/leaderboard_read.hpp"
#include "json/record.hpp"
#include "support/counted_heap.hpp"
#include "support/summary_reporter.hpp"

namespace {

using zuv::benchmark::BenchmarkPage;
using zuv::benchmark::BoardView;

constexpr std::size_t body_limit = 2 * 1024 * 1024;
constexpr const char* agent_keys[] = {"codex",    "claude",      "pi",    "cursor",
                                      "opencode", "antigravity", "gemini"};

std::string board_row(std::size_t rank) {
    const int power = static_cast<int>(100 - rank % 100);
    nlohmann::json scores = nlohmann::json::object();
    for (std::size_t a = 0; a < std::size(agent_keys); ++a) {
        if ((rank + a) % 9 != 4) {
            scores[agent_keys[a]] = (power + static_cast<int>(a * 7)) % 101;
        }
    }
    const std::string slug = "tool-" + std::to_string(rank + 1);
    nlohmann::json row = {{"id", slug},
                          {"title", "Deploy Helper " + std::to_string(rank + 1)},
                          {"href", "/k/" + slug},
                          {"kind", rank % 3 == 0 ? "free" : "katalog"},
                          {"power", power},
                          {"scores", scores},
                          {"source", rank % 4 == 3 ? "tahmini" : "saha"}};
    if (rank % 7 != 6) {
        row["change"] = static_cast<int>(rank % 11) - 5;
    }
    return row.dump();
}

// As many rows as fit in 2 MiB, with the agents and the time of the board.
const std::string& board_body() {
    static const std::string body = [] {
        std::string out = R"({"at":1765000000000,"agents":[)";
        for (std::size_t a = 0; a < std::size(agent_keys); ++a) {
            out += (a == 0 ? "" : ",");
            out += R"({"key":")" + std::string(agent_keys[a]) + R"(","name":"Agent )" +
                   std::to_string(a) + R"("})";
        }
        out += R"(],"board":[)";
        constexpr std::string_view end = "]}";
        for (std::size_t rank = 0;; ++rank) {
            const std::string row = board_row(rank);
            if (out.size() + row.size() + 1 + end.size() > body_limit) {
                break;
            }
            out += (rank == 0 ? "" : ",");
            out += row;
        }
        out += end;
        return out;
    }();
    return body;
}

BenchmarkPage read_or_exit(const std::string& body) {
    auto page = zuv::benchmark::read_leaderboard_page(body, BoardView::whole_board);
    if (!page) {
        std::fprintf(stderr, "the bench body does not read: %s\n", page.error().c_str());
        std::exit(1);
    }
    return std::move(*page);
}

// The page read and written as the command's answer; the answer's size.
std::size_t answer_size(const std::string& body) {
    return zuv::json::to_raw_value(read_or_exit(body)).text.size();
}

void BM_ReadBoard2MiB(benchmark::State& state) {
    const std::string& body = board_body();
    for (auto _ : state) {
        BenchmarkPage page = read_or_exit(body);
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ReadBoard2MiB)->Unit(benchmark::kMillisecond);

void BM_WriteBoardAnswer(benchmark::State& state) {
    const BenchmarkPage page = read_or_exit(board_body());
    for (auto _ : state) {
        auto answer = zuv::json::to_raw_value(page);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_WriteBoardAnswer)->Unit(benchmark::kMillisecond);

void BM_ReadAndAnswerBoard2MiB(benchmark::State& state) {
    const std::string& body = board_body();
    for (auto _ : state) {
        benchmark::DoNotOptimize(answer_size(body));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ReadAndAnswerBoard2MiB)->Unit(benchmark::kMillisecond);

double mib(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string& body = board_body();
    const std::size_t rows = read_or_exit(body).rows.size();
    const std::size_t answer = answer_size(body);
    const std::size_t peak = zuv::bench::peak_heap_of([&] { return answer_size(body); });

    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The median of a repeated run, else the run's own time.
    const std::string both_name = "BM_ReadAndAnswerBoard2MiB";
    const double both = reporter.medians.contains(both_name) ? reporter.medians[both_name]
                                                             : reporter.times[both_name];
    std::printf("\nbody: %zu bytes, %zu rows; answer: %zu bytes\n", body.size(), rows, answer);
    std::printf("read and answer: %.2f ms (target: under 25 ms)\n", both);
    std::printf("peak heap of read and answer: %.2f MiB, %.2f times the body (target: under 4)\n",
                mib(peak), static_cast<double>(peak) / static_cast<double>(body.size()));
    return 0;
}
