#pragma once
// The inventory step that the reports worker, switching measurement on, a vote and a removal
// share: while sharing is on, the agents scanned (the home folder and the measurement
// projects) and the scan applied to measurement.json. The caller holds the reports lock.

#include <cstdint>
#include <expected>
#include <functional>
#include <span>
#include <string>

#include "reports/identity.hpp"
#include "reports/measurement/state.hpp"
#include "reports/reports_shared.hpp"
#include "storage/install_records.hpp"

namespace zuv::reports {

// Nothing is read or written while sharing is off. `now_ms` is read after the scan; the
// applier's text on failure.
[[nodiscard]] std::expected<void, std::string>
run_measurement_step(const WorkerContext& worker, const ReportsState& state,
                     std::span<const storage::Installed> installed,
                     const std::function<std::int64_t()>& now_ms = unix_now_ms,
                     const measurement::EventIds& ids = measurement::random_event_ids());

} // namespace zuv::reports
