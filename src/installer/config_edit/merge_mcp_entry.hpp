#pragma once
// Putting one MCP server into an agent's configuration text or taking it out, with every other
// byte of the text kept. Pure: it reads and writes no file.
//
//   auto text = merge_mcp_entry(old_text, agent, "zuv-0123456789abcdef", entry,
//                               /*take_out=*/false, /*created_map=*/record.createdMap);

#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "agents/agent.hpp"

namespace zuv::installer {

inline constexpr std::string_view toml_unreadable_prefix = "TOML ayarı okunamadı: ";
inline constexpr std::string_view json_unreadable_prefix = "JSON ayarı okunamadı: ";
inline constexpr std::string_view invalid_toml_servers_text = "MCP tablosu geçersiz.";
inline constexpr std::string_view server_exists_text = "Aynı isimde MCP zaten var.";
inline constexpr std::string_view server_missing_text = "MCP ayarı bulunamadı.";
inline constexpr std::string_view server_not_table_text = "MCP ayarı değişmiş.";
inline constexpr std::string_view server_edited_text =
    "MCP ayarı değiştirilmiş. Otomatik kaldırma durduruldu.";
inline constexpr std::string_view invalid_opencode_config_text = "Invalid OpenCode config object.";
inline constexpr std::string_view invalid_opencode_mcp_text = "Invalid OpenCode MCP config.";
inline constexpr std::string_view invalid_opencode_servers_text =
    "Invalid OpenCode MCP server map.";
inline constexpr std::string_view json_root_not_object_text = "Yapılandırma nesne olmalı.";
inline constexpr std::string_view invalid_json_servers_text = "MCP yapılandırması geçersiz.";

// Put (`take_out` false): `entry` goes in under `name`; a name already there is refused. Take
// out: the value under `name` must still be `entry` as it was written, else nothing changes.
// With `created_map`, a map that the take-out leaves empty goes too.
//
// OpenCode: a new server goes into `mcp` itself with `enabled: true`, which every OpenCode
// version reads, unless `mcp` already has a `servers` member; then into that, without
// `enabled`.
[[nodiscard]] std::expected<std::string, std::string>
merge_mcp_entry(std::string_view text, const agents::Agent& agent, std::string_view name,
                const nlohmann::json& entry, bool take_out, bool created_map);

} // namespace zuv::installer
