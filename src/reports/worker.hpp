#pragma once
// The reports worker: the one background thread of the reports. It cycles at once and then
// every 15 seconds (sooner when woken through ReportsShared::wake), trying the reports lock
// without waiting; with the lock it runs a pass:
//
//   measurement on        the install records, the agents' reports taken in, the inventory
//                         step, then the measurement sync
//   a deletion pending    the measurement sync alone (it sends the deletion)
//   neither               nothing beyond reading the measurement status
//
// A busy lock skips the cycle; a poisoned one skips every cycle from then on. Every failure of
// a pass is dropped: the next pass starts again from the files. The sync needs the upload
// client, built once when the thread starts; without one the worker never syncs.

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/user_key_store.hpp"
#include "reports/reports_shared.hpp"
#include "reports/upload/upload_transport.hpp"

namespace zuv::reports {

inline constexpr std::chrono::milliseconds reports_worker_period{15'000};

enum class WorkerCycle {
    pass,     // the lock was taken and the pass ran
    busy,     // someone else held the lock
    poisoned, // the lock is poisoned: no pass, now or later
};

// Where the worker's sync sends: the transport and the site's base URL without a trailing "/".
struct WorkerSite {
    std::unique_ptr<UploadTransport> transport;
    std::string baseUrl;
};

// The upload client for the site setting, or the HTTP library's text.
[[nodiscard]] std::expected<WorkerSite, std::string> build_worker_site(std::string_view setting);

struct WorkerOptions {
    std::chrono::milliseconds period = reports_worker_period;
    std::function<std::int64_t()> nowMs; // empty: the system clock
    // Builds the site once at the thread's start; empty: the upload client for the setting.
    std::function<std::expected<WorkerSite, std::string>()> site;
    std::shared_ptr<platform::UserKeyStore> keys; // empty: the system's key store
    // Told of every cycle; answering false ends the thread (tests only: the program's worker
    // runs for the life of the process).
    std::function<bool(WorkerCycle)> afterCycle;
};

// Starts the detached worker thread; a refused thread ends the process with a message that
// begins "failed to spawn thread". Call once, after the reports state, the report-skill
// set-up thread and the catalogue key index.
void start_reports_worker(std::shared_ptr<const ReportsShared> shared, std::string site_setting,
                          WorkerOptions options = {});

// One cycle's lock attempt and pass. The pass runs with the lock held.
WorkerCycle run_worker_cycle(const ReportsShared& shared, const WorkerSite* site,
                             platform::UserKeyStore& keys,
                             const std::function<std::int64_t()>& now_ms);

} // namespace zuv::reports
