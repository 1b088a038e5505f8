#pragma once
// The `remove_item` and `set_install_enabled` commands: each body runs under the workspace
// lock; after a removal, with the lock released, the rescan hook of reports and measurement
// and the worker's wake-up. Neither reports progress.

#include <expected>
#include <string>
#include <string_view>

#include "installer/commands/install_hooks.hpp"
#include "installer/lifecycle/change_services.hpp"
#include "storage/install_records.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer {

struct ChangeCommandSources {
    storage::WorkspaceSlot& workspace;
    ChangeServices services;
    InstallHooks& hooks;
};

// remove_item_body's failure is the answer and no hook runs.
[[nodiscard]] std::expected<void, std::string> remove_item(const ChangeCommandSources& sources,
                                                           std::string_view id);

// set_install_enabled_body's record or failure; no hook runs.
[[nodiscard]] std::expected<storage::Installed, std::string>
set_install_enabled(const ChangeCommandSources& sources, std::string_view id, bool enabled);

} // namespace zuv::installer
