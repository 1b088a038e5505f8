#pragma once
// Reading an agent's MCP configuration: Codex's TOML, OpenCode's JSONC and plain JSON for the
// others, the maps of MCP servers inside it and one server by name. Reading never changes the
// file; the caller hands in its text.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include <toml++/toml.h>

#include "agents/agent.hpp"

namespace zuv::agents {

// A parsed configuration: a JSON object (JSONC extras are gone once parsed) or a TOML document.
using AgentConfig = std::variant<nlohmann::json, toml::table>;

// Parses by the agent's format. Errors: "TOML: ", "JSONC: " or "JSON: " followed by the reader's
// message, or "The configuration is not an object.". A blank JSON or JSONC text is an empty
// object; strict JSON takes no byte-order mark.
[[nodiscard]] std::expected<AgentConfig, std::string> parse_agent_config(const Agent& agent,
                                                                         std::string_view text);

// The server maps of a configuration, in lookup order: Codex's `mcp_servers` table; OpenCode's
// `mcp.servers` object, then the rest of `mcp`; `mcpServers` for the others. May be empty.
std::vector<nlohmann::json> collect_mcp_server_maps(const AgentConfig& config, const Agent& agent);

// Codex's servers in a reduced form: {"url"} when the table has a text `url`, else {"command",
// "args"} (the text items of `args`) when it has a text `command`, else {}.
nlohmann::json toml_servers_to_json(const toml::table& servers);

// Every member of OpenCode's `mcp` object except the one named exactly "servers".
nlohmann::json mcp_members_except_servers(const nlohmann::json& mcp);

// A copy of the entry named `name` (exactly) in the first map that has it.
std::optional<nlohmann::json> find_mcp_entry(std::vector<nlohmann::json> maps,
                                             std::string_view name);

} // namespace zuv::agents
