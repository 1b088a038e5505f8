#pragma once
// Turning an install off or on at the user's request.

#include <expected>
#include <string>
#include <string_view>

#include "installer/lifecycle/change_services.hpp"
#include "storage/install_records.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer {

// Runs under the workspace lock: recovery; the record (find_install_record); a record already
// in the asked state comes back unchanged, with nothing journaled and no history entry; else
// its agent (find_record_agent) and switch_install_enabled. The record as it now is.
[[nodiscard]] std::expected<storage::Installed, std::string>
set_install_enabled_body(storage::Workspace& workspace, const ChangeServices& services,
                         std::string_view id, bool enabled);

} // namespace zuv::installer
