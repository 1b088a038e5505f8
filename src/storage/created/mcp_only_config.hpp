#pragma once
// Whether an agent's configuration text holds nothing but an MCP server container, so that a
// file the application created can be put back or removed without losing the user's content.

#include <string_view>

namespace zuv::storage {

// `format` is the agent's configuration format: "opencode" (JSON with comments), "toml", or
// strict JSON for any other. With servers allowed: only MCP servers are in the text. With
// servers not allowed: only an empty MCP container is left. A blank text is always yes; any
// comment is no.
bool config_holds_only_mcp(std::string_view format, std::string_view text, bool servers_allowed);

} // namespace zuv::storage
