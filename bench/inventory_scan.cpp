// The measurement's inventory step as the reports worker meets it on every pass, under the
// reports lock: a home folder with the seven agents, 200 skill folders in each agent's skills
// folder and an MCP configuration each, 50 measurement projects each holding the five project
// MCP files (one of them, in one project, a 4 MiB JSONC file), and 100 install records.
//
//   BM_WarmScan          the scan alone, with the file system's caches warm
//   BM_QuietStep         scan and apply when nothing changed: no write
//   BM_FirstApply        the apply right after switching on: every key is an install event
//   BM_WarmScanBigFiles  the scan when every project's OpenCode file is 4 MiB

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "catalog/catalog.hpp"
#include "catalog/item.hpp"
#include "catalog/live/live_catalog.hpp"
#include "reports/measurement/inventory.hpp"
#include "reports/measurement/keys.hpp"
#include "reports/measurement/state.hpp"
#include "storage/install_records.hpp"
#include "support/bench_folder.hpp"

namespace {

using namespace zuv;
using namespace zuv::reports;
namespace fs = std::filesystem;

// Writes a fixed set of agent folders, configuration files, projects and install records to disk,
// then times the inventory scan over them and the step that applies a scan to the saved
// measurement state. Each benchmark constructs its own ScanWorld before its timed loop, so writing
// the files costs no measured time. Data runs from those files through scan() into an
// InventoryScan and from there into apply_inventory_scan. sharing_on() has to come before an
// apply, as it saves the enabled state from which the apply starts.
constexpr int skills_per_folder = 200;
constexpr int project_count = 50;
// Also the step between two projects' server numbers, of which a project uses at most six: project
// 0 starts at server-60, project 1 at server-70.
constexpr int servers_per_file = 10;
constexpr std::size_t big_file_bytes = 4 * 1024 * 1024;
constexpr std::int64_t now_ms = 1'800'000'000'000;

// The registry's seven skills folders under the home folder, without the agents' variables.
const char* const agent_skills[] = {
    ".agents/skills",          ".claude/skills",        ".omp/agent/skills", ".cursor/skills",
    ".config/opencode/skills", ".gemini/config/skills", ".gemini/skills"};

void write_bytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The line comment and the trailing commas make this JSONC, whatever the file's extension. With
// first 62 and count 2 the object holds server-62 and server-63.
std::string servers_json(const std::string& member, int first, int count) {
    std::string text = "{\n  // servers\n  \"" + member + "\": {\n";
    for (int i = 0; i < count; ++i) {
        text += "    \"server-" + std::to_string(first + i) +
                R"(": {"command": "npx", "args": ["-y", "server"]},)" + "\n";
    }
    return text + "  },\n}\n";
}

// A JSONC file of about `size` bytes whose "mcp" object holds many servers.
std::string big_opencode(std::size_t size) {
    std::string text = "{\n  // a large configuration\n  \"mcp\": {\n";
    // The size is checked before each append, so the last entry may carry the text slightly past
    // `size`, which must be at least 64 or the unsigned subtraction wraps. Lines of about 102
    // bytes give some 41,000 servers at 4 MiB, none of them a catalogue item.
    for (int i = 0; text.size() < size - 64; ++i) {
        text +=
            "    \"big-" + std::to_string(i) +
            R"(": {"type": "local", "command": ["npx", "-y", "some-server"], "enabled": true}, // note)" +
            "\n";
    }
    return text + "  },\n}\n";
}

// Members are initialised in this order. folder stays first because state takes its paths from it,
// and it is therefore destroyed last.
struct ScanWorld {
    bench::BenchFolder folder;
    ReportsState state = init_reports_state(folder.home(), folder.data());
    std::shared_ptr<catalog::Catalog> catalogue = std::make_shared<catalog::Catalog>();
    measurement::CatalogueKeyIndex index;
    std::shared_ptr<catalog::LiveCatalog> live;
    std::vector<fs::path> projects;
    std::vector<storage::Installed> installed;

    explicit ScanWorld(int big_files) {
        // These variables can move an agent's folders, so a value inherited from the shell could
        // lead the scan away from the home written below.
        for (const char* variable : {"CODEX_HOME", "CLAUDE_CONFIG_DIR", "XDG_CONFIG_HOME",
                                     "PI_CONFIG_DIR", "PI_CODING_AGENT_DIR"}) {
            ::unsetenv(variable);
        }
        const fs::path home = folder.home();
        // Every other skill folder and server name is a catalogue item.
        for (int i = 0; i < 7 * skills_per_folder; i += 2) {
            catalog::Item item;
            item.id = "skill-" + std::to_string(i);
            item.name = item.id;
            item.type = "skill";
            catalogue->items.push_back(std::move(item));
        }
        // (50 + 7) * 10 = 570 numbers give 285 items, the even ones. The files below reach
        // server-555 at most, so the range covers every server- name in them.
        for (int i = 0; i < (project_count + 7) * servers_per_file; i += 2) {
            catalog::Item item;
            item.id = "server-" + std::to_string(i);
            item.name = item.id;
            item.type = "mcp";
            catalogue->items.push_back(std::move(item));
        }
        index = measurement::build_catalogue_key_index(catalogue->items, "zuvskills.example");
        auto built = catalog::new_live_catalog(folder.data(), *catalogue);
        if (!built) {
            std::abort();
        }
        live = *built;

        // Runs on across the folders, so no skill name occurs twice: the fourth folder,
        // .cursor/skills, holds skill-600 to skill-799.
        int skill = 0;
        for (const char* skills : agent_skills) {
            for (int i = 0; i < skills_per_folder; ++i, ++skill) {
                const fs::path at = home / skills / ("skill-" + std::to_string(skill));
                write_bytes(at / "SKILL.md", "---\nname: x\n---\n");
                // 1,400 folders / 14 gives the 100 records. Fourteen is even, so every recorded
                // skill is also a catalogue item.
                if (skill % 14 == 0) {
                    installed.push_back(
                        storage::Installed{.id = "r" + std::to_string(skill),
                                           .itemId = "skill-" + std::to_string(skill),
                                           .agentId = "claude",
                                           .name = "x",
                                           .type = "skill",
                                           .at = "2026-01-01T00:00:00Z",
                                           .path = at.string()});
                }
            }
        }
        // The home files use numbers 0 to 59. The Codex file does not advance the count, so its
        // server-0 occurs again in .claude.json.
        int server = 0;
        write_bytes(home / ".codex/config.toml", "[mcp_servers.server-0]\ncommand = \"x\"\n");
        for (const char* config : {".claude.json", ".omp/agent/mcp.json", ".cursor/mcp.json",
                                   ".gemini/config/mcp_config.json", ".gemini/settings.json"}) {
            write_bytes(home / config, servers_json("mcpServers", server, servers_per_file));
            server += servers_per_file;
        }
        write_bytes(home / ".config/opencode/opencode.json",
                    servers_json("mcp", server, servers_per_file));
        server += servers_per_file;
        for (int p = 0; p < project_count; ++p) {
            const fs::path project = folder.path() / "projects" / ("project-" + std::to_string(p));
            projects.push_back(project);
            // These three files name the same two servers, so a project's ten small entries come
            // to six distinct names. One with the large file has four, plus the big- ones.
            for (const char* config : {".mcp.json", ".cursor/mcp.json", ".gemini/settings.json"}) {
                write_bytes(project / config, servers_json("mcpServers", server, 2));
            }
            write_bytes(project / "opencode.json", servers_json("mcp", server + 2, 2));
            write_bytes(project / "opencode.jsonc", p < big_files
                                                        ? big_opencode(big_file_bytes)
                                                        : servers_json("mcp", server + 4, 2));
            server += servers_per_file;
        }
    }

    measurement::InventoryScan scan() const {
        return measurement::scan_agent_inventory(folder.home(), projects, installed, index, *live);
    }
    // Saves a new state in which only enabled is set, so a call after an apply starts over instead
    // of keeping what that apply saved. It can be const because it changes the file, not the
    // members.
    void sharing_on() const {
        measurement::MeasurementState on;
        on.enabled = true;
        if (!measurement::save_measurement_state(state, on)) {
            std::abort();
        }
    }
};

// The counter sits behind a shared_ptr, so copies of the returned function continue one sequence,
// while each call of counted_ids() starts again at event-1.
measurement::EventIds counted_ids() {
    auto next = std::make_shared<std::uint64_t>(0);
    return [next]() -> std::expected<std::string, std::string> {
        return "event-" + std::to_string(++*next);
    };
}

void report_scan(benchmark::State& state, const measurement::InventoryScan& scan) {
    state.counters["keys"] = static_cast<double>(scan.inventory.size());
    state.counters["failed_agents"] = static_cast<double>(scan.failed_agents.size());
}

void run_warm_scan(benchmark::State& state, int big_files) {
    const ScanWorld world(big_files);
    measurement::InventoryScan scan = world.scan(); // warms the caches
    for (auto _ : state) {
        // The assignment also releases the previous result, so freeing one scan is part of the
        // measured time.
        scan = world.scan();
        benchmark::DoNotOptimize(scan);
    }
    report_scan(state, scan);
}

void BM_WarmScan(benchmark::State& state) {
    run_warm_scan(state, 1);
}

void BM_WarmScanBigFiles(benchmark::State& state) {
    run_warm_scan(state, project_count);
}

void BM_QuietStep(benchmark::State& state) {
    const ScanWorld world(1);
    world.sharing_on();
    // Records the world's keys before the timing starts. The scans in the loop read unchanged
    // files with the same now_ms, so they bring nothing new.
    if (!measurement::apply_inventory_scan(world.state, world.scan(), now_ms, counted_ids())) {
        state.SkipWithError("the first apply failed");
        return;
    }
    const fs::path file = world.state.privateDir / measurement::measurement_file;
    const auto stamp = fs::last_write_time(file);
    for (auto _ : state) {
        if (!measurement::apply_inventory_scan(world.state, world.scan(), now_ms, counted_ids())) {
            state.SkipWithError("an apply failed");
            return;
        }
    }
    // Compared once, after the loop, to keep the check out of the timing. A changed time turns the
    // result into an error, since the measurement would then include a write.
    if (fs::last_write_time(file) != stamp) {
        state.SkipWithError("the quiet step wrote measurement.json");
    }
}

void BM_FirstApply(benchmark::State& state) {
    const ScanWorld world(1);
    const measurement::InventoryScan scan = world.scan();
    for (auto _ : state) {
        // The reset and the copy are made with the clock stopped. The apply takes its scan by move
        // and so needs a new copy each time, and without the reset the second iteration would meet
        // the keys saved by the first.
        state.PauseTiming();
        world.sharing_on();
        measurement::InventoryScan copy = scan;
        state.ResumeTiming();
        if (!measurement::apply_inventory_scan(world.state, std::move(copy), now_ms,
                                               counted_ids())) {
            state.SkipWithError("the apply failed");
            return;
        }
    }
    // Read back from disk. It counts the last iteration's events alone, as each iteration began
    // from a new state.
    state.counters["queued_events"] =
        static_cast<double>(measurement::load_measurement_state(world.state).queue.size());
}

BENCHMARK(BM_WarmScan)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_QuietStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstApply)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WarmScanBigFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
