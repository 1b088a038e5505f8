#pragma once
// What the installer's commands and Find Skill's inspection tell the measurement, each after
// the workspace lock is released and under the reports lock alone (waited for; a poisoned lock
// skips the hook). A hook's failure is dropped: the install or inspection stands.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "installer/commands/install_hooks.hpp"
#include "reports/measurement/state.hpp"
#include "reports/reports_shared.hpp"

namespace zuv::reports {

class ReportsInstallHooks final : public installer::InstallHooks {
public:
    // The shared reports state as setup registers it; `now_ms` and `ids` are the clock and the
    // event ids, empty: the system's.
    explicit ReportsInstallHooks(std::shared_ptr<const ReportsShared> shared,
                                 std::function<std::int64_t()> now_ms = {},
                                 measurement::EventIds ids = {});

    // While sharing is on and the item has a measurement key: its install event.
    void record_app_install(std::string_view item_id, std::string_view agent_id) override;
    // While sharing is on: the inventory step with the install records read afresh.
    void rescan_after_removal() override;
    // Sets the worker's wake-up token; never waits.
    void wake_reports_worker() override;

private:
    std::shared_ptr<const ReportsShared> shared_;
    std::function<std::int64_t()> now_ms_;
    measurement::EventIds ids_;
};

// Find Skill's inspected folder, kept while sharing is on.
void remember_inspected_project(GuardedReports& reports, const std::filesystem::path& folder);

} // namespace zuv::reports
