// The measurement upload's own cost: 1,000 queued events built into 10 signed batches
// (serialising, HMAC-SHA256, the state saves after each batch, the sealed identity opened once)
// against a transport that answers at once from memory. And, beside it, how long
// get_measurement_status waits while the worker's pass waits on a site that answers after 5 s.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "platform/key_file_store.hpp"
#include "reports/identity.hpp"
#include "reports/ids.hpp"
#include "reports/measurement/state.hpp"
#include "reports/measurement/sync.hpp"
#include "reports/reports_shared.hpp"
#include "reports/reports_state.hpp"
#include "reports/worker.hpp"
#include "support/bench_folder.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/signed_upload_folder.hpp"

namespace {

using namespace zuv;
using namespace zuv::reports;

constexpr std::int64_t now = 1'800'000'000'000;

measurement::MeasurementState thousand_events() {
    measurement::MeasurementState measurement;
    measurement.enabled = true;
    for (int i = 0; i < 1'000; ++i) {
        const std::string key = "k:skill-" + std::to_string(i % 200);
        measurement.queue.push_back(nlohmann::json{
            {"agent", "claude-code"},
            {"at", now - i},
            {"id", "00000000-0000-4000-8000-" + std::to_string(100'000'000'000 + i)},
            {"skills", nlohmann::json::array({{{"id", key}, {"installed_via", "uygulama"}}})},
            {"type", "install"}});
    }
    return measurement;
}

// The same queue as the pass carries it: each event as its text.
measurement::StoredMeasurementState as_stored(const measurement::MeasurementState& generic) {
    measurement::StoredMeasurementState stored;
    stored.enabled = generic.enabled;
    for (const nlohmann::json& event : generic.queue) {
        stored.queue.emplace_back(event);
    }
    return stored;
}

void BM_UploadThousandEvents(benchmark::State& bench) {
    zuv::bench::SignedUploadFolder signed_folder;
    const ReportsState& state = signed_folder.state;
    platform::KeyFileStore& keys = signed_folder.keys;
    if (!signed_folder.seal_identity()) {
        bench.SkipWithError("the identity could not be sealed");
        return;
    }
    const measurement::MeasurementState full = thousand_events();
    zuv::bench::AnswerAtOnce transport;
    for (auto _ : bench) {
        bench.PauseTiming();
        if (!measurement::save_measurement_state(state, full)) {
            bench.SkipWithError("the state could not be saved");
            return;
        }
        transport.requests = 0;
        bench.ResumeTiming();
        auto outcome =
            measurement::sync_measurement(state, transport, "https://site.example", now, keys);
        benchmark::DoNotOptimize(outcome);
        bench.PauseTiming();
        if (!outcome || transport.requests != 10) {
            bench.SkipWithError("the pass did not send 10 batches");
            return;
        }
        bench.ResumeTiming();
    }
    bench.counters["batches"] = 10;
    bench.counters["body_bytes"] =
        static_cast<double>(transport.bytes) / static_cast<double>(bench.iterations());
}
BENCHMARK(BM_UploadThousandEvents)->Unit(benchmark::kMillisecond);

// One of the pass's state saves: measurement.json with the full queue, written atomically and
// synced.
void BM_SaveFullState(benchmark::State& bench) {
    const zuv::bench::BenchFolder folder;
    const ReportsState state = init_reports_state(folder.home(), folder.data());
    const measurement::StoredMeasurementState full = as_stored(thousand_events());
    for (auto _ : bench) {
        if (!measurement::save_measurement_state(state, full)) {
            bench.SkipWithError("the state could not be saved");
            return;
        }
    }
}
BENCHMARK(BM_SaveFullState)->Unit(benchmark::kMillisecond);

// Counts the worker's cycles.
struct Cycles {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t count = 0;
    bool stopping = false;
};

// A command's wait for the reports lock while the worker's pass is in a slow registration.
void BM_StatusWhileThePassWaitsOnTheSite(benchmark::State& bench) {
#ifndef ZUV_TEST_HOOKS
    // Without the test hooks the worker refuses the fake site's plain http and never registers.
    bench.SkipWithError("needs a test build (ZUV_TEST_HOOKS): the fake site speaks plain http");
    return;
#endif
    const zuv::bench::BenchFolder folder;
    std::filesystem::create_directories(folder.home());
    std::filesystem::create_directories(folder.data());
    zuv::testing::FakeSite site;
    auto cycles = std::make_shared<Cycles>();
    app::SetupOptions options{.home = folder.home(), .data_dir = folder.data()};
    options.peers.site = site.origin();
    options.reportsWorker =
        WorkerOptions{.period = std::chrono::hours(1),
                      .nowMs = {},
                      .site = {},
                      .keys = std::make_shared<platform::KeyFileStore>(folder.path() / "config"),
                      .afterCycle = [cycles](WorkerCycle) {
                          std::lock_guard lock(cycles->mutex);
                          ++cycles->count;
                          cycles->changed.notify_all();
                          return !cycles->stopping;
                      }};
    app::HeadlessApp app;
    if (!app.setup(options) || !app.call("report_setup").ok) {
        bench.SkipWithError("setup failed");
        return;
    }
    const auto wait_cycles = [&](std::size_t count) {
        std::unique_lock lock(cycles->mutex);
        cycles->changed.wait(lock, [&] { return cycles->count >= count; });
    };
    wait_cycles(1);
    for (auto _ : bench) {
        std::size_t before = 0;
        {
            std::lock_guard lock(cycles->mutex);
            before = cycles->count;
        }
        const std::size_t asked = site.count_of("/api/olcum/kayit");
        site.force("/api/olcum/kayit",
                   {.status = 503, .body = "{}", .delay = std::chrono::milliseconds(5'000)});
        // Switching on wakes the worker; its pass holds the lock through the slow registration.
        app.call("set_measurement_enabled", {{"enabled", true}});
        while (site.count_of("/api/olcum/kayit") == asked) {
            std::this_thread::yield();
        }
        const auto began = std::chrono::steady_clock::now();
        const shell::Answer status = app.call("get_measurement_status");
        const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - began;
        benchmark::DoNotOptimize(status);
        bench.SetIterationTime(waited.count());
        wait_cycles(before + 1);
        // The next pass may register at once.
        const ReportsState state = init_reports_state(folder.home(), folder.data());
        auto measurement = measurement::load_measurement_state(state);
        measurement.attempt = 0;
        measurement.next_attempt_at = 0;
        (void)measurement::save_measurement_state(state, measurement);
    }
    {
        std::lock_guard lock(cycles->mutex);
        cycles->stopping = true;
    }
    const auto shared = app.shell().states().get<ReportsShared>();
    const std::size_t before = cycles->count;
    shared->wake->signal();
    wait_cycles(before + 1);
}
BENCHMARK(BM_StatusWhileThePassWaitsOnTheSite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

// The part of the pass that is neither the transport nor the state saves: the ten batches
// built and signed from the queue.
void BM_BuildAndSignTenBatches(benchmark::State& bench) {
    const measurement::StoredMeasurementState full = as_stored(thousand_events());
    const std::string secret(64, 'a');
    for (auto _ : bench) {
        measurement::StoredMeasurementState measurement = full;
        for (int batch = 0; batch < 10; ++batch) {
            auto built = measurement::build_event_batch(measurement);
            if (!built) {
                bench.SkipWithError("a batch could not be built");
                return;
            }
            benchmark::DoNotOptimize(hmac_sha256_hex(secret, built->body));
            measurement.queue.erase(measurement.queue.begin(),
                                    measurement.queue.begin() +
                                        static_cast<std::ptrdiff_t>(built->count));
        }
    }
}
BENCHMARK(BM_BuildAndSignTenBatches)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
