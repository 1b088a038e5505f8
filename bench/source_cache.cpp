// The source reader against a fake GitHub on 127.0.0.1, beside a plain client, and its cache.
//
// Reads: the section "file" of a SKILL.md whose walk passes a folder of 8,500 entries (five
// replies: the commit, three trees, the contents), and the section "files" of a folder of 2,000
// entries (one reply), each through source_read_body into an empty cache, and the file read again
// with a refresh over a full cache. The anchor of each is a plain client: one libcurl handle
// GETting the same replies and parsing each whole with the program's JSON reader. After the Google
// Benchmark runs, interleaved rounds of ours and the anchor give the medians and their ratio.
// Target: a read at most 2x its anchor.
//
// Cache: a fresh hit of a 200 KB reply (the cache file read, its name's SHA-256, the strict read
// of the envelope; no request), and a prune of a cache folder of 10,000 files, once with nothing
// to delete (the pass every store makes) and once 2 % over the budget, the oldest files deleted.
// Targets: a hit under 2 ms, a prune under 50 ms.

#include "source/source_cache.hpp"

#include <algorithm>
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

#include <curl/curl.h>

#include "catalog/item.hpp"
#include "config/peer_config.hpp"
#include "json/document.hpp"
#include "source/envelope.hpp"
#include "source/github_fetch.hpp"
#include "source/source_read.hpp"
#include "support/bench_folder.hpp"
#include "support/canned_peer.hpp"
#include "support/summary_reporter.hpp"
#include "text/base64.hpp"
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

// --- Reads against the fake GitHub, and the plain client beside them.

constexpr char pin[] = "0123456789abcdef0123456789abcdef01234567";
constexpr std::size_t big_tree_entries = 8'500;
constexpr std::size_t big_folder_entries = 2'000;

std::string hex_id(std::uint64_t n) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string id(40, '0');
    for (std::size_t i = 0; i < id.size(); ++i) {
        id[i] = hex[(n * 2654435761U + i * 40503U) % 16];
    }
    return id;
}

const std::string api_repo = "https://api.github.com/repos/alice/tools";

// One entry of a Git tree as GitHub's API gives it; blobs carry their size.
nlohmann::json tree_entry(const std::string& path, bool folder, std::uint64_t n) {
    nlohmann::json entry = {
        {"path", path},
        {"mode", folder ? "040000" : "100644"},
        {"type", folder ? "tree" : "blob"},
        {"sha", hex_id(n)},
        {"url", api_repo + (folder ? "/git/trees/" : "/git/blobs/") + hex_id(n)}};
    if (!folder) {
        entry["size"] = 1000 + n % 5000;
    }
    return entry;
}

std::string tree_reply(std::uint64_t id, nlohmann::json entries) {
    return nlohmann::json{{"sha", hex_id(id)},
                          {"url", api_repo + "/git/trees/" + hex_id(id)},
                          {"tree", std::move(entries)},
                          {"truncated", false}}
        .dump();
}

// One entry of a contents listing as GitHub gives it.
nlohmann::json listing_entry(const std::string& path, std::uint64_t n) {
    const std::string name = path.substr(path.rfind('/') + 1);
    const std::string self = api_repo + "/contents/" + path + "?ref=" + pin;
    const std::string html = "https://github.com/alice/tools/blob/" + std::string(pin) + "/" + path;
    const std::string git = api_repo + "/git/blobs/" + hex_id(n);
    return {{"name", name},
            {"path", path},
            {"sha", hex_id(n)},
            {"size", 1000 + n % 5000},
            {"url", self},
            {"html_url", html},
            {"git_url", git},
            {"download_url",
             "https://raw.githubusercontent.com/alice/tools/" + std::string(pin) + "/" + path},
            {"type", "file"},
            {"_links", {{"self", self}, {"git", git}, {"html", html}}}};
}

// GitHub's base64, broken into lines of 60 characters.
std::string github_base64(const std::string& bytes) {
    const std::string packed = zuv::text::encode_base64(bytes);
    std::string lines;
    for (std::size_t i = 0; i < packed.size(); i += 60) {
        lines += packed.substr(i, 60);
        lines += '\n';
    }
    return lines;
}

// The targets and bodies of one read, in the order the reader asks for them.
struct ReadReplies {
    std::vector<std::pair<std::string, std::string>> replies;
    std::size_t bytes() const {
        std::size_t sum = 0;
        for (const auto& [target, body] : replies) {
            sum += body.size();
        }
        return sum;
    }
};

// The walk to skills/pdf/SKILL.md: the commit, the root tree, the tree of "skills" with 8,500
// folders ("pdf" last), the tree of "pdf", and the contents of the file (8 KB of Markdown).
ReadReplies file_replies() {
    const std::string repo = "/repos/alice/tools";
    ReadReplies read;
    read.replies.emplace_back(
        repo + "/git/commits/" + pin,
        nlohmann::json{
            {"sha", pin},
            {"url", api_repo + "/git/commits/" + pin},
            {"message", "Add the pdf skill"},
            {"author", {{"name", "Alice"}, {"email", "alice@example.com"}}},
            {"tree", {{"sha", hex_id(1)}, {"url", api_repo + "/git/trees/" + hex_id(1)}}},
            {"parents", nlohmann::json::array()}}
            .dump());
    nlohmann::json root = nlohmann::json::array();
    for (const char* name : {".github", "LICENSE", "README.md", "docs"}) {
        root.push_back(tree_entry(name, name[0] == '.' || name[0] == 'd', 100 + root.size()));
    }
    root.push_back(tree_entry("skills", true, 2));
    read.replies.emplace_back(repo + "/git/trees/" + hex_id(1), tree_reply(1, std::move(root)));
    nlohmann::json skills = nlohmann::json::array();
    for (std::size_t i = 0; i + 1 < big_tree_entries; ++i) {
        skills.push_back(tree_entry("skill-" + std::to_string(i), true, 1000 + i));
    }
    skills.push_back(tree_entry("pdf", true, 3));
    read.replies.emplace_back(repo + "/git/trees/" + hex_id(2), tree_reply(2, std::move(skills)));
    read.replies.emplace_back(
        repo + "/git/trees/" + hex_id(3),
        tree_reply(3, {tree_entry("SKILL.md", false, 4), tree_entry("ref", true, 5),
                       tree_entry("run.sh", false, 6)}));
    std::string text = "# PDF\n\n";
    while (text.size() < 8'000) {
        text += "Read the tables, the forms and the text of a page; ünïcödé stays as it is.\n";
    }
    nlohmann::json contents = listing_entry("skills/pdf/SKILL.md", 4);
    contents["size"] = text.size();
    contents["encoding"] = "base64";
    contents["content"] = github_base64(text);
    read.replies.emplace_back(repo + "/contents/skills/pdf/SKILL.md?ref=" + pin, contents.dump());
    return read;
}

// The listing of skills/pdf/ref with 2,000 files.
ReadReplies files_replies() {
    nlohmann::json listing = nlohmann::json::array();
    for (std::size_t i = 0; i < big_folder_entries; ++i) {
        listing.push_back(
            listing_entry("skills/pdf/ref/part-" + std::to_string(i) + ".md", 10 + i));
    }
    ReadReplies read;
    read.replies.emplace_back("/repos/alice/tools/contents/skills/pdf/ref?ref=" + std::string(pin),
                              listing.dump());
    return read;
}

struct ReadWorld {
    ReadWorld() : file(file_replies()), files(files_replies()) {
        for (const ReadReplies* read : {&file, &files}) {
            for (const auto& [target, body] : read->replies) {
                peer.serve(target, body);
            }
        }
        zuv::config::PeerConfig config = zuv::config::build_peer_config();
        config.githubApi = peer.origin();
        config.githubWeb = "https://github.com";
        peers = zuv::source::read_source_peers(config);
        item.id = "skill:pdf";
        item.name = "pdf";
        item.type = "skill";
        item.repo = "alice/tools";
        item.source = "https://github.com/alice/tools";
        item.install = nlohmann::json{{"kind", "skill"},
                                      {"repo", "alice/tools"},
                                      {"revision", pin},
                                      {"directory", "skills/pdf"}};
    }

    ReadReplies file;
    ReadReplies files;
    zuv::bench::CannedPeer peer;
    zuv::source::SourcePeers peers;
    zuv::catalog::Item item;
};

ReadWorld& read_world() {
    static ReadWorld world;
    return world;
}

const zuv::source::SourceReadRequest file_request{
    .section = "file", .path = "skills/pdf/SKILL.md", .revision = pin, .page = 0, .refresh = false};
const zuv::source::SourceReadRequest files_request{
    .section = "files", .path = "skills/pdf/ref", .revision = pin, .page = 0, .refresh = false};

// One source read into `data`; its time in milliseconds. A failed read throws.
double source_read_ms(const fs::path& data, const zuv::source::SourceReadRequest& request) {
    ReadWorld& world = read_world();
    const auto start = std::chrono::steady_clock::now();
    const auto envelope = zuv::source::source_read_body(
        world.item, request, {.dataDir = data, .peers = world.peers, .options = {}});
    const auto end = std::chrono::steady_clock::now();
    if (!envelope || envelope->stale) {
        throw std::runtime_error("the source read failed: " +
                                 (envelope ? *envelope->warning : envelope.error()));
    }
    benchmark::DoNotOptimize(envelope);
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// One read into an empty cache: the folder goes before the timed part.
double cold_read_ms(const zuv::source::SourceReadRequest& request) {
    const BenchFolder data;
    return source_read_ms(data.path(), request);
}

// The same replies through a plain client: one libcurl handle, each body parsed whole into a
// generic value by the program's JSON reader (strict, as the source reader reads replies).
class PlainClient {
public:
    PlainClient() : easy_(curl_easy_init()) {
        if (easy_ == nullptr) {
            throw std::runtime_error("no libcurl handle");
        }
        headers_ = curl_slist_append(headers_, "Accept: application/vnd.github+json");
        headers_ = curl_slist_append(headers_, "X-GitHub-Api-Version: 2022-11-28");
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &PlainClient::on_body);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
    }
    ~PlainClient() {
        curl_slist_free_all(headers_);
        curl_easy_cleanup(easy_);
    }
    PlainClient(const PlainClient&) = delete;
    PlainClient& operator=(const PlainClient&) = delete;

    nlohmann::json get(const std::string& url) {
        body_.clear();
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        if (curl_easy_perform(easy_) != CURLE_OK) {
            throw std::runtime_error("the plain client failed on " + url);
        }
        auto value = zuv::json::parse_value(body_);
        if (!value) {
            throw std::runtime_error("the plain client got no JSON from " + url);
        }
        return std::move(*value);
    }

private:
    static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* out) {
        static_cast<std::string*>(out)->append(data, size * count);
        return size * count;
    }

    CURL* easy_;
    curl_slist* headers_ = nullptr;
    std::string body_;
};

double plain_read_ms(const ReadReplies& read) {
    const std::string origin = read_world().peer.origin();
    const auto start = std::chrono::steady_clock::now();
    PlainClient client;
    for (const auto& [target, body] : read.replies) {
        benchmark::DoNotOptimize(client.get(origin + target));
    }
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void BM_SourceReadFile8500(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(cold_read_ms(file_request) / 1000.0);
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * read_world().file.bytes()));
}
BENCHMARK(BM_SourceReadFile8500)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_SourceReadFile8500Refresh(benchmark::State& state) {
    const BenchFolder data;
    (void)source_read_ms(data.path(), file_request); // the cache filled
    zuv::source::SourceReadRequest request = file_request;
    request.refresh = true;
    for (auto _ : state) {
        state.SetIterationTime(source_read_ms(data.path(), request) / 1000.0);
    }
}
BENCHMARK(BM_SourceReadFile8500Refresh)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PlainClientFile8500(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(plain_read_ms(read_world().file) / 1000.0);
    }
}
BENCHMARK(BM_PlainClientFile8500)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_SourceReadFiles2000(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(cold_read_ms(files_request) / 1000.0);
    }
}
BENCHMARK(BM_SourceReadFiles2000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PlainClientFiles2000(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(plain_read_ms(read_world().files) / 1000.0);
    }
}
BENCHMARK(BM_PlainClientFiles2000)->Unit(benchmark::kMillisecond)->UseManualTime();

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

// Ours and the anchor in alternate rounds, so that both meet the same load of the machine.
template <class Read>
void compare_interleaved(const char* what, const Read& read_ours, const ReadReplies& read,
                         int rounds) {
    std::vector<double> ours;
    std::vector<double> plain;
    for (int i = 0; i < rounds; ++i) {
        ours.push_back(read_ours());
        plain.push_back(plain_read_ms(read));
    }
    const double ratio = median(ours) / median(plain);
    std::printf("%s: %.2f ms, plain client %.2f ms, ratio %.2fx over %d interleaved rounds "
                "(target: at most 2x) %s\n",
                what, median(ours), median(plain), ratio, rounds, ratio <= 2.0 ? "met" : "MISSED");
}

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
    ReadWorld& world = read_world();
    constexpr int rounds = 15;
    compare_interleaved(
        "source read \"file\", a tree of 8,500 entries, empty cache",
        [] { return cold_read_ms(file_request); }, world.file, rounds);
    {
        const BenchFolder data;
        (void)source_read_ms(data.path(), file_request); // the cache filled
        zuv::source::SourceReadRequest refresh = file_request;
        refresh.refresh = true;
        compare_interleaved(
            "source read \"file\", a tree of 8,500 entries, refresh over a full cache",
            [&] { return source_read_ms(data.path(), refresh); }, world.file, rounds);
    }
    compare_interleaved(
        "source read \"files\", a folder of 2,000 entries, empty cache",
        [] { return cold_read_ms(files_request); }, world.files, rounds);
    benchmark::Shutdown();
    return 0;
}
