// The official content's two large replies: a 4 MiB news page and a 4 MiB publisher page (the
// request core's cap), each read from the reply text, converted entry by entry and written as
// the answer the interface receives; and a 4 MiB news page of empty objects, none of which is
// kept, whose answer is all but empty.
//
// Prints each step's time against its target (under 50 ms) and the peak heap one read,
// conversion and write held beyond the body, the answer included (target: under 3 times the
// body), counted by the heap accounting of support/counted_heap.hpp.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "site/official/records/news_records.hpp"
#include "site/official/records/publisher_records.hpp"
#include "support/counted_heap.hpp"
#include "support/summary_reporter.hpp"

namespace {

constexpr std::size_t official_reply_size = 4 * 1024 * 1024;

// News entries of every kind, loosely typed as the site writes them.
const std::string& news_body() {
    static const std::string body = [] {
        std::string out = R"({"items":[)";
        for (std::size_t i = 0; out.size() < official_reply_size; ++i) {
            if (i != 0) {
                out += ',';
            }
            const std::string n = std::to_string(i);
            switch (i % 4) {
            case 0:
                out += R"({"kind":"duyuru","id":)" + n + R"(,"at":")" +
                       std::to_string(1765000000000 - i) +
                       R"(","type":"ipucu","body":"Yeni bir \u00f6zellik geldi, ayrintilar )"
                       R"(sayfada.","likes":"12","replies":3,"author":{"id":"staff_)" +
                       n + R"(","name":"Ada","handle":"ada","verified":1,"staff":"1"}})";
                break;
            case 1:
                out += R"({"kind":"skill","slug":"skill-)" + n +
                       R"(","at":1764990000000,"title":"PDF Tools )" + n +
                       R"(","description":"Reads and fills PDF forms","category":"icerik",)"
                       R"("repo":"alice/pdf-tools","stars":"45","agents":"[\"claude\",\"codex\"]",)"
                       R"("power":7.5})";
                break;
            case 2:
                out += R"({"kind":"urun","id":"p)" + n +
                       R"(","at":1764980000000,"title":"PDF Pro","price":"150","product":)"
                       R"({"id":12,"title":"PDF Pro","price":"150"},"bench":{"state":"olcum",)"
                       R"("before":"40.5","after":52},"notes":"","note":"Daha hizli"})";
                break;
            default:
                out += R"({"kind":"topluluk","id":"c)" + n +
                       R"(","at":1764960000000,"name":"Lab","about":"Deneyler ve notlar",)"
                       R"("members":"18","visibility":"acik","extra":[1,2,3]})";
            }
        }
        out += R"(],"next":"2"})";
        return out;
    }();
    return body;
}

// Elements that are no entry: the answer holds none of them.
const std::string& empty_news_body() {
    static const std::string body = [] {
        std::string out = R"({"items":[{})";
        while (out.size() < official_reply_size) {
            out += ",{}";
        }
        out += R"(],"next":null})";
        return out;
    }();
    return body;
}

const std::string& publishers_body() {
    static const std::string body = [] {
        std::string out = R"({"items":[)";
        for (std::size_t i = 0; out.size() < official_reply_size; ++i) {
            if (i != 0) {
                out += ',';
            }
            const std::string n = std::to_string(100000 + i);
            out += R"({"id":"pub_)" + n + R"(","name":"Publisher \u00d6z )" + n +
                   R"(","handle":"publisher_)" + n + R"(","mate":null,"avatar":"/m/avatar/pub_)" +
                   n + R"(.png","tier":")" + std::to_string(i % 4) + R"(","partner":)" +
                   (i % 7 == 0 ? "1" : "0") + R"(,"followers":")" + std::to_string(i % 900) +
                   R"(","products":4,"repos":"2","url":"https://example.test/)" + n +
                   R"(","since":"1764000000000","community":null,"staff":false})";
        }
        out += R"(],"next":2,"counts":{"hepsi":"120000","partner":"4000","onayli":"9000"}})";
        return out;
    }();
    return body;
}

std::string news_answer(const std::string& body) {
    auto raw = zuv::site::official::read_raw_news_page(body);
    if (!raw) {
        return {};
    }
    return zuv::site::official::news_page_answer(std::move(*raw), body.size()).text;
}

std::string publishers_answer(const std::string& body) {
    auto raw = zuv::site::official::read_raw_publishers(body);
    if (!raw) {
        return {};
    }
    return zuv::site::official::publisher_page_answer(*raw, body.size()).text;
}

// Each run reads `body` into its answer, which must not be empty.
template <class Answer>
void answer_runs(benchmark::State& state, const std::string& body, Answer answer,
                 const char* unread) {
    for (auto _ : state) {
        std::string text = answer(body);
        if (text.empty()) {
            state.SkipWithError(unread);
            return;
        }
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

void BM_NewsPage4MiB(benchmark::State& state) {
    answer_runs(state, news_body(), news_answer, "the news page does not read");
}
BENCHMARK(BM_NewsPage4MiB)->Unit(benchmark::kMillisecond);

void BM_NewsPageOfEmptyObjects4MiB(benchmark::State& state) {
    answer_runs(state, empty_news_body(), news_answer, "the news page does not read");
}
BENCHMARK(BM_NewsPageOfEmptyObjects4MiB)->Unit(benchmark::kMillisecond);

void BM_PublisherPage4MiB(benchmark::State& state) {
    answer_runs(state, publishers_body(), publishers_answer, "the publisher page does not read");
}
BENCHMARK(BM_PublisherPage4MiB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Before anything else: the bodies made, then each step once for its peak memory.
    const std::string& news = news_body();
    const std::string& empty_news = empty_news_body();
    const std::string& publishers = publishers_body();
    const std::size_t news_peak = zuv::bench::peak_heap_of([&] { return news_answer(news); });
    const std::size_t empty_news_peak =
        zuv::bench::peak_heap_of([&] { return news_answer(empty_news); });
    const std::size_t publishers_peak =
        zuv::bench::peak_heap_of([&] { return publishers_answer(publishers); });

    benchmark::Initialize(&argc, argv);
    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nnews page %zu bytes (answer %zu), news page of empty objects %zu bytes (answer "
                "%zu), publisher page %zu bytes (answer %zu)\n",
                news.size(), news_answer(news).size(), empty_news.size(),
                news_answer(empty_news).size(), publishers.size(),
                publishers_answer(publishers).size());
    const struct {
        const char* name;
        std::size_t peak;
        std::size_t body;
    } rows[] = {{"BM_NewsPage4MiB", news_peak, news.size()},
                {"BM_NewsPageOfEmptyObjects4MiB", empty_news_peak, empty_news.size()},
                {"BM_PublisherPage4MiB", publishers_peak, publishers.size()}};
    for (const auto& row : rows) {
        // The median where the runs were repeated (--benchmark_repetitions).
        const double time = reporter.median_or_time(row.name);
        if (time != 0) {
            std::printf("%s: %.3f ms (target: under 50 ms) %s\n", row.name, time,
                        time < 50.0 ? "met" : "MISSED");
        }
        const double times = static_cast<double>(row.peak) / static_cast<double>(row.body);
        std::printf("%s: peak extra heap %zu KiB, %.2f times the body (target: under 3) %s\n",
                    row.name, row.peak / 1024, times, times < 3.0 ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
