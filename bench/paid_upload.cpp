// The checks of the largest paid upload: 40 files of 10,000 bytes (the 400,000 together) and
// four pictures of 400,000 decoded bytes each, decoded from their data URLs, recognised,
// encoded again, and the product body built and measured.
//
// Prints the time against its target: under 60 ms.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "site/upload/paid_checks.hpp"
#include "support/summary_reporter.hpp"
#include "text/base64.hpp"

namespace {

constexpr std::size_t upload_picture_bytes = 400'000;
constexpr std::size_t upload_file_bytes = 10'000;
constexpr std::size_t upload_file_count = 40;
constexpr std::size_t upload_picture_count = 4;

// A JPEG's start and end around varied bytes.
std::string upload_picture(std::uint32_t seed) {
    std::string bytes = "\xFF\xD8\xFF\xE0";
    while (bytes.size() < upload_picture_bytes - 2) {
        seed = seed * 1103515245U + 12345U;
        bytes += static_cast<char>(seed >> 16);
    }
    return bytes + "\xFF\xD9";
}

const zuv::site::upload::PaidSubmission& largest_upload() {
    static const zuv::site::upload::PaidSubmission submission = [] {
        zuv::site::upload::PaidSubmission s;
        s.title = "Release notes";
        s.summary = "Writes release notes from the log.";
        s.price = 50;
        s.agents = {"claude", "codex"};
        s.files.push_back({"SKILL.md", std::string(upload_file_bytes, 's')});
        for (std::size_t i = 1; i < upload_file_count; ++i) {
            s.files.push_back({"notes/part" + std::to_string(i) + ".md",
                               std::string(upload_file_bytes, static_cast<char>('a' + i % 26))});
        }
        for (std::size_t i = 0; i < upload_picture_count; ++i) {
            s.images.push_back(
                {"data:image/jpeg;base64," +
                 zuv::text::encode_base64(upload_picture(static_cast<std::uint32_t>(i + 3)))});
        }
        s.video = "https://youtu.be/dQw4w9WgXcQ";
        s.claims = zuv::site::upload::UploadClaims{{{"claude", 90}}, {"Fast on long logs"}};
        return s;
    }();
    return submission;
}

void BM_CheckLargestPaidUpload(benchmark::State& state) {
    for (auto _ : state) {
        // The command owns its argument and moves it into the checks: the copy is set-up.
        state.PauseTiming();
        zuv::site::upload::PaidSubmission submission = largest_upload();
        state.ResumeTiming();
        auto body = zuv::site::upload::check_paid_submission(std::move(submission));
        if (!body) {
            state.SkipWithError("the upload does not pass");
            return;
        }
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BM_CheckLargestPaidUpload)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    constexpr double target_ms = 60.0;
    const auto found = reporter.times.find("BM_CheckLargestPaidUpload");
    if (found != reporter.times.end()) {
        std::printf("\nBM_CheckLargestPaidUpload: %.3f ms (target: under %.0f ms) %s\n",
                    found->second, target_ms, found->second < target_ms ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
