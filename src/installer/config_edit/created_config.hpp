#pragma once
// What a removal does with a configuration file that the application created.

#include <optional>
#include <string_view>

#include "agents/agent.hpp"
#include "storage/created/created_files.hpp"

namespace zuv::installer {

// The format's name as the created-files checks read it: "toml", "opencode" or "json".
std::string_view created_check_format(agents::AgentFormat format);

// `created` back when `new_text` holds nothing but an empty MCP server map (or nothing at
// all): the file may then return to what it was before the application created it.
std::optional<storage::CreatedFile>
created_file_to_restore(const std::optional<storage::CreatedFile>& created,
                        const agents::Agent& agent, std::string_view new_text);

} // namespace zuv::installer
