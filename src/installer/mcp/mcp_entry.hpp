#pragma once
// The MCP entry of a catalogue recipe: the object that goes into an agent's configuration for
// one tool server, a local command the agent starts or a remote HTTPS address, in the shape
// that agent's reader expects.
//
//   auto entry = build_mcp_entry(agent, recipe.config); // {"args": ["-y", "pkg"], "command":
//   "npx"}
//
// On Linux the launcher runs as itself: "npx" gives argv "npx", then the recipe's arguments,
// with no command interpreter in between. The safe-argument rule keeps shell metacharacters
// out all the same.

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "agents/agent.hpp"

namespace zuv::installer {

inline constexpr std::string_view invalid_mcp_command_text = "Geçersiz MCP komutu.";
inline constexpr std::string_view missing_mcp_command_text = "MCP komutu eksik.";
inline constexpr std::string_view missing_mcp_address_text = "MCP adresi eksik.";
inline constexpr std::string_view invalid_mcp_address_text = "Geçersiz MCP bağlantısı.";

inline constexpr std::size_t max_mcp_arguments = 16;
inline constexpr std::size_t max_safe_argument_bytes = 200;

// 1 to 200 bytes, each an ASCII letter or digit or one of "+-./:=@_".
bool is_safe_argument(std::string_view text);

// The elements of `array` that are safe argument texts, in order; others are skipped (anything
// but an array gives none).
std::vector<std::string> collect_safe_strings(const nlohmann::json& array);

bool has_brace(std::string_view text);

void append_slices(std::vector<std::string>& to, const std::vector<std::string>& more);

nlohmann::json json_array_from_slices(const std::vector<std::string>& texts);

// `config` is the recipe's `config` (null when it has none). Errors: the four texts above, or
// the URL parser's own text for an address that is no URL.
[[nodiscard]] std::expected<nlohmann::json, std::string>
build_mcp_entry(const agents::Agent& agent, const nlohmann::json& config);

} // namespace zuv::installer
