// The write stage of a large skill's install with other programs' unwritten data on the same
// file system: 2,000 files of 15,000 bytes (30 MB) in 40 folders written as staging writes them,
// then flushed to the disk, once as staging flushes (each file it wrote, then the folders made
// for them, the staging folder and the one above it: flush_staged), once with syncfs, which
// also waits for every other program's data. Before each round 200 MB of another file are
// written and left unflushed, as a busy machine has them.
//
// The rounds of the two alternate (random interleaving); the program prints each one's median,
// its 90th percentile and their ratio (target for staging's flush: p90 at most 1.5x the median),
// and the median of staging's flush against syncfs's.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "installer/staging/staged_flush.hpp"
#include "platform/durable_file.hpp"
#include "platform/make_directories.hpp"
#include "support/bench_folder.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t file_count = 2'000;
constexpr std::size_t folder_count = 40;
constexpr std::size_t file_size = 15'000;
constexpr std::size_t others_dirty_bytes = 200'000'000;
constexpr int rounds = 7;

// The times of each case's rounds in milliseconds, for the percentiles.
std::map<std::string, std::vector<double>>& round_times() {
    static std::map<std::string, std::vector<double>> times;
    return times;
}

[[noreturn]] void stop(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::exit(1);
}

// Another program's file: written in full, never flushed.
void write_unflushed(const fs::path& path, std::size_t bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        stop("cannot create " + path.string());
    const std::string block(1 << 20, 'o');
    for (std::size_t done = 0; done < bytes; done += block.size()) {
        if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size()))
            stop("cannot write " + path.string());
    }
    ::close(fd);
}

// The skill's files written into `staging` as staging writes them (each created new, written
// and closed, none flushed), and what was written.
zuv::installer::StagedPaths write_skill(const fs::path& staging) {
    zuv::installer::StagedPaths written;
    std::string bytes(file_size, 's');
    for (std::size_t i = 0; i < file_count; ++i) {
        const fs::path relative =
            fs::path("part-" + std::to_string(i % folder_count)) / ("file-" + std::to_string(i));
        if (!zuv::platform::make_directories((staging / relative).parent_path(), 0777))
            stop("cannot make the folders of " + relative.string());
        bytes[0] = static_cast<char>('a' + i % 26);
        auto file = zuv::platform::DurableFile::create_new(staging / relative, 0666);
        if (!file || !file->write_all(bytes) || !file->close())
            stop("cannot write " + relative.string());
        written.add_file(staging, relative);
    }
    return written;
}

void flush_what_was_written(const fs::path& staging, const fs::path& above,
                            const zuv::installer::StagedPaths& written) {
    const fs::path folders_above[] = {above};
    if (!zuv::installer::flush_staged(written.flush_order(staging, folders_above)))
        stop("the staged flush failed");
}

void flush_the_file_system(const fs::path& staging) {
    const int fd = ::open(staging.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0)
        stop("syncfs failed");
    ::close(fd);
}

// One round: another program's unflushed data, then the timed write stage, then both removed.
template <class Flush>
void write_stage_round(benchmark::State& state, const std::string& name, Flush flush) {
    static zuv::bench::BenchFolder folder;
    for (auto _ : state) {
        const fs::path others = folder.path() / "others.bin";
        const fs::path skills = folder.path() / "skills";
        const fs::path staging = skills / ".staging";
        fs::create_directories(skills);
        write_unflushed(others, others_dirty_bytes);

        const auto started = std::chrono::steady_clock::now();
        const zuv::installer::StagedPaths written = write_skill(staging);
        flush(staging, skills, written);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        state.SetIterationTime(took.count());
        round_times()[name].push_back(took.count() * 1e3);

        fs::remove_all(staging);
        fs::remove(others);
    }
}

void BM_WriteStageFlushingWhatWasWritten(benchmark::State& state) {
    write_stage_round(state, "staged flush", flush_what_was_written);
}

void BM_WriteStageWithSyncfs(benchmark::State& state) {
    write_stage_round(state, "syncfs",
                      [](const fs::path& staging, const fs::path&,
                         const zuv::installer::StagedPaths&) { flush_the_file_system(staging); });
}

BENCHMARK(BM_WriteStageFlushingWhatWasWritten)
    ->Iterations(1)
    ->Repetitions(rounds)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteStageWithSyncfs)
    ->Iterations(1)
    ->Repetitions(rounds)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

double percentile(std::vector<double> times, double share) {
    std::sort(times.begin(), times.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(times.size() - 1) + 0.5);
    return times[std::min(at, times.size() - 1)];
}

} // namespace

int main(int argc, char** argv) {
    // The two cases' rounds alternate unless the command line says otherwise.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments{argv[0], interleave.data()};
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\nwrite stage of %zu files, %.0f MB, with %.0f MB of another program's data "
                "unflushed\n",
                file_count, static_cast<double>(file_count * file_size) / 1e6,
                static_cast<double>(others_dirty_bytes) / 1e6);
    std::printf("%-14s %8s %10s %10s %10s %12s\n", "flush", "rounds", "p50 ms", "p90 ms", "max ms",
                "p90 / p50");
    std::map<std::string, double> medians;
    for (const auto& [name, times] : round_times()) {
        const double p50 = percentile(times, 0.5);
        const double p90 = percentile(times, 0.9);
        medians[name] = p50;
        std::printf("%-14s %8zu %10.1f %10.1f %10.1f %12.2f\n", name.c_str(), times.size(), p50,
                    p90, percentile(times, 1.0), p90 / p50);
    }
    if (medians["syncfs"] > 0 && medians["staged flush"] > 0)
        std::printf("staged flush / syncfs (p50): %.2f; target for the staged flush: p90 at most "
                    "1.5x its p50\n",
                    medians["staged flush"] / medians["syncfs"]);
    benchmark::Shutdown();
    return 0;
}
