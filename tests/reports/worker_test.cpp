// The reports worker's cycles on a short period: a held lock skips a cycle, wake-ups during a
// pass make one extra cycle, a poisoned lock stops the passes for good, measurement off leaves
// the inbox unread, and a pending deletion runs the sync alone.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/live/live_catalog.hpp"
#include "identity/scripted_transport.hpp"
#include "platform/key_file_store.hpp"
#include "reports/identity.hpp"
#include "reports/measurement/keys.hpp"
#include "reports/measurement/state.hpp"
#include "reports/reports_folder.hpp"
#include "reports/worker.hpp"
#include "support/agent_environment.hpp"
#include "support/catalog_items.hpp"
#include "support/file_text.hpp"

namespace zuv::reports::worker_test {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Every cycle the worker reported, and whether a wake-up was still kept after it.
class CycleLog {
public:
    // Serves as the worker's afterCycle hook, so its return value tells the worker whether to go
    // on: true until stop() has set the flag, false for a cycle reported after that. The cycle is
    // stored either way, so a caller waiting for the last one still sees it.
    bool record(WorkerCycle cycle, bool wake_pending) {
        std::lock_guard lock(mutex_);
        cycles_.push_back(cycle);
        // Pushed under the same lock as the cycle, so index i in both vectors speaks of the same
        // cycle.
        pending_after_.push_back(wake_pending);
        changed_.notify_all();
        return !stopping_;
    }
    // Waits until at least `count` cycles were reported; all of them.
    std::vector<WorkerCycle> wait_for(std::size_t count) {
        std::unique_lock lock(mutex_);
        // The count is checked under the mutex, so cycles reported before this call count too.
        // There is no time limit: ask only for a number of cycles that the period or the wake-ups
        // will bring.
        changed_.wait(lock, [&] { return cycles_.size() >= count; });
        return cycles_;
    }
    std::vector<bool> pending_after() {
        std::lock_guard lock(mutex_);
        return pending_after_;
    }
    std::size_t size() {
        std::lock_guard lock(mutex_);
        return cycles_.size();
    }
    // The next cycle ends the thread; answers how many cycles there were before.
    std::size_t stop() {
        // The flag is set and the count read under one lock. A cycle is therefore either in the
        // count and was told to go on, or comes later and is told to end.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        return cycles_.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<WorkerCycle> cycles_;
    std::vector<bool> pending_after_;
    bool stopping_ = false;
};

// A transport whose first request waits until the test lets it answer.
class GateTransport final : public UploadTransport {
public:
    std::expected<UploadResponse, std::string>
    post_upload_request(std::string_view, std::string_view, const UploadHeaders&) override {
        std::unique_lock lock(mutex_);
        // Announced before the wait below, so wait_entered() returns while the request is still
        // held here.
        entered_ = true;
        changed_.notify_all();
        // Waiting releases the mutex, which lets open() take it. Nothing sets open_ back to false,
        // so later requests pass straight through.
        changed_.wait(lock, [&] { return open_; });
        return UploadResponse{.status = 503, .retryAfter = std::nullopt, .body = "{}"};
    }
    void wait_entered() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool open_ = false;
};

// Forwards to a transport the test keeps.
class Forwarding final : public UploadTransport {
public:
    // WorkerSite takes its transport as a unique_ptr, while a test needs to keep its own hold on
    // the same object. This wrapper can be given away and still shares the transport behind it.
    explicit Forwarding(std::shared_ptr<UploadTransport> to) : to_(std::move(to)) {}
    std::expected<UploadResponse, std::string>
    post_upload_request(std::string_view url, std::string_view body,
                        const UploadHeaders& headers) override {
        return to_->post_upload_request(url, body, headers);
    }

private:
    std::shared_ptr<UploadTransport> to_;
};

// Builds the state the worker shares with its callers, but leaves the launch to start(). The first
// cycle needs no wake-up, so a test prepares its measurement state and inbox before calling
// start().
class Worker : public test::ReportsFolderTest {
protected:
    void SetUp() override {
        const auto catalogue = testing::test_catalog(json::array({{{"id", "docs"}}}));
        auto live = catalog::new_live_catalog(data.path(), *catalogue);
        // A failure here skips the test body but not TearDown, which then finds `started` false
        // and leaves the empty `shared` alone.
        ASSERT_TRUE(live) << live.error();
        shared = std::make_shared<ReportsShared>(ReportsShared{
            .reports = std::make_shared<GuardedReports>(state),
            .worker = {.home = home.path(),
                       .dataDir = data.path(),
                       .catalog = catalogue,
                       .liveCatalog = *live,
                       .keyIndex = std::make_shared<const measurement::CatalogueKeyIndex>(
                           measurement::build_catalogue_key_index(catalogue->items,
                                                                  "zuvskills.example"))}});
    }
    void TearDown() override {
        if (started) {
            // The next cycle ends the thread; wait for it so nothing touches the folders after.
            const std::size_t before = log->stop();
            // stop() only sets a flag. With a period of an hour the parked worker would not report
            // again in time, so it is woken to collect its answer.
            shared->wake->signal();
            // With two cycles reported before the stop, this waits for the third, the one that was
            // told to end.
            log->wait_for(before + 1);
        }
    }

    void start(std::chrono::milliseconds period,
               std::shared_ptr<UploadTransport> transport = nullptr) {
        // The clock is fixed, so passes in one test see the same time however long the test takes.
        // The hook holds its own share of the log and notes whether a wake-up is pending at the
        // moment the cycle is reported.
        WorkerOptions options{
            .period = period,
            .nowMs = [] { return std::int64_t{1'800'000'000'000}; },
            .site = [transport]() -> std::expected<WorkerSite, std::string> {
                // A test that names no transport gets the failure path: the worker is told there
                // is no client.
                if (!transport) {
                    return std::unexpected(std::string("no client"));
                }
                return WorkerSite{.transport = std::make_unique<Forwarding>(transport),
                                  .baseUrl = "https://site.example"};
            },
            .keys = keys,
            .afterCycle = [log = log, wake = shared->wake](
                              WorkerCycle cycle) { return log->record(cycle, wake->pending()); },
        };
        // Set before the launch and not by the tests, so TearDown ends the thread even when a test
        // stops early at a failed assertion.
        started = true;
        start_reports_worker(shared, "", std::move(options));
    }
    void measurement_on(bool on) const {
        // Starts from a default state and sets one field, so the other fields are handed to the
        // save at their defaults.
        measurement::MeasurementState measurement;
        measurement.enabled = on;
        ASSERT_TRUE(measurement::save_measurement_state(state, measurement));
    }
    void report_line() const {
        // The newline is a literal of its own because a raw string would keep the backslash and
        // the n as two characters.
        testing::write_file(reports_inbox_dir(home.path()) / "codex-1.jsonl",
                            R"({"agent":"codex","outcome":"completed"})"
                            "\n");
    }
    // The tests take the presence of this state file as the sign that a pass has read the inbox.
    bool inbox_read() const { return read_if(inbox_state_file).has_value(); }

    testing::DefaultAgentEnvironment environment;
    testing::TempDir config;
    // Uses config in its initialiser, so it must stay declared after it: members are initialised
    // in declaration order.
    std::shared_ptr<platform::KeyFileStore> keys =
        std::make_shared<platform::KeyFileStore>(config.path());
    std::shared_ptr<ReportsShared> shared;
    std::shared_ptr<CycleLog> log = std::make_shared<CycleLog>();
    bool started = false;
    static constexpr std::string_view inbox_state_file = "inbox.json";
};

// With a period far longer than a test, every cycle after the first comes from a wake-up.
constexpr auto never = std::chrono::milliseconds(std::chrono::hours(1));

TEST_F(Worker, AHeldLockSkipsTheCycleAndTheNextOneRuns) {
    measurement_on(true);
    report_line();
    {
        auto held = shared->reports->lock();
        ASSERT_TRUE(held);
        start(never);
        // Waiting inside the block keeps the lock held until the cycle is reported. The block then
        // ends before the wake-up, so the second cycle finds the lock free.
        EXPECT_EQ(log->wait_for(1)[0], WorkerCycle::busy);
        EXPECT_FALSE(inbox_read());
    }
    shared->wake->signal();
    EXPECT_EQ(log->wait_for(2)[1], WorkerCycle::pass);
    EXPECT_TRUE(inbox_read());
}

TEST_F(Worker, TwoWakesDuringAPassMakeExactlyOneExtraCycle) {
    measurement_on(true);
    auto gate = std::make_shared<GateTransport>();
    start(never, gate);
    // Makes sure both signals arrive while the pass is held in its request. Sent earlier, they
    // could come before the pass had begun.
    gate->wait_entered(); // the first pass is registering
    shared->wake->signal();
    shared->wake->signal();
    gate->open();
    const auto cycles = log->wait_for(2);
    EXPECT_EQ(cycles[0], WorkerCycle::pass);
    EXPECT_EQ(cycles[1], WorkerCycle::pass);
    // The two signals were taken as one: after the extra cycle nothing is left to wake it.
    EXPECT_EQ(log->pending_after().at(1), false);
    // Two passes, one counted attempt: the 503 answer counted once and the extra pass added no
    // second one.
    EXPECT_EQ(measurement::load_measurement_state(state).attempt, 1U);
}

TEST_F(Worker, APoisonedLockMeansNoPassEver) {
    measurement_on(true);
    report_line();
    try {
        auto held = shared->reports->lock();
        // Thrown while `held` is alive, so the guard is destroyed by unwinding; that is what
        // poisons the lock.
        throw std::runtime_error("a holder failed");
    } catch (const std::runtime_error&) {
    }
    ASSERT_TRUE(shared->reports->poisoned());
    // The short period brings three cycles without a wake-up, which shows that the state lasts
    // beyond the first.
    start(50ms);
    const auto cycles = log->wait_for(3);
    for (const WorkerCycle cycle : cycles) {
        EXPECT_EQ(cycle, WorkerCycle::poisoned);
    }
    EXPECT_FALSE(inbox_read());
}

TEST_F(Worker, MeasurementOffLeavesTheInboxUnreadUntilSwitchedOn) {
    measurement_on(false);
    report_line();
    start(never);
    shared->wake->signal();
    const auto cycles = log->wait_for(2);
    EXPECT_EQ(cycles, (std::vector<WorkerCycle>{WorkerCycle::pass, WorkerCycle::pass}));
    // A cycle with measurement off is still reported as a pass, so only the missing state file
    // tells the difference.
    EXPECT_FALSE(inbox_read());
    measurement_on(true); // the worker is parked: no cycle runs until the next wake-up
    shared->wake->signal();
    log->wait_for(3);
    EXPECT_TRUE(inbox_read());
}

TEST_F(Worker, WithoutAnUploadClientTheInboxIsStillReadButNothingSent) {
    measurement_on(true);
    report_line();
    start(never);
    EXPECT_EQ(log->wait_for(1)[0], WorkerCycle::pass);
    EXPECT_TRUE(inbox_read());
    // Without a client no attempt is counted, unlike the 503 case above, where the request went
    // out.
    EXPECT_EQ(measurement::load_measurement_state(state).attempt, 0U);
    EXPECT_FALSE(read_measurement_status(state).registered);
}

TEST_F(Worker, APendingDeletionRunsTheSyncAlone) {
    ASSERT_TRUE(save_install_identity(
        state, {.install = "0123456789abcdef0123456789abcdef", .secret = std::string(64, 'a')},
        *keys));
    // Forgetting a saved identity is what leaves the deletion pending, so the identity has to be
    // stored first.
    ASSERT_TRUE(forget_measurement(state, 1));
    report_line();
    auto transport = std::make_shared<ScriptedTransport>();
    transport->answer({.status = 200, .retryAfter = std::nullopt, .body = R"({"ok":true})"});
    start(never, transport);
    // Once this cycle is reported the worker is parked for an hour, so the transport and the
    // folder can be read without racing it.
    log->wait_for(1);
    // Must hold before the first element is read below.
    ASSERT_EQ(transport->sent.size(), 1U);
    EXPECT_EQ(transport->sent[0].url, "https://site.example/api/olcum/sil");
    EXPECT_EQ(read_measurement_status(state), MeasurementStatus{});
    EXPECT_FALSE(inbox_read());
}

} // namespace
} // namespace zuv::reports::worker_test
