// measurement.json as every measurement writer handles it under the reports lock: a state with
// 10,000 queued events (install, feedback and task events with their skills) and a few hundred
// inventory keys, loaded whole and saved whole; with the events as generic values (the commands
// and hooks) and as their texts (the ingest, the upload and the status).

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "reports/measurement/state.hpp"
#include "reports/reports_state.hpp"
#include "support/bench_folder.hpp"

namespace {

using namespace zuv::reports;
using namespace zuv::reports::measurement;

// Measures saving and loading a full measurement state, each in two forms: events held as parsed
// JSON and events held in the stored form. A fixed-seed generator builds the JSON form, and the
// stored form is converted from it, so both save benchmarks write the same events. Two templates
// hold the timed loops, and the four benchmarks only choose the state or loader. Building the
// state and the folder happens before the loop and stays out of the times.
constexpr std::int64_t now = 1'766'000'000'000;

MeasurementState busy_state() {
    std::mt19937_64 random(8'101);
    const char* agents[] = {"claude", "codex", "cursor", "gemini", "opencode"};
    const char* vias[] = {"uygulama", "otonom", "elle"};
    const char* types[] = {"install", "uninstall", "feedback", "task_end", "skill_activated"};
    MeasurementState state;
    state.enabled = true;
    for (int i = 0; i < 300; ++i) {
        // Braced lists evaluate left to right, so the agent is drawn before the via; reordering or
        // adding a draw changes all data after it.
        const InventoryEntry entry{agents[random() % 5], vias[random() % 3]};
        state.inventory["k:skill-" + std::to_string(i)] = entry;
        state.seen["k:skill-" + std::to_string(i)] = entry;
    }
    for (int i = 0; i < 10'000; ++i) {
        // Times fall up to 9,999,999 ms before now, in no order. The id's last group keeps 12
        // digits: i = 42 gives 100000000042. Skill numbers stay below 300, so each names an
        // inventory key.
        nlohmann::json event = {
            {"agent", agents[random() % 5]},
            {"at", now - static_cast<std::int64_t>(random() % 10'000'000)},
            {"id", "0f8e2a4c-1b3d-4e5f-8a7b-" + std::to_string(100'000'000'000 + i)},
            {"skills",
             {{{"id", "k:skill-" + std::to_string(random() % 300)},
               {"installed_via", vias[random() % 3]}}}},
            {"type", types[random() % 5]},
        };
        if (event["type"] == "feedback") {
            event["useful"] = random() % 2 == 0;
        }
        state.queue.push_back(std::move(event));
    }
    return state;
}

class Folder {
public:
    // folder_ must stay declared before state_, because members initialise in declaration order
    // and state_ is built from its path.
    Folder() : state_(init_reports_state(folder_.path() / "home", folder_.path() / "data")) {}
    const ReportsState& state() const { return state_; }
    // Throws when the file does not exist, so call it only after a successful save.
    std::uintmax_t file_size() const {
        return std::filesystem::file_size(state_.privateDir / measurement_file);
    }

private:
    zuv::bench::BenchFolder folder_;
    ReportsState state_;
};

StoredMeasurementState busy_stored_state() {
    const MeasurementState generic = busy_state();
    StoredMeasurementState stored;
    stored.enabled = generic.enabled;
    stored.inventory = generic.inventory;
    stored.seen = generic.seen;
    for (const nlohmann::json& event : generic.queue) {
        stored.queue.emplace_back(event);
    }
    return stored;
}

template <class State>
void save_whole(benchmark::State& bench, const State& state) {
    const Folder folder;
    for (auto _ : bench) {
        if (!save_measurement_state(folder.state(), state)) {
            // SkipWithError does not leave the loop by itself, hence the return.
            bench.SkipWithError("the save failed");
            return;
        }
    }
    bench.counters["file_MB"] = static_cast<double>(folder.file_size()) / 1e6;
}

// State is deduced from the loader's return type. The file is written from the JSON form for both
// loaders, so they read the same content.
template <class State>
void load_whole(benchmark::State& bench, State (*load)(const ReportsState&)) {
    const Folder folder;
    if (!save_measurement_state(folder.state(), busy_state())) {
        bench.SkipWithError("the save failed");
        return;
    }
    for (auto _ : bench) {
        // Declared inside the loop, so freeing the loaded state is timed too.
        State loaded = load(folder.state());
        if (loaded.queue.size() != 10'000) {
            bench.SkipWithError("the load lost events");
            return;
        }
        benchmark::DoNotOptimize(loaded);
    }
    // Decimal megabytes: 2,500,000 bytes show as 2.5.
    bench.counters["file_MB"] = static_cast<double>(folder.file_size()) / 1e6;
}

void BM_SaveMeasurementState(benchmark::State& bench) {
    save_whole(bench, busy_state());
}
BENCHMARK(BM_SaveMeasurementState)->Unit(benchmark::kMillisecond);

void BM_LoadMeasurementState(benchmark::State& bench) {
    load_whole(bench, &load_measurement_state);
}
BENCHMARK(BM_LoadMeasurementState)->Unit(benchmark::kMillisecond);

void BM_SaveStoredMeasurementState(benchmark::State& bench) {
    save_whole(bench, busy_stored_state());
}
BENCHMARK(BM_SaveStoredMeasurementState)->Unit(benchmark::kMillisecond);

void BM_LoadStoredMeasurementState(benchmark::State& bench) {
    load_whole(bench, &load_stored_measurement_state);
}
BENCHMARK(BM_LoadStoredMeasurementState)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
