// The community management's two heavy steps: decoding the largest cover a data URL may carry
// (512,000 bytes of picture, a URL of about 683 KB) before its upload, and reading a 4 MiB
// member page, a 4 MiB insights reply and a 4 MiB moderation log page from the site's reply and
// writing the answer the interface receives.
//
// Prints each step's time against its target: the cover under 5 ms, each 4 MiB reply (read and
// written) under 50 ms.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "site/manage/image_data_url.hpp"
#include "site/manage/records/audit_records.hpp"
#include "site/manage/records/insight_records.hpp"
#include "site/manage/records/manage_records.hpp"
#include "support/summary_reporter.hpp"
#include "text/base64.hpp"

namespace {

// Times four conversions done wholly in memory, on inputs generated here instead of read from
// files or a network. Each input is a static string inside its function, built on the first call
// and shared afterwards, so fetching it before the loop keeps its construction out of the measured
// time. A benchmark decodes the text and, for the three replies, serialises the records again,
// stopping with an error if decoding fails. The reporter collects the times, which main looks up
// by benchmark name and sets against their targets.
constexpr std::size_t cover_bytes = 512'000;
constexpr std::size_t page_size = 4 * 1024 * 1024;

// The largest cover: a PNG's signature, then varied bytes.
const std::string& cover_url() {
    // 512,000 bytes are 170,666 groups of three and two bytes over, so base64 takes 170,667 * 4 =
    // 682,668 characters. With the 22 of the prefix the URL has 682,690.
    static const std::string url = [] {
        std::string bytes = "\x89PNG\r\n\x1a\n";
        std::uint32_t seed = 7;
        while (bytes.size() < cover_bytes) {
            // A generator with a fixed seed, so every run decodes the same bytes. The unsigned
            // product wraps at 32 bits and the cast keeps bits 16 to 23: the first step gives
            // 3,429,651,764, which shifted is 52,332, and so the byte 108.
            seed = seed * 1103515245U + 12345U;
            bytes += static_cast<char>(seed >> 16);
        }
        return "data:image/png;base64," + zuv::text::encode_base64(bytes);
    }();
    return url;
}

// A member page of about 4 MiB: the fields in the site's varied types, an unknown key per row.
const std::string& member_page_body() {
    static const std::string body = [] {
        std::string out = R"({"items":[)";
        for (std::size_t i = 0; out.size() < page_size; ++i) {
            if (i != 0) {
                out += ',';
            }
            const std::string id = std::to_string(100000 + i);
            out += R"({"id":"u)" + id + R"(","name":"Member \u00d6z )" + id +
                   R"(","handle":"member_)" + id + R"(","mate":null,"avatar":"/m/u/u)" + id +
                   R"(/avatar-ab12.png","role":)" + (i % 9 == 0 ? R"("yonetici")" : "null") +
                   R"(,"state":"uye","joined_at":)" +
                   (i % 2 == 0 ? std::to_string(1700000000000 + i) : "\"1700000000000\"") +
                   R"(,"perms":)" + (i % 9 == 0 ? "\"15\"" : "null") + R"(,"staff":)" +
                   (i % 50 == 0 ? "\"1\"" : "false") + R"(,"badges":["kurucu"]})";
        }
        out += R"(],"next":987})";
        return out;
    }();
    return body;
}

// Insights of about 4 MiB: many days, topics and members, count maps and a heat grid, the
// counts in the site's varied types with hidden (negative) ones among them.
const std::string& insights_body() {
    static const std::string body = [] {
        std::string days = R"("days":[)";
        std::string topics = R"("topTopics":[)";
        std::string members = R"("topMembers":[)";
        // The three lists gain one entry each per turn and are measured together. The parts added
        // later are not counted, so the body ends slightly above 4 MiB.
        for (std::size_t i = 0; days.size() + topics.size() + members.size() < page_size; ++i) {
            const char* comma = i == 0 ? "" : ",";
            const std::string n = std::to_string(i);
            // 10 + i % 20 stays between 10 and 29, so the day has two digits and exists in
            // December; dates repeat after twenty entries.
            days += std::string(comma) + R"({"day":"2026-12-)" + std::to_string(10 + i % 20) +
                    R"(","views":)" + n + R"(,"visitors":-1,"joins":"3","leaves":0,)" +
                    R"("requests":1.0,"topics":2,"replies":)" + n +
                    R"(,"votes":true,"messages":-2})";
            topics += std::string(comma) + R"({"id":"t)" + n + R"(","title":"Topic number )" + n +
                      R"(","replies":)" + n + R"(,"votes":"-3","solved":"true","at":)" +
                      std::to_string(1700000000000 + i) + "}";
            members += std::string(comma) + R"({"id":"u)" + n + R"(","name":"Member )" + n +
                       R"(","handle":"m)" + n +
                       R"(","mate":null,"avatar":null,"staff":0,"topics":1,"replies":)" + n +
                       R"(,"messages":"-4"})";
        }
        std::string heat = R"("heat":[)";
        for (int row = 0; row < 7; ++row) {
            heat += std::string(row == 0 ? "" : ",") + "[";
            for (int hour = 0; hour < 24; ++hour) {
                // Each row runs from -2 to 21, so its first two hours are hidden counts.
                heat += std::string(hour == 0 ? "" : ",") + std::to_string(hour - 2);
            }
            heat += "]";
        }
        heat += "]";
        // days, topics and members are still open arrays here, and the pieces between them supply
        // the closing brackets. heat has closed its own.
        return "{" + days + R"(],"totals":{"views":900,"visitors":-1},)" +
               R"("previous":{"views":"800","days":[]},"tabs":{"sohbet":3,"konular":"2"},)" +
               R"("sources":{"dizin":-1,"arama":9},"clicks":{"konu":4},)" + heat + "," + topics +
               "]," + members + R"(],"members":120,"since":"400"})";
    }();
    return body;
}

// A moderation log page of about 4 MiB: entries with both persons, null and absent details.
const std::string& audit_page_body() {
    static const std::string body = [] {
        std::string out = R"({"items":[)";
        for (std::size_t i = 0; out.size() < page_size; ++i) {
            // Ids and times fall by one per row. A row is longer than 100 bytes, so there are
            // fewer than 42,000 and the unsigned subtraction stays far above zero.
            const std::string n = std::to_string(900000 - i);
            out += std::string(i == 0 ? "" : ",") + R"({"id":)" + n + R"(,"at":")" +
                   std::to_string(1700000000000 - i) +
                   R"(","actor":{"id":"u1","name":"Olive \u00d6wner","handle":"olive",)" +
                   R"("staff":false},"action":"rol","target":null,"target_user":)" +
                   (i % 3 == 0 ? "null" : R"({"id":"u)" + n + R"(","name":"Member","staff":1})") +
                   (i % 2 == 0 ? R"(,"detail":"yonetici"})" : "}");
        }
        out += R"(],"next":"899000"})";
        return out;
    }();
    return body;
}

void BM_DecodeCoverDataUrl(benchmark::State& state) {
    const std::string& url = cover_url();
    for (auto _ : state) {
        auto image = zuv::site::manage::decode_image_data_url("cover", url);
        if (!image) {
            state.SkipWithError("the cover does not decode");
            return;
        }
        benchmark::DoNotOptimize(image);
    }
    // The rate counts the characters of the URL, about a third more than the picture bytes they
    // decode to.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * url.size()));
}
BENCHMARK(BM_DecodeCoverDataUrl)->Unit(benchmark::kMillisecond);

void BM_ReadAndWriteMemberPage4MiB(benchmark::State& state) {
    const std::string& body = member_page_body();
    for (auto _ : state) {
        auto page = zuv::site::manage::deserialize_manage_member_page(body);
        if (!page) {
            state.SkipWithError("the member page does not decode");
            return;
        }
        // The page is moved through answered_member_page before it is written, so that conversion
        // is timed too. The other two replies go straight from decoding to serialising.
        std::string answer = zuv::site::manage::serialize_manage_member_page(
            zuv::site::manage::answered_member_page(std::move(*page)));
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ReadAndWriteMemberPage4MiB)->Unit(benchmark::kMillisecond);

void BM_ReadAndWriteInsights4MiB(benchmark::State& state) {
    const std::string& body = insights_body();
    for (auto _ : state) {
        auto insights = zuv::site::manage::deserialize_insights(body);
        if (!insights) {
            state.SkipWithError("the insights do not decode");
            return;
        }
        std::string answer = zuv::site::manage::serialize_insights(*insights);
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ReadAndWriteInsights4MiB)->Unit(benchmark::kMillisecond);

void BM_ReadAndWriteAuditPage4MiB(benchmark::State& state) {
    const std::string& body = audit_page_body();
    for (auto _ : state) {
        auto page = zuv::site::manage::deserialize_raw_audit_page(body);
        if (!page) {
            state.SkipWithError("the log page does not decode");
            return;
        }
        std::string answer = zuv::site::manage::serialize_audit_page(*page);
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ReadAndWriteAuditPage4MiB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Where a filter left a benchmark out, its input is first built here, for its size alone.
    std::printf("\ncover data URL %zu bytes, member page %zu bytes, insights %zu bytes, log page "
                "%zu bytes\n",
                cover_url().size(), member_page_body().size(), insights_body().size(),
                audit_page_body().size());
    // The names must equal the registered ones exactly, as they are the keys of the lookup below.
    // A benchmark without a recorded time is passed over and prints no line.
    const struct {
        const char* name;
        double target_ms;
    } rows[] = {{"BM_DecodeCoverDataUrl", 5.0},
                {"BM_ReadAndWriteMemberPage4MiB", 50.0},
                {"BM_ReadAndWriteInsights4MiB", 50.0},
                {"BM_ReadAndWriteAuditPage4MiB", 50.0}};
    for (const auto& row : rows) {
        const auto found = reporter.times.find(row.name);
        if (found == reporter.times.end()) {
            continue;
        }
        // The comparison is strict, so exactly 50.0 ms counts as missed. A missed target changes
        // only the printed word, and the exit code stays 0.
        std::printf("%s: %.3f ms (target: under %.0f ms) %s\n", row.name, found->second,
                    row.target_ms, found->second < row.target_ms ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
