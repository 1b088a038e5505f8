// The agent command runner against a child that writes 100 MB to its standard output as fast
// as it can (this program itself, started with --write), and against a child that writes
// nothing (the cost of one start, as each help probe pays it).
//
// Prints the rate at which the runner drains the child's output and the peak resident memory
// one run adds, for output that is all ASCII and for output that is all invalid UTF-8 (whose
// kept text is three times its bytes).
// Targets: at least 500 MB/s, and less than 1 MiB added per run whatever the output.

#include "platform/agent_process.hpp"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include "support/process_memory.hpp"
#include "support/summary_reporter.hpp"

namespace {

namespace fs = std::filesystem;
using zuv::bench::reset_peak;
using zuv::bench::status_bytes;
using zuv::platform::AgentLaunch;

constexpr std::size_t written_bytes = 100'000'000;

// The child's side: `count` bytes of `fill` on standard output, in 64 KiB writes.
int write_output(std::size_t count, char fill) {
    std::array<char, 65536> chunk{};
    chunk.fill(fill);
    while (count > 0) {
        const std::size_t size = std::min(count, chunk.size());
        const ssize_t wrote = ::write(STDOUT_FILENO, chunk.data(), size);
        if (wrote <= 0) {
            return 1;
        }
        count -= static_cast<std::size_t>(wrote);
    }
    return 0;
}

fs::path this_program() {
    return fs::read_symlink("/proc/self/exe");
}

zuv::platform::AgentRun run_writer(char fill) {
    const std::vector<std::string> args = {"--write", std::to_string(written_bytes),
                                           std::string(1, fill)};
    auto run =
        zuv::platform::run_agent_cli(AgentLaunch{.program = this_program(), .script = {}},
                                     fs::temp_directory_path(), args, std::chrono::seconds(60));
    if (!run || !run->success) {
        throw std::runtime_error("the writer did not run to its end");
    }
    return std::move(*run);
}

void BM_Drain100MBAscii(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(run_writer('a'));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(written_bytes));
}
BENCHMARK(BM_Drain100MBAscii)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Drain100MBInvalidUtf8(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(run_writer('\xff'));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(written_bytes));
}
BENCHMARK(BM_Drain100MBInvalidUtf8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RunSilentProgram(benchmark::State& state) {
    const AgentLaunch launch{.program = "/bin/true", .script = {}};
    for (auto _ : state) {
        auto run = zuv::platform::run_agent_cli(launch, fs::temp_directory_path(), {},
                                                std::chrono::seconds(5));
        benchmark::DoNotOptimize(run);
    }
}
BENCHMARK(BM_RunSilentProgram)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The peak resident memory one run adds while its result is alive.
std::size_t memory_added_by_run(char fill) {
    ::malloc_trim(0);
    reset_peak(); // the peak starts again from here
    const std::size_t before = status_bytes("VmRSS:");
    const zuv::platform::AgentRun run = run_writer(fill);
    const std::size_t peak = status_bytes("VmHWM:");
    benchmark::DoNotOptimize(run);
    return peak > before ? peak - before : 0;
}

double kib(std::size_t bytes) {
    return static_cast<double>(bytes) / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
        return write_output(std::stoull(argv[2]), argv[3][0]);
    }
    benchmark::Initialize(&argc, argv);
    // Once before measuring, so that the first run's one-time costs are not counted.
    benchmark::DoNotOptimize(run_writer('a'));
    const std::size_t ascii_added = memory_added_by_run('a');
    const std::size_t invalid_added = memory_added_by_run('\xff');

    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n");
    for (const char* name : {"BM_Drain100MBAscii", "BM_Drain100MBInvalidUtf8"}) {
        const auto found = reporter.times.find(name);
        if (found == reporter.times.end() || found->second <= 0) {
            continue;
        }
        const double mb_per_s = static_cast<double>(written_bytes) / 1e6 / (found->second / 1e3);
        std::printf("%s: %.1f ms for 100 MB, %.0f MB/s (target: at least 500 MB/s) %s\n", name,
                    found->second, mb_per_s, mb_per_s >= 500 ? "met" : "MISSED");
    }
    for (const auto& [name, added] : {std::pair{"ASCII output", ascii_added},
                                      std::pair{"invalid UTF-8 output", invalid_added}}) {
        std::printf("%s: peak memory one run adds %.0f KiB (target: below 1024 KiB) %s\n", name,
                    kib(added), added < 1024 * 1024 ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
