// The source reader's cache: a fresh hit of a 200 KB reply (the cache file read, its name's
// SHA-256, the strict read of the envelope; no request), and a prune of a cache folder of
// 10,000 files, once with nothing to delete (the pass every store makes) and once 2 % over the
// budget, the oldest files deleted.
// Targets: a hit under 2 ms, a prune under 50 ms.

#include "source/source_cache.hpp"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "config/peer_config.hpp"
#include "source/envelope.hpp"
#include "source/github_fetch.hpp"
#include "support/bench_folder.hpp"
#include "support/summary_reporter.hpp"
#include "url/url.hpp"

namespace {

namespace fs = std::filesystem;
using zuv::source::Envelope;

constexpr std::size_t cache_files = 10'000;
constexpr std::chrono::seconds reference_time{1767225600};

using zuv::bench::BenchFolder;

// A commit list of GitHub's shape, about `bytes` long when written compact.
nlohmann::json commit_list(std::size_t bytes) {
    std::mt19937_64 draw(42);
    nlohmann::json commits = nlohmann::json::array();
    std::size_t written = 0;
    static constexpr char hex[] = "0123456789abcdef";
    while (written < bytes) {
        std::string sha;
        for (int i = 0; i < 40; ++i) {
            sha += hex[draw() % 16];
        }
        nlohmann::json commit = {
            {"sha", sha},
            {"node_id", "C_kwDO" + sha.substr(0, 20)},
            {"html_url", "https://github.com/alice/tools/commit/" + sha},
            {"commit",
             {{"message", "Update the pdf skill: tables, forms and the ünïcödé of page " +
                              std::to_string(draw() % 1000)},
              {"author",
               {{"name", "Alice Example"},
                {"email", "alice@example.com"},
                {"date", "2026-01-01T00:00:00Z"}}},
              {"comment_count", 0},
              {"verification", {{"verified", false}, {"reason", "unsigned"}}}}},
            {"parents", {{{"sha", sha}, {"url", "https://api.github.com/repos/alice/tools"}}}},
        };
        written += commit.dump().size() + 1;
        commits.push_back(std::move(commit));
    }
    return commits;
}

struct HitSetup {
    HitSetup();
    BenchFolder data;
    std::optional<zuv::source::SourceClient> client;
    zuv::url::Url url;
    std::size_t file_bytes = 0;
};

HitSetup::HitSetup() {
    // A miss would try a port where nothing listens, and be reported as an error.
    zuv::config::PeerConfig peers = zuv::config::build_peer_config();
    peers.githubApi = "https://127.0.0.1:1";
    zuv::source::SourceClientOptions options;
    options.now = [] { return std::chrono::system_clock::time_point(reference_time); };
    auto built = zuv::source::build_source_client(data.path(), false,
                                                  zuv::source::read_source_peers(peers), options);
    if (!built) {
        throw std::runtime_error(built.error());
    }
    client.emplace(std::move(*built));
    url = *zuv::url::parse_url(
        "https://127.0.0.1:1/repos/alice/tools/commits?per_page=20&page=1&path=skills%2Fpdf");
    const std::string text = zuv::source::write_envelope(
        Envelope{.data = commit_list(200 * 1000),
                 .fetchedAt = static_cast<std::uint64_t>(reference_time.count()) - 60,
                 .stale = false,
                 .warning = std::nullopt});
    file_bytes = text.size();
    fs::create_directories(client->cacheDir);
    std::ofstream(zuv::source::source_cache_file(client->cacheDir, url.serialize()),
                  std::ios::binary)
        << text;
}

HitSetup& hit_setup() {
    static HitSetup setup;
    return setup;
}

void BM_FreshCacheHit200KB(benchmark::State& state) {
    HitSetup& setup = hit_setup();
    for (auto _ : state) {
        auto envelope = zuv::source::github_fetch(*setup.client, setup.url);
        if (!envelope || envelope->stale) {
            state.SkipWithError("the cached copy was not answered as a fresh hit");
            break;
        }
        benchmark::DoNotOptimize(envelope);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * setup.file_bytes));
}
BENCHMARK(BM_FreshCacheHit200KB)->Unit(benchmark::kMillisecond);

// 10,000 cache files of `size` bytes each, one second apart in age, newest last.
void fill_cache(const fs::path& folder, std::size_t size) {
    fs::create_directories(folder);
    const std::string bytes(size, 'x');
    const auto newest = fs::file_time_type::clock::now();
    for (std::size_t i = 0; i < cache_files; ++i) {
        const fs::path file = folder / (std::to_string(i) + ".json");
        std::ofstream(file, std::ios::binary) << bytes;
        fs::last_write_time(file, newest - std::chrono::seconds(cache_files - i));
    }
}

zuv::source::CacheRemover counting_remover(std::vector<fs::path>& removed) {
    return [&removed](const fs::path& file) -> std::expected<void, std::error_code> {
        std::error_code error;
        if (!fs::remove(file, error)) {
            return std::unexpected(error);
        }
        removed.push_back(file);
        return {};
    };
}

void BM_PruneWithinBudget10000(benchmark::State& state) {
    BenchFolder folder;
    fill_cache(folder.path(), 4096); // 40 MiB
    std::vector<fs::path> removed;
    const auto remove = counting_remover(removed);
    for (auto _ : state) {
        zuv::source::prune_source_cache(folder.path(), remove);
    }
    if (!removed.empty()) {
        state.SkipWithError("a file was deleted below the budget");
    }
}
BENCHMARK(BM_PruneWithinBudget10000)->Unit(benchmark::kMillisecond);

void BM_PruneOverBudget10000(benchmark::State& state) {
    BenchFolder folder;
    const std::size_t size = zuv::source::cache_budget / cache_files * 102 / 100; // 2 % over
    fill_cache(folder.path(), size);
    std::vector<fs::path> removed;
    const auto remove = counting_remover(removed);
    const std::string bytes(size, 'x');
    std::size_t deleted = 0;
    for (auto _ : state) {
        zuv::source::prune_source_cache(folder.path(), remove);
        state.PauseTiming();
        deleted = removed.size();
        // The deleted files come back, as old as before, for the next round.
        for (const fs::path& file : removed) {
            std::ofstream(file, std::ios::binary) << bytes;
            fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24));
        }
        removed.clear();
        state.ResumeTiming();
    }
    state.counters["deleted"] = static_cast<double>(deleted);
}
BENCHMARK(BM_PruneOverBudget10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n");
    const auto report = [&](const char* name, const char* what, double target_ms) {
        const auto found = reporter.times.find(name);
        if (found == reporter.times.end()) {
            return;
        }
        std::printf("%s: %.3f ms (%s; target: under %.0f ms) %s\n", name, found->second, what,
                    target_ms, found->second < target_ms ? "met" : "MISSED");
    };
    report("BM_FreshCacheHit200KB", "a cache file of 200 KB read as a fresh hit", 2);
    report("BM_PruneWithinBudget10000", "10,000 files listed, nothing deleted", 50);
    report("BM_PruneOverBudget10000", "10,000 files listed, the oldest 2 % deleted", 50);
    benchmark::Shutdown();
    return 0;
}
