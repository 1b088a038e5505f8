/*
 * Runs one inventory pass in a fixed order: check that sharing is on, check that the catalogue is
 * there, load the projects, scan, apply.
 */
#include "reports/measurement_step.hpp"

#include <filesystem>
#include <vector>

#include "catalog/live/live_catalog.hpp"
#include "reports/measurement/inventory.hpp"
#include "reports/measurement/keys.hpp"

namespace zuv::reports {

std::expected<void, std::string> run_measurement_step(const WorkerContext& worker,
                                                      const ReportsState& state,
                                                      std::span<const storage::Installed> installed,
                                                      const std::function<std::int64_t()>& now_ms,
                                                      const measurement::EventIds& ids) {
    if (!read_measurement_status(state).enabled) {
        return {};
    }
    // Tested after the switch, so that with sharing off a missing catalogue is no error. Both
    // pointers are dereferenced for the scan below.
    if (!worker.keyIndex || !worker.liveCatalog) {
        return std::unexpected(std::string("The catalogue is not loaded."));
    }
    const std::vector<std::filesystem::path> projects =
        measurement::load_measurement_projects(state);
    measurement::InventoryScan scan = measurement::scan_agent_inventory(
        worker.home, projects, installed, *worker.keyIndex, *worker.liveCatalog);
    // The scan is moved into the applier, whose result is passed on unchanged as the step's own.
    return measurement::apply_inventory_scan(state, std::move(scan), now_ms(), ids);
}

} // namespace zuv::reports
