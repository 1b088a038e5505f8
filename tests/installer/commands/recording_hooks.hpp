/*
 * Test double for the install hooks: it keeps installs as "item agent" texts and counts rescans
 * and wakes. Installs and rescans also probe the workspace slot, so a test can check afterwards
 * that the lock was free.
 */
#pragma once
// Hooks that note every call and whether the workspace lock was free at the time.

#include <string>
#include <string_view>
#include <vector>

#include "installer/commands/install_hooks.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer::test {

class RecordingHooks final : public InstallHooks {
public:
    explicit RecordingHooks(storage::WorkspaceSlot& slot) : slot_(slot) {}
    void record_app_install(std::string_view item_id, std::string_view agent_id) override {
        recorded.push_back(std::string(item_id) + " " + std::string(agent_id));
        note_lock();
    }
    void rescan_after_removal() override {
        ++rescans;
        note_lock();
    }
    void wake_reports_worker() override { ++wakes; }

    std::vector<std::string> recorded;
    int rescans = 0;
    int wakes = 0;
    bool lock_was_free = true;

private:
    // One failed probe makes the flag false for good, and && then skips later probes. A lock
    // gained here is a temporary, gone when the statement ends.
    void note_lock() { lock_was_free = lock_was_free && slot_.try_lock().has_value(); }

    storage::WorkspaceSlot& slot_;
};

} // namespace zuv::installer::test
