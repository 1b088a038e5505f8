#pragma once
// Removing an install: a skill's folder moved aside and deleted, an MCP server's entry taken
// out of the agent's configuration, each through the journal with a remove entry in the
// history; then the folders the program created for it go once they are empty.

#include <expected>
#include <string>
#include <string_view>

#include "installer/lifecycle/change_services.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer {

// Runs under the workspace lock: recovery; the record (find_install_record) and its agent
// (find_record_agent); a disabled install is first turned on by switch_install_enabled, a
// change of its own with an enable entry, whose failure ends the removal; then
// apply_skill_removal for a skill, write_mcp_config with remove otherwise. After a removal,
// remove_created_dirs from the folder that held the record's path upward; its failure only
// writes "ZUV skills could not tidy agent folders: " and the text to standard error.
// Failpoint "remove.tidy".
[[nodiscard]] std::expected<void, std::string> remove_item_body(storage::Workspace& workspace,
                                                                const ChangeServices& services,
                                                                std::string_view id);

} // namespace zuv::installer
