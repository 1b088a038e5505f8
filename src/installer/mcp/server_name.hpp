#pragma once
// The name under which an item's MCP server is stored in every agent's configuration.

#include <string>
#include <string_view>

namespace zuv::installer {

// "zuv-" and the first 16 lower-case hexadecimal digits of the SHA-256 of the item id's bytes:
// the same name in every agent and on every machine.
std::string mcp_server_name(std::string_view item_id);

} // namespace zuv::installer
