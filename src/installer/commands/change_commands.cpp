/*
 * Runs the removal and the on/off switch of an install inside with_workspace and passes each
 * body's result through. Only a successful removal goes on to the hooks.
 */
#include "installer/commands/change_commands.hpp"

#include "installer/lifecycle/remove_item_body.hpp"
#include "installer/lifecycle/set_install_enabled_body.hpp"

namespace zuv::installer {

std::expected<void, std::string> remove_item(const ChangeCommandSources& sources,
                                             std::string_view id) {
    auto removed = storage::with_workspace(sources.workspace, [&](storage::Workspace& workspace) {
        return remove_item_body(workspace, sources.services, id);
    });
    if (!removed) {
        return removed;
    }
    // The workspace lock is released: now the reports state may be locked.
    sources.hooks.rescan_after_removal();
    // The rescan call has returned by now, so a pass that this wake-up starts comes after it.
    sources.hooks.wake_reports_worker();
    return {};
}

std::expected<storage::Installed, std::string>
set_install_enabled(const ChangeCommandSources& sources, std::string_view id, bool enabled) {
    return storage::with_workspace(sources.workspace, [&](storage::Workspace& workspace) {
        return set_install_enabled_body(workspace, sources.services, id, enabled);
    });
}

} // namespace zuv::installer
