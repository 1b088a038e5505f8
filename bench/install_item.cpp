// One install of a repository skill end to end through install_item_body: the archive (1 MiB,
// 100 files, deflated) downloaded from a loopback peer, checked in memory, staged, journaled
// and committed into a fresh home and data folder.
//
// Prints the median time of an install and the peak resident memory one install adds, against
// the archive's size plus its decompressed content plus 2 MiB.
// Targets: p50 below 250 ms, and the peak below that sum.
// The share spent flushing to disk: run under `strace -f -c -w -e trace=fsync,fdatasync,syncfs`.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <zip.h>

#include "catalog/item.hpp"
#include "installer/journal/recovery.hpp"
#include "installer/recipes/install_item_body.hpp"
#include "storage/created/created_files.hpp"
#include "storage/workspace.hpp"
#include "support/bench_folder.hpp"
#include "support/canned_peer.hpp"
#include "support/process_memory.hpp"
#include "support/summary_reporter.hpp"

namespace {

namespace fs = std::filesystem;
using zuv::bench::reset_peak;
using zuv::bench::status_bytes;

constexpr char revision[] = "0123456789abcdef0123456789abcdef01234567";
constexpr std::size_t file_count = 100;

struct BenchArchive {
    std::string bytes;
    std::size_t content = 0;
};

// 100 files of random base64 text below one top folder, the skill at skills/bench-skill.
BenchArchive make_archive() {
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::mt19937_64 draw(7);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        throw std::runtime_error("no archive");
    }
    zip_source_keep(buffer);
    std::vector<std::string> contents(file_count);
    BenchArchive made;
    const std::string top = std::string("skills-") + revision + "/skills/bench-skill/";
    for (std::size_t i = 0; i < file_count; ++i) {
        std::string& text = contents[i];
        text = i == 0 ? "# Bench skill\n\n" : "# Part " + std::to_string(i) + "\n\n";
        while (text.size() < 13'900) {
            for (int c = 0; c < 76; ++c) {
                text += alphabet[draw() % 64];
            }
            text += '\n';
        }
        made.content += text.size();
        const std::string name =
            top + (i == 0 ? std::string("SKILL.md") : "ref/part-" + std::to_string(i) + ".md");
        zip_source_t* file = zip_source_buffer(archive, text.data(), text.size(), 0);
        if (file == nullptr || zip_file_add(archive, name.c_str(), file, ZIP_FL_ENC_UTF_8) < 0) {
            throw std::runtime_error("no entry");
        }
    }
    if (zip_close(archive) != 0 || zip_source_open(buffer) != 0) {
        throw std::runtime_error("archive not written");
    }
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    made.bytes.resize(static_cast<std::size_t>(size));
    zip_source_read(buffer, made.bytes.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(buffer);
    zip_source_free(buffer);
    return made;
}

const BenchArchive& bench_archive() {
    static const BenchArchive archive = make_archive();
    return archive;
}

// The archive host on 127.0.0.1, serving the one archive.
class ArchivePeer : public zuv::bench::CannedPeer {
public:
    ArchivePeer() {
        serve(std::string("/acme/skills/zip/") + revision, bench_archive().bytes,
              "application/zip");
    }
};

class BenchRoot : public zuv::bench::BenchFolder {
public:
    BenchRoot() { fs::create_directories(home() / ".claude"); }
};

zuv::catalog::Item bench_item() {
    zuv::catalog::Item item;
    item.id = "skill:bench";
    item.name = "bench-skill";
    item.type = "skill";
    item.install = nlohmann::json{{"kind", "skill"},
                                  {"repo", "acme/skills"},
                                  {"revision", revision},
                                  {"directory", "skills/bench-skill"}};
    return item;
}

// The time of every timed install, for the median.
std::vector<double>& install_times_ms() {
    static std::vector<double> times;
    return times;
}

// One install into a fresh home; its time in milliseconds. A failed install throws.
double install_once(const ArchivePeer& peer) {
    BenchRoot root;
    auto workspace = zuv::storage::load_store(root.home(), root.data(), nullptr);
    if (!workspace) {
        throw std::runtime_error(workspace.error());
    }
    zuv::storage::CreatedFiles created(root.data());
    const zuv::installer::InstallServices services{
        .created = created,
        .recover =
            [](zuv::storage::Workspace& held) {
                return zuv::installer::recover_pending_change(held);
            },
        .peers = {.skillsRegistry = "", .githubArchive = peer.origin()}};
    const zuv::catalog::Item item = bench_item();
    const auto start = std::chrono::steady_clock::now();
    const auto installed =
        zuv::installer::install_item_body(*workspace, services, item, "claude", std::nullopt, {});
    const auto end = std::chrono::steady_clock::now();
    if (!installed) {
        throw std::runtime_error(installed.error());
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void BM_InstallRepoSkill1MiB(benchmark::State& state) {
    const ArchivePeer peer;
    for (auto _ : state) {
        const double ms = install_once(peer);
        install_times_ms().push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_InstallRepoSkill1MiB)->Unit(benchmark::kMillisecond)->UseManualTime();

double mib(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The peak resident memory one install adds, the peer already serving.
std::size_t memory_added_by_install(const ArchivePeer& peer) {
    ::malloc_trim(0);
    reset_peak();
    const std::size_t before = status_bytes("VmRSS:");
    (void)install_once(peer);
    const std::size_t peak = status_bytes("VmHWM:");
    return peak > before ? peak - before : 0;
}

void clear_agent_environment() {
    for (const char* name : {"CODEX_HOME", "CLAUDE_CONFIG_DIR", "XDG_CONFIG_HOME", "PI_CONFIG_DIR",
                             "PI_CODING_AGENT_DIR"}) {
        ::unsetenv(name);
    }
    ::setenv("PATH", "/nonexistent", 1); // agents are found by their folders alone
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    clear_agent_environment();
    const BenchArchive& archive = bench_archive();
    std::size_t added = 0;
    {
        const ArchivePeer peer;
        (void)install_once(peer); // warm up: the peer, libcurl, the first allocations
        added = memory_added_by_install(peer);
    }
    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const std::size_t bound = archive.bytes.size() + archive.content + 2 * 1024 * 1024;
    std::printf("install: archive %.2f MiB, %zu files, content %.2f MiB; peak memory one install "
                "adds %.2f MiB (target: below %.2f MiB = archive + content + 2 MiB) %s\n",
                mib(archive.bytes.size()), file_count, mib(archive.content), mib(added), mib(bound),
                added < bound ? "met" : "MISSED");
    std::vector<double> times = install_times_ms();
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        const double p50 = times[times.size() / 2];
        std::printf("install: p50 %.1f ms over %zu installs (target: below 250 ms) %s\n", p50,
                    times.size(), p50 < 250.0 ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
