// The community management's two heavy steps: decoding the largest cover a data URL may carry
// (512,000 bytes of picture, a URL of about 683 KB) before its upload, and reading a 4 MiB
// member page from the site's reply and writing the answer the interface receives.
//
// Prints each step's time against its target: the cover under 5 ms, the member page (read and
// written) under 50 ms.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "site/manage/image_data_url.hpp"
#include "site/manage/records/manage_records.hpp"
#include "support/summary_reporter.hpp"
#include "text/base64.hpp"

namespace {

constexpr std::size_t cover_bytes = 512'000;
constexpr std::size_t page_size = 4 * 1024 * 1024;

// The largest cover: a PNG's signature, then varied bytes.
const std::string& cover_url() {
    static const std::string url = [] {
        std::string bytes = "\x89PNG\r\n\x1a\n";
        std::uint32_t seed = 7;
        while (bytes.size() < cover_bytes) {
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
        std::string answer = zuv::site::manage::serialize_manage_member_page(
            zuv::site::manage::answered_member_page(std::move(*page)));
        benchmark::DoNotOptimize(answer);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ReadAndWriteMemberPage4MiB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\ncover data URL %zu bytes, member page %zu bytes\n", cover_url().size(),
                member_page_body().size());
    const struct {
        const char* name;
        double target_ms;
    } rows[] = {{"BM_DecodeCoverDataUrl", 5.0}, {"BM_ReadAndWriteMemberPage4MiB", 50.0}};
    for (const auto& row : rows) {
        const auto found = reporter.times.find(row.name);
        if (found == reporter.times.end()) {
            continue;
        }
        std::printf("%s: %.3f ms (target: under %.0f ms) %s\n", row.name, found->second,
                    row.target_ms, found->second < row.target_ms ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
