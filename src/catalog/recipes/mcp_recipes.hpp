#pragma once
// MCP server recipes derived from a live item page's data block: the HTTP address that the
// "antigravity" and "codex" commands agree on, or the "npx"/"uvx" command line of "claude".

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zuv::catalog {

// {"kind":"mcp","config":{"type":"http","url":...}} when "codex mcp add {name} --url {url}"
// names the "antigravity" URL, the name is a prefix of the slug, and the URL is a public https
// address on the default port (no IP address, no local names), written in its standard form.
std::optional<nlohmann::json> mcp_http_recipe_from_page(const nlohmann::json& block,
                                                        std::string_view slug);

// {"kind":"mcp","config":{"type":"stdio","command":...,"args":[...]}} from the words after the
// first " -- " of the "claude" command: "npx" or "uvx" and 1 to 16 plain arguments.
std::optional<nlohmann::json> mcp_stdio_recipe_from_page(const nlohmann::json& block);

} // namespace zuv::catalog
