#include "reports/hooks/measurement_hooks.hpp"

#include <exception>
#include <utility>

#include "catalog/live/live_catalog.hpp"
#include "reports/measurement/keys.hpp"
#include "reports/measurement_step.hpp"

namespace zuv::reports {

ReportsInstallHooks::ReportsInstallHooks(std::shared_ptr<const ReportsShared> shared,
                                         std::function<std::int64_t()> now_ms,
                                         measurement::EventIds ids)
    : shared_(std::move(shared)), now_ms_(now_ms ? std::move(now_ms) : unix_now_ms),
      ids_(ids ? std::move(ids) : measurement::random_event_ids()) {}

void ReportsInstallHooks::record_app_install(std::string_view item_id, std::string_view agent_id) {
    const WorkerContext& worker = shared_->worker;
    if (!shared_->reports || !worker.keyIndex || !worker.liveCatalog) {
        return;
    }
    auto held = shared_->reports->lock();
    if (!held) {
        return;
    }
    const ReportsState& state = **held;
    if (!read_measurement_status(state).enabled) {
        return;
    }
    const auto key =
        measurement::resolve_measurement_key(*worker.keyIndex, *worker.liveCatalog, item_id);
    if (!key) {
        return;
    }
    try {
        (void)measurement::record_app_install(state, *key, agent_id, now_ms_(), ids_);
    } catch (const std::exception&) {
        // Dropped while the lock is still held, so that it stays usable.
    }
}

void ReportsInstallHooks::wake_reports_worker() {
    if (shared_->wake) {
        shared_->wake->signal();
    }
}

void ReportsInstallHooks::rescan_after_removal() {
    if (!shared_->reports) {
        return;
    }
    auto held = shared_->reports->lock();
    if (!held) {
        return;
    }
    const ReportsState& state = **held;
    try {
        if (!read_measurement_status(state).enabled) {
            return;
        }
        const auto installed = load_installed_records(shared_->worker);
        if (installed) {
            (void)run_measurement_step(shared_->worker, state, *installed, now_ms_, ids_);
        }
    } catch (const std::exception&) {
        // Dropped while the lock is still held, so that it stays usable.
    }
}

void remember_inspected_project(GuardedReports& reports, const std::filesystem::path& folder) {
    auto held = reports.lock();
    if (!held) {
        return;
    }
    try {
        (void)measurement::remember_measurement_project(**held, folder);
    } catch (const std::exception&) {
        // Dropped while the lock is still held, so that it stays usable.
    }
}

} // namespace zuv::reports
