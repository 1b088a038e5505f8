// Checking downloaded skill archives in memory, and staging one onto disk: check_repo_archive
// on a 1 MiB archive of 200 files and on a 50 MiB one of 10,000 files, and stage_skill_files of
// the small one's files into a fresh agent folder (the journal and the move into place
// included). Then the write stage of a large skill, 30 MB in 2,000 files, staged while another
// program's 200 MB of unwritten data waits in the temporary folder's file system, beside its
// anchor: the same files written and the whole file system flushed (syncfs), which waits for
// that data too. The archives are deflated GitHub-style revision archives whose files are mostly
// random base64 text, so that the 50 MiB archive still holds less than the 80 MiB a skill may
// have; such content is the slow case for inflating, where each output byte is a literal.
//
// Prints the checks' speed in MB/s of decompressed content and the peak resident memory one
// check adds, against the archive's size plus the accepted content plus 1 MiB.
// Targets: at least 200 MB/s, and the peak below that sum; the large staging without outliers
// beside the other program's data (p90 at most 1.5x the median).

#include "installer/archive/archive_check.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <zip.h>

#include "agents/agent_registry.hpp"
#include "installer/staging/stage_skill_files.hpp"
#include "storage/created/created_files.hpp"
#include "storage/workspace.hpp"
#include "support/bench_folder.hpp"
#include "support/process_memory.hpp"
#include "support/summary_reporter.hpp"

namespace {

namespace fs = std::filesystem;
using zuv::bench::reset_peak;
using zuv::bench::status_bytes;
using zuv::installer::ArchiveFile;

struct BenchArchive {
    std::string bytes;
    std::size_t files = 0;
    std::size_t content = 0; // decompressed bytes of all files
};

// `count` files of about `file_size` bytes each below one top folder, SKILL.md first, a folder
// entry for every hundred files; deterministic, so every run checks the same bytes.
BenchArchive make_archive(std::size_t count, std::size_t file_size, std::uint64_t seed) {
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::mt19937_64 draw(seed);
    std::vector<std::string> contents;
    std::vector<std::string> names;
    BenchArchive made;
    for (std::size_t i = 0; i < count; ++i) {
        std::string text = i == 0 ? "# Bench skill\n\n" : "# Part " + std::to_string(i) + "\n\n";
        const std::size_t size = file_size / 2 + draw() % file_size;
        while (text.size() < size) {
            for (int c = 0; c < 76 && text.size() < size; ++c) {
                text += alphabet[draw() % 64];
            }
            text += '\n';
        }
        names.push_back(i == 0 ? "SKILL.md"
                               : "ref/" + std::to_string(i / 100) + "/part-" + std::to_string(i) +
                                     ".md");
        made.content += text.size();
        contents.push_back(std::move(text));
    }
    made.files = count;

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        throw std::runtime_error(zip_error_strerror(&error));
    }
    zip_source_keep(buffer);
    const std::string top = "bench-0123abc/";
    zip_dir_add(archive, top.c_str(), 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 100 == 1) {
            zip_dir_add(archive, (top + "ref/" + std::to_string(i / 100) + "/").c_str(), 0);
        }
        zip_source_t* content =
            zip_source_buffer(archive, contents[i].data(), contents[i].size(), 0);
        const zip_int64_t index =
            zip_file_add(archive, (top + names[i]).c_str(), content, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            throw std::runtime_error(zip_strerror(archive));
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6);
    }
    if (zip_close(archive) != 0) {
        throw std::runtime_error(zip_strerror(archive));
    }
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    made.bytes.resize(static_cast<std::size_t>(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, made.bytes.data(), made.bytes.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return made;
}

const BenchArchive& small_archive() {
    static const BenchArchive archive = make_archive(200, 6'900, 27);
    return archive;
}

const BenchArchive& large_archive() {
    static const BenchArchive archive = make_archive(10'000, 6'900, 104);
    return archive;
}

std::vector<ArchiveFile> checked(const BenchArchive& archive) {
    auto files = zuv::installer::check_repo_archive(archive.bytes, ".");
    if (!files) {
        throw std::runtime_error("the bench archive is refused: " + files.error());
    }
    return std::move(*files);
}

void run_check(benchmark::State& state, const BenchArchive& archive) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(checked(archive));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(archive.content));
    state.counters["files"] = static_cast<double>(archive.files);
}

void BM_CheckRepoArchive1MiB(benchmark::State& state) {
    run_check(state, small_archive());
}
BENCHMARK(BM_CheckRepoArchive1MiB)->Unit(benchmark::kMillisecond);

void BM_CheckRepoArchive50MiB(benchmark::State& state) {
    run_check(state, large_archive());
}
BENCHMARK(BM_CheckRepoArchive50MiB)->Unit(benchmark::kMillisecond);

// A home and a data folder of their own below the temporary folder, removed afterwards.
class StagingRoot : public zuv::bench::BenchFolder {
public:
    StagingRoot() { fs::create_directories(home()); }
};

zuv::agents::Agent claude_code(const fs::path& home) {
    for (zuv::agents::Agent& agent : zuv::agents::agent_registry(home)) {
        if (agent.id == "claude") {
            return agent;
        }
    }
    throw std::logic_error("no Claude Code in the registry");
}

double ms_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// stage_skill_files into a fresh agent folder, as the install runs it; its time.
double staging_ms(const std::vector<ArchiveFile>& files) {
    StagingRoot root;
    auto workspace = zuv::storage::load_store(root.home(), root.data(), nullptr);
    zuv::storage::CreatedFiles created(root.data());
    const zuv::agents::Agent agent = claude_code(root.home());
    zuv::storage::Installed record{.id = "11111111-1111-4111-8111-111111111111",
                                   .itemId = "skill:bench",
                                   .agentId = agent.id,
                                   .name = "Bench skill",
                                   .type = "skill",
                                   .at = "2026-01-02T03:04:05Z",
                                   .path = {}};
    const auto start = std::chrono::steady_clock::now();
    const auto staged = zuv::installer::stage_skill_files(
        *workspace, created, agent, record, agent.skills / "bench", files,
        "0123456789abcdef0123456789abcdef01234567");
    const double ms = ms_since(start);
    if (!staged) {
        throw std::runtime_error(staged.error());
    }
    return ms;
}

void BM_StageSkillFiles1MiB(benchmark::State& state) {
    const std::vector<ArchiveFile> files = checked(small_archive());
    for (auto _ : state) {
        state.SetIterationTime(staging_ms(files) / 1000.0);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(small_archive().content));
}
BENCHMARK(BM_StageSkillFiles1MiB)->Unit(benchmark::kMillisecond)->UseManualTime();

const BenchArchive& large_skill_archive() {
    static const BenchArchive archive = make_archive(2'000, 15'000, 61);
    return archive;
}

// Another program's unwritten data: a file of 200 MB in the temporary folder, written again
// before each round and never flushed, removed at the end.
class OtherProgramsData {
public:
    static constexpr std::size_t bytes = 200 * 1024 * 1024;

    void write_again() {
        std::ofstream out(folder_.path() / "unwritten.bin", std::ios::binary | std::ios::trunc);
        const std::string block(1024 * 1024, 'd');
        for (std::size_t written = 0; written < bytes; written += block.size()) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }

private:
    zuv::bench::BenchFolder folder_;
};

// The time of every round of the two large stagings, for the median and the 90th percentile.
std::map<std::string, std::vector<double>>& round_times_ms() {
    static std::map<std::string, std::vector<double>> times;
    return times;
}

double percentile(std::vector<double> times, double share) {
    if (times.empty()) {
        return 0;
    }
    std::sort(times.begin(), times.end());
    const auto index =
        static_cast<std::size_t>(share * static_cast<double>(times.size() - 1) + 0.5);
    return times[std::min(index, times.size() - 1)];
}

// The anchor: the same files written plainly into a fresh folder, then the file system flushed
// whole.
double write_and_syncfs_ms(const std::vector<ArchiveFile>& files) {
    const zuv::bench::BenchFolder folder;
    const auto start = std::chrono::steady_clock::now();
    for (const ArchiveFile& file : files) {
        const fs::path path = folder.path() / file.path;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    }
    const int fd = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
        throw std::runtime_error("syncfs failed");
    }
    ::close(fd);
    return ms_since(start);
}

void run_beside_other_data(benchmark::State& state, const char* name,
                           double (*round)(const std::vector<ArchiveFile>&)) {
    const std::vector<ArchiveFile> files = checked(large_skill_archive());
    OtherProgramsData other;
    for (auto _ : state) {
        other.write_again();
        const double ms = round(files);
        round_times_ms()[name].push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["files"] = static_cast<double>(files.size());
}

void BM_StageSkillFiles30MiBBesideOtherData(benchmark::State& state) {
    run_beside_other_data(state, "BM_StageSkillFiles30MiBBesideOtherData", staging_ms);
}
BENCHMARK(BM_StageSkillFiles30MiBBesideOtherData)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

void BM_WriteAndSyncfs30MiBBesideOtherData(benchmark::State& state) {
    run_beside_other_data(state, "BM_WriteAndSyncfs30MiBBesideOtherData", write_and_syncfs_ms);
}
BENCHMARK(BM_WriteAndSyncfs30MiBBesideOtherData)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

// The peak resident memory one check adds while its result is alive, the archive already in
// memory. The memory freed since (what building the archives used) goes back to the system
// first, so that the check cannot hide its own use in it.
std::size_t memory_added_by_check(const BenchArchive& archive) {
    ::malloc_trim(0);
    reset_peak(); // the peak starts again from here
    const std::size_t before = status_bytes("VmRSS:");
    const std::vector<ArchiveFile> files = checked(archive);
    const std::size_t peak = status_bytes("VmHWM:");
    benchmark::DoNotOptimize(files);
    return peak > before ? peak - before : 0;
}

double mib(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void report_memory(const char* name, const BenchArchive& archive, std::size_t added) {
    const std::size_t bound = archive.bytes.size() + archive.content + 1024 * 1024;
    std::printf("%s: archive %.2f MiB, %zu files, content %.2f MiB; peak memory a check adds "
                "%.2f MiB (target: below %.2f MiB = archive + content + 1 MiB) %s\n",
                name, mib(archive.bytes.size()), archive.files, mib(archive.content), mib(added),
                mib(bound), added < bound ? "met" : "MISSED");
}

// Agents' folders follow from the bench's own home folder alone.
void clear_agent_environment() {
    for (const char* name : {"CODEX_HOME", "CLAUDE_CONFIG_DIR", "XDG_CONFIG_HOME", "PI_CONFIG_DIR",
                             "PI_CODING_AGENT_DIR"}) {
        ::unsetenv(name);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    clear_agent_environment();
    const BenchArchive& small = small_archive();
    const BenchArchive& large = large_archive();
    const std::size_t small_added = memory_added_by_check(small);
    const std::size_t large_added = memory_added_by_check(large);

    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n");
    for (const auto& [name, archive] : {std::pair{"BM_CheckRepoArchive1MiB", &small},
                                        std::pair{"BM_CheckRepoArchive50MiB", &large}}) {
        const auto found = reporter.times.find(name);
        if (found == reporter.times.end() || found->second <= 0) {
            continue;
        }
        const double mb_per_s = static_cast<double>(archive->content) / 1e6 / (found->second / 1e3);
        std::printf("%s: %.2f ms, %.0f MB/s of decompressed content (target: at least 200 MB/s) "
                    "%s\n",
                    name, found->second, mb_per_s, mb_per_s >= 200 ? "met" : "MISSED");
    }
    if (const auto found = reporter.times.find("BM_StageSkillFiles1MiB/manual_time");
        found != reporter.times.end()) {
        std::printf("BM_StageSkillFiles1MiB: %.2f ms for %zu files (the flush and the journal "
                    "included)\n",
                    found->second, small.files);
    }
    for (const auto& [name, times] : round_times_ms()) {
        const double p50 = percentile(times, 0.5);
        const double p90 = percentile(times, 0.9);
        std::printf("%s: p50 %.1f ms, p90 %.1f ms over %zu rounds, p90/p50 %.2f (target for the "
                    "staging: at most 1.5)\n",
                    name.c_str(), p50, p90, times.size(), p90 / p50);
    }
    report_memory("1 MiB archive", small, small_added);
    report_memory("50 MiB archive", large, large_added);
    benchmark::Shutdown();
    return 0;
}
