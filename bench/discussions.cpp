// Decoding and writing the site's discussion replies from their bytes: a 2 MiB page of the
// public topic list (`CommunityPage`, read strictly and written to the interface), and the 20
// pages of the user's own topics (`TopicPage` each, the topics of others dropped page by page,
// the gathered list written as one array).
//
// Prints the time of each and the peak resident memory one decode-and-write adds while its
// record and text are alive. Targets: the public page under 40 ms, and the peak below three
// times the body (for the own list: three times all 20 bodies).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "json/record.hpp"
#include "site/discussions/records/own_records.hpp"
#include "site/discussions/records/public_records.hpp"
#include "support/process_memory.hpp"
#include "support/summary_reporter.hpp"

namespace {

using zuv::bench::memory_added_by;
using zuv::bench::mib;
using zuv::site::discussions::CommunityPage;
using zuv::site::discussions::Topic;
using zuv::site::discussions::TopicPage;

constexpr std::size_t page_bytes = 2 * 1024 * 1024;
constexpr std::size_t own_pages = 20;

std::string topic_text(std::size_t i, bool mine) {
    return R"({"id":"0a1b2c3d-4e5f-6071-8293-)" + std::to_string(100000000000 + i) +
           R"(","channel":"yardim","title":"Kurulum sorusu numara )" + std::to_string(i) +
           R"(","body":"Bu beceri nas\u0131l kurulur? )" + std::string(i % 300, 'x') +
           R"( \"t\u0131rnak\" sat\u0131r\nsonraki","skill":)" +
           (i % 2 == 0 ? std::string(R"("agent-kit")") : std::string("null")) + R"(,"replies":)" +
           std::to_string(i % 40) + R"(,"votes":)" + std::to_string(i % 90) +
           R"(,"voted":false,"solved":null,"locked":false,"pinned":false,)"
           R"("author":{"id":"u)" +
           std::to_string(i % 50) + R"(","name":"Ada \u00d6z","staff":false},"mine":)" +
           (mine ? "true" : "false") +
           R"(,"at":"2026-05-01T10:00:00Z","last":"2026-05-02T11:00:00Z","community":null})";
}

// A page of the public list of about 2 MiB.
const std::string& public_page_body() {
    static const std::string body = [] {
        std::string out = R"({"items":[)";
        for (std::size_t i = 0; out.size() < page_bytes - 2048; ++i) {
            out += (i ? "," : "") + topic_text(i, false);
        }
        out += R"(],"more":true})";
        return out;
    }();
    return body;
}

// The 20 own-list pages as the site answers them: 20 topics each, every third the user's.
const std::vector<std::string>& own_page_bodies() {
    static const std::vector<std::string> bodies = [] {
        std::vector<std::string> out;
        for (std::size_t page = 0; page < own_pages; ++page) {
            std::string body = R"({"items":[)";
            for (std::size_t i = 0; i < 20; ++i) {
                const std::size_t n = page * 20 + i;
                body += (i ? "," : "") + topic_text(n, n % 3 == 0);
            }
            body += R"(],"more":true})";
            out.push_back(std::move(body));
        }
        return out;
    }();
    return bodies;
}

template <class T>
T decoded(const std::string& body) {
    auto record = zuv::json::read<T>(body, zuv::json::strict());
    if (!record) {
        std::fprintf(stderr, "the bench body does not decode: %s\n",
                     record.error().to_string().c_str());
        std::abort();
    }
    return std::move(*record);
}

std::string public_page_answer(const std::string& body) {
    return zuv::json::dump(decoded<CommunityPage>(body));
}

std::string own_list_answer(const std::vector<std::string>& bodies) {
    std::vector<Topic> mine;
    for (const std::string& body : bodies) {
        TopicPage page = decoded<TopicPage>(body);
        for (Topic& topic : page.items) {
            if (topic.mine) {
                mine.push_back(std::move(topic));
            }
        }
    }
    return zuv::json::dump(mine);
}

void BM_PublicTopicPage2MiB(benchmark::State& state) {
    const std::string& body = public_page_body();
    for (auto _ : state) {
        std::string answer = public_page_answer(body);
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_PublicTopicPage2MiB)->Unit(benchmark::kMillisecond);

void BM_OwnTopics20Pages(benchmark::State& state) {
    const std::vector<std::string>& bodies = own_page_bodies();
    for (auto _ : state) {
        std::string answer = own_list_answer(bodies);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_OwnTopics20Pages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string& page = public_page_body();
    const std::vector<std::string>& own = own_page_bodies();
    std::size_t own_bytes = 0;
    for (const std::string& body : own) {
        own_bytes += body.size();
    }
    const std::size_t page_added = memory_added_by([&] { return public_page_answer(page); });
    const std::size_t own_added = memory_added_by([&] { return own_list_answer(own); });

    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n");
    const auto page_time = reporter.times.find("BM_PublicTopicPage2MiB");
    if (page_time != reporter.times.end()) {
        std::printf("BM_PublicTopicPage2MiB: %.2f ms for %.2f MiB (target: under 40 ms) %s\n",
                    page_time->second, mib(page.size()), page_time->second < 40 ? "met" : "MISSED");
    }
    const auto own_time = reporter.times.find("BM_OwnTopics20Pages");
    if (own_time != reporter.times.end()) {
        std::printf("BM_OwnTopics20Pages: %.2f ms for 20 pages, %.2f MiB\n", own_time->second,
                    mib(own_bytes));
    }
    const struct {
        const char* name;
        std::size_t body;
        std::size_t added;
    } rows[] = {{"BM_PublicTopicPage2MiB", page.size(), page_added},
                {"BM_OwnTopics20Pages", own_bytes, own_added}};
    for (const auto& row : rows) {
        const std::size_t bound = 3 * row.body;
        std::printf("%s: body %.2f MiB; peak memory a decode and write adds %.2f MiB (target: "
                    "below %.2f MiB = three times the body) %s\n",
                    row.name, mib(row.body), mib(row.added), mib(bound),
                    row.added < bound ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
