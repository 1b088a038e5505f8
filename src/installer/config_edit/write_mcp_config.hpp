#pragma once
// Every change the application makes to an agent's MCP configuration file: install and enable
// put the record's entry in, remove and disable take it out. The file is copied into the
// backups first, the write goes through the pending-change journal, and the created-files list
// follows a file that the application created.

#include <ctime>
#include <expected>
#include <optional>
#include <string>

#include "agents/agent.hpp"
#include "installer/records/activity_action.hpp"
#include "storage/created/created_files.hpp"
#include "storage/install_records.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer {

inline constexpr std::string_view missing_mcp_key_text = "MCP anahtarı eksik.";
inline constexpr std::string_view missing_mcp_record_text = "MCP kaydı eksik.";

// The record's `path`, `key`, `config` and `createdMap` drive the edit. A failure before the
// journaled write leaves the file and the created-files list as they were (a backup may already
// exist). Another program's change of the file between the read and the write is refused by
// the journal's comparison. `replaces`: for a repair's install, the id of the old record that
// the commit drops. Failpoints "mcp_config.read", "backup.write", "backup.prune" and
// "mcp_config.forget", then the journal's own.
[[nodiscard]] std::expected<void, std::string>
write_mcp_config(storage::Workspace& workspace, storage::CreatedFiles& created,
                 const storage::Installed& record, const agents::Agent& agent,
                 ActivityAction action, std::optional<std::string> replaces = std::nullopt,
                 std::time_t now = std::time(nullptr));

} // namespace zuv::installer
