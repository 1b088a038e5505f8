/*
 * Binds four measurement commands to handlers that work on the reports state they share with a
 * background worker. A handler takes the reports lock, does its work on the locked state and hands
 * back a value or an error text. The three commands that change something go through one helper,
 * which wakes the worker after a success; the status query only reads. Turning measurement on and
 * recording a vote also ingest waiting agent reports and run a measurement step inside the same
 * lock.
 */
#include "reports/measurement/commands/bindings.hpp"

#include <expected>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "catalog/live/live_catalog.hpp"
#include "dispatch/bind.hpp"
#include "reports/identity.hpp"
#include "reports/ids.hpp"
#include "reports/ingest.hpp"
#include "reports/measurement/keys.hpp"
#include "reports/measurement/state.hpp"
#include "reports/measurement_step.hpp"
#include "reports/reports_shared.hpp"

namespace zuv::reports {
namespace {

using dispatch::bind;

// The step with the install records read afresh; both failures are dropped, as the worker's
// next pass tries again.
void run_step_quietly(const WorkerContext& worker, const ReportsState& state) {
    const auto installed = load_installed_records(worker);
    if (installed) {
        (void)run_measurement_step(worker, state, *installed);
    }
}

// The key of a vote: the catalogue item's key, else a report's key, else the text itself.
std::string vote_key(const WorkerContext& worker, const std::string& item_id) {
    // Both lookups need the key index, and the first the live catalogue too; with either pointer
    // null, neither is tried and the vote is filed under the caller's text unchanged.
    if (worker.keyIndex && worker.liveCatalog) {
        if (auto key = measurement::resolve_measurement_key(*worker.keyIndex, *worker.liveCatalog,
                                                            item_id)) {
            return *key;
        }
        if (auto key = resolve_report_item_key(*worker.keyIndex, item_id)) {
            return std::string(*key);
        }
    }
    return item_id;
}

// The job with the reports lock held; after a success, once the lock is released, the worker
// is woken, so that its next cycle finds the lock free.
template <class Job>
std::invoke_result_t<Job&, const ReportsState&> locked_then_wake(ReportsShared& shared, Job&& job) {
    using Result = std::invoke_result_t<Job&, const ReportsState&>;
    // The inner lambda sets how long the lock lasts: `held` is destroyed when it returns, before
    // the signal below. With the signal inside it, the worker could wake while the lock is still
    // taken.
    Result result = [&]() -> Result {
        auto held = lock_reports(*shared.reports);
        if (!held) {
            // Without the lock the job never runs, and the error result also skips the wake.
            return std::unexpected(held.error());
        }
        return job(**held);
    }();
    if (result) {
        shared.wake->signal();
    }
    return result;
}

std::expected<MeasurementStatus, std::string> switch_measurement(bool enabled,
                                                                 ReportsShared& shared) {
    const SkillKeyContext context = reports_context(shared.worker);
    // The job captures `context` and `enabled` by reference, which holds because it runs to its
    // end before this call returns.
    return locked_then_wake(
        shared, [&](const ReportsState& state) -> std::expected<MeasurementStatus, std::string> {
            // What the agents reported while sharing was off is taken in unshared.
            if (enabled && !read_measurement_status(state).enabled) {
                // This must come before the flag is set, while the state still reads as disabled.
                // A failure here leaves the flag as it was. Enabling when already enabled skips
                // the ingest.
                if (auto ingested = ingest_agent_reports(state, context, unix_now_ms());
                    !ingested) {
                    return std::unexpected(ingested.error());
                }
            }
            auto status = measurement::set_measurement_flag(state, enabled);
            if (!status) {
                return std::unexpected(status.error());
            }
            // Switching off runs no step. A failed step does not undo the switch, and the status
            // returned is the one from before the step.
            if (enabled) {
                run_step_quietly(shared.worker, state);
            }
            return *status;
        });
}

std::expected<void, std::string> record_feedback(const std::string& item_id, bool useful,
                                                 const std::optional<std::string>& agent_id,
                                                 ReportsShared& shared) {
    const SkillKeyContext context = reports_context(shared.worker);
    return locked_then_wake(
        shared, [&](const ReportsState& state) -> std::expected<void, std::string> {
            // A failed step does not stop the vote, but a failed ingest does: the command then
            // returns its error with no vote queued.
            run_step_quietly(shared.worker, state);
            if (auto ingested = ingest_agent_reports(state, context, unix_now_ms()); !ingested) {
                return std::unexpected(ingested.error());
            }
            const std::string key = vote_key(shared.worker, item_id);
            return measurement::queue_feedback_event(state, key, agent_id, useful, unix_now_ms());
        });
}

} // namespace

void bind_measurement_commands(dispatch::CommandBindings& bindings) {
    bind<"get_measurement_status">(
        bindings, [](ReportsShared& shared) -> std::expected<MeasurementStatus, std::string> {
            auto held = lock_reports(*shared.reports);
            if (!held) {
                return std::unexpected(held.error());
            }
            return read_measurement_status(**held);
        });
    bind<"set_measurement_enabled">(
        bindings,
        [](bool enabled, ReportsShared& shared) -> std::expected<MeasurementStatus, std::string> {
            return switch_measurement(enabled, shared);
        });
    bind<"measurement_feedback">(bindings,
                                 [](const std::string& itemId, bool useful,
                                    std::optional<std::string> agentId,
                                    ReportsShared& shared) -> std::expected<void, std::string> {
                                     return record_feedback(itemId, useful, agentId, shared);
                                 });
    bind<"measurement_forget">(
        bindings, [](ReportsShared& shared) -> std::expected<MeasurementStatus, std::string> {
            return locked_then_wake(
                shared, [](const ReportsState& state) { return forget_measurement(state); });
        });
}

} // namespace zuv::reports
