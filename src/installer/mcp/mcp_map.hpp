#pragma once
// Whether an agent's configuration already holds its MCP server map, so that the install can
// note that it created the map and a later removal may drop it when it is empty again.

#include <string_view>

#include "agents/agent.hpp"

namespace zuv::installer {

// The map key of the format: "mcp_servers" (TOML, in the root table), "mcp" (OpenCode),
// "mcpServers" (the others).
std::string_view mcp_map_key(agents::AgentFormat format);

// False for a blank text; true for a text that does not parse (the install then stops at the
// edit, and nothing claims the map); else whether the root holds the format's map key.
bool config_has_mcp_map(const agents::Agent& agent, std::string_view text);

} // namespace zuv::installer
