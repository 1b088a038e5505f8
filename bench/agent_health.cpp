// The agent health check over a home folder with 100 enabled skill installs of 1 MiB each
// (files of 4 to 64 KiB): state.json read, the seven agents detected, every configuration read
// and every installed skill fingerprinted. Measured warm (files in the page cache) and cold (the
// files' cached pages dropped before each run with POSIX_FADV_DONTNEED, which needs no rights
// and touches no other file on the machine).
// Target: under 600 ms warm; the cold figure is reported alongside.
//
// The folder is made below ZUV_BENCH_DIR when set, else below the system's temporary folder;
// a cold figure only means something there when that folder is on a disk, not in memory.

#include "find_skill/health/agent_health.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "installer/fingerprint/skill_fingerprint.hpp"
#include "storage/workspace.hpp"
#include "support/bench_folder.hpp"
#include "support/summary_reporter.hpp"

namespace {

namespace fs = std::filesystem;
namespace storage = zuv::storage;

// These two sizes drive the fixture, the record count run_check expects and the byte rate. The
// benchmark names, the error text and the report lines spell out 100 and 1 MiB by hand, so a
// change here has to be repeated there.
constexpr std::size_t skill_installs = 100;
constexpr std::size_t skill_bytes = 1024 * 1024;

// An empty ZUV_BENCH_DIR counts as unset, so the temporary folder is used then too.
fs::path bench_parent() {
    const char* chosen = std::getenv("ZUV_BENCH_DIR");
    return chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path();
}

class BenchHome {
public:
    BenchHome() : folder_(bench_parent()) {
        fs::create_directories(home());
        fs::create_directories(data());
        populate();
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

    fs::path home() const { return folder_.home(); }
    fs::path data() const { return folder_.data(); }
    const std::vector<fs::path>& files() const { return files_; }

    // Asks the kernel to forget the cached pages of every file the check reads.
    void drop_cached_pages() const {
        // files_ holds every file populate made, state.json included. A length of 0 in the advice
        // means up to the end of the file. Only pages already written to disk can be dropped this
        // way, which is why populate ends with a sync.
        for (const fs::path& file : files_) {
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
                ::close(fd);
            }
        }
    }

private:
    // Every file written here is also listed for drop_cached_pages. The stream is a temporary, so
    // it is flushed and closed at the end of its statement, before skill_fingerprint reads the
    // folder.
    void write(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        files_.push_back(file);
    }

    void populate() {
        // The fixed seed gives the same sizes and contents on each run with the same standard
        // library, so timings can be compared.
        std::mt19937_64 draw(7);
        std::uniform_int_distribution<std::size_t> size(4 * 1024, 64 * 1024);
        std::string bytes;
        const fs::path skills = home() / ".claude" / "skills";
        write(home() / ".claude.json", R"({"mcpServers": {"docs": {"command": "npx"}}})");
        storage::Workspace workspace{.home = home(), .dataDir = data(), .store = {}, .catalog = {}};
        for (std::size_t i = 0; i < skill_installs; ++i) {
            const fs::path folder = skills / ("skill-" + std::to_string(i));
            write(folder / "SKILL.md", "# Skill " + std::to_string(i) + "\n");
            std::size_t written = 0;
            for (std::size_t part = 0; written < skill_bytes; ++part) {
                // The last part is cut so that the parts add up to exactly skill_bytes: with
                // 1,040,000 bytes written and 20,000 drawn, it gets 8,576. A skill thus has
                // between 16 and 256 parts, and its short SKILL.md comes on top of the 1 MiB.
                const std::size_t length = std::min(size(draw), skill_bytes - written);
                bytes.resize(length);
                for (char& c : bytes) {
                    c = static_cast<char>('a' + draw() % 26);
                }
                write(folder / ("part-" + std::to_string(part) + ".md"), bytes);
                written += length;
            }
            // Taken only once the folder is complete, because run_check expects each record to
            // match the files on disk.
            auto hash = zuv::installer::skill_fingerprint(folder, {.home = home(), .data_dir = {}});
            if (!hash) {
                throw std::runtime_error(hash.error());
            }
            workspace.store.installed.push_back({.id = "record-" + std::to_string(i),
                                                 .itemId = "skill-" + std::to_string(i),
                                                 .agentId = "claude",
                                                 .name = "Skill " + std::to_string(i),
                                                 .type = "skill",
                                                 .at = "2026-01-01T00:00:00Z",
                                                 .path = folder.string(),
                                                 .hash = *hash});
        }
        if (auto saved = storage::save_store(workspace); !saved) {
            throw std::runtime_error(saved.error());
        }
        // save_store does not go through write(), so state.json is listed by hand; otherwise it
        // would stay cached in the cold runs.
        files_.push_back(data() / "state.json");
        ::sync();
    }

    zuv::bench::BenchFolder folder_;
    std::vector<fs::path> files_;
};

// Built on the first call and then shared. The library may call a benchmark function several times
// while it settles the iteration count, and both benchmarks ask for the home before their timed
// loop, so building it is never measured.
BenchHome& bench_home() {
    static BenchHome home;
    return home;
}

void run_check(benchmark::State& state, const BenchHome& home) {
    auto answer = zuv::find_skill::agent_health(home.home(), home.data(), nullptr);
    // The size is tested before index 1 is read. That entry has to be the agent holding the
    // "claude" records; another order of agents in the answer would fail this check.
    if (!answer || answer->size() != 7 || (*answer)[1].records.size() != skill_installs ||
        !(*answer)[1].ok) {
        state.SkipWithError("the check did not answer 100 intact installs");
    }
    benchmark::DoNotOptimize(answer);
}

void BM_AgentHealthWarm100x1MiB(benchmark::State& state) {
    // Nothing has to be read in beforehand: building the home leaves its files in the page cache,
    // and the sync writes them out without dropping them.
    const BenchHome& home = bench_home();
    for (auto _ : state) {
        run_check(state, home);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(skill_installs * skill_bytes));
}
BENCHMARK(BM_AgentHealthWarm100x1MiB)->Unit(benchmark::kMillisecond);

void BM_AgentHealthCold100x1MiB(benchmark::State& state) {
    const BenchHome& home = bench_home();
    for (auto _ : state) {
        // Dropping the pages opens every file, so it is kept out of the measured time.
        state.PauseTiming();
        home.drop_cached_pages();
        state.ResumeTiming();
        run_check(state, home);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(skill_installs * skill_bytes));
}
// Fixing the iteration count makes the library append "/iterations:5" to the reported name, and
// main looks the result up under that full name.
BENCHMARK(BM_AgentHealthCold100x1MiB)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n");
    // Prints nothing for a benchmark that did not run, for example one left out by a filter. A
    // target of 0 means there is none; with 600, a time of 599.9 ms is "met" and exactly 600 ms is
    // "MISSED".
    const auto report = [&](const char* name, const char* what, double target_ms) {
        const auto found = reporter.times.find(name);
        if (found == reporter.times.end()) {
            return;
        }
        if (target_ms > 0) {
            std::printf("%s: %.1f ms (%s; target: under %.0f ms) %s\n", name, found->second, what,
                        target_ms, found->second < target_ms ? "met" : "MISSED");
        } else {
            std::printf("%s: %.1f ms (%s; no target)\n", name, found->second, what);
        }
    };
    report("BM_AgentHealthWarm100x1MiB", "100 skill installs of 1 MiB, page cache warm", 600);
    // The suffix must follow the count given to Iterations(), or the lookup finds nothing and the
    // cold line silently disappears.
    report("BM_AgentHealthCold100x1MiB/iterations:5",
           "the same, their pages dropped before each run", 0);
    // A missed target shows only in the printed text; the exit status stays 0.
    return 0;
}
