/*
 * Builds the status shown to the user and changes two fields of the shared update record. Both
 * setters keep the record's lock from the change through the save, so their writes to the file
 * cannot overlap. The status works on a copy instead.
 */
#include "app_update/update_status.hpp"

#include <chrono>

#include "app_update/saved_download.hpp"

namespace zuv::app_update {

std::uint64_t now_in_milliseconds() {
    const auto since_epoch = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // A negative count cast to unsigned would wrap to a huge time, hence the 0.
    return since_epoch.count() < 0 ? 0 : static_cast<std::uint64_t>(since_epoch.count());
}

UpdateStatus build_update_status(AppUpdateState& state) {
    // Being a copy, it can have its attempts moved out below, and the lock is not held while the
    // saved download is loaded. A poisoned lock yields the defaults: automatic install on, no
    // attempts.
    Record record = snapshot_update_record(state);
    UpdateStatus status{.supported = state.supported(),
                        .reason = state.reason,
                        .current = state.running.text(),
                        .autoInstall = record.autoInstall,
                        .lastChecked = record.lastChecked,
                        .attempts = std::move(record.attempts),
                        .justUpdated = state.justUpdated};
    if (state.supported()) {
        if (auto pending = load_pending_update(state.updatesDir(), state.running)) {
            status.ready = Release{.version = std::move(pending->version),
                                   .notes = std::move(pending->notes),
                                   .date = std::move(pending->date)};
        }
    }
    return status;
}

std::expected<bool, std::string> set_auto_update(AppUpdateState& state, bool enabled) {
    auto held = state.record.lock();
    if (!held) {
        return std::unexpected(record_unavailable_text);
    }
    Record& record = **held;
    record.autoInstall = enabled;
    if (auto saved = save_update_record(state.dataDir / update_record_name, record); !saved) {
        return std::unexpected(std::move(saved.error()));
    }
    return record.autoInstall;
}

std::expected<Record, std::string> mark_update_checked(AppUpdateState& state) {
    auto held = state.record.lock();
    if (!held) {
        return std::unexpected(record_unavailable_text);
    }
    Record& record = **held;
    // Set before the save, so when saving fails the new time stays in memory although the caller
    // gets an error.
    record.lastChecked = now_in_milliseconds();
    if (auto saved = save_update_record(state.dataDir / update_record_name, record); !saved) {
        return std::unexpected(std::move(saved.error()));
    }
    // The returned copy is made before the lock is released, so it matches what was just saved.
    return record;
}

} // namespace zuv::app_update
