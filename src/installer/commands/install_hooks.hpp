#pragma once
// What the install and remove commands tell the agent reports and measurement after a
// successful change, once the workspace lock is released: the measurement of an install, the
// rescan after a removal (each under the reports state's own lock) and the wake-up of the
// reports worker.

#include <memory>
#include <string_view>

namespace zuv::installer {

class InstallHooks {
public:
    virtual ~InstallHooks() = default;
    // Records the install of the item in the agent when measurement sharing is on; a failure
    // is the hook's own business and never fails the install.
    virtual void record_app_install(std::string_view item_id, std::string_view agent_id) = 0;
    // After a removal, when measurement sharing is on: the install records read afresh from
    // state.json and the agents' inventory rescanned with them; failures are ignored.
    virtual void rescan_after_removal() = 0;
    // Lets the reports worker start its next pass at once.
    virtual void wake_reports_worker() = 0;
};

// Until the agent reports and measurement are there: sharing is off, so nothing is recorded
// or rescanned, and there is no worker to wake.
class SharingOffHooks final : public InstallHooks {
public:
    void record_app_install(std::string_view, std::string_view) override {}
    void rescan_after_removal() override {}
    void wake_reports_worker() override {}
};

// The hooks the changing commands run, read at each command: one shared state, which the
// agent reports and measurement replace when they start.
using CurrentInstallHooks = std::shared_ptr<InstallHooks>;

} // namespace zuv::installer
