#pragma once
// One known coding agent: its folders, its MCP configuration file and that file's dialect.
// The registry fills the folders; detection fills the last four fields.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace zuv::agents {

struct Agent {
    std::string id;
    std::string name;
    std::string command; // looked up on the PATH by detection
    std::filesystem::path root;
    std::filesystem::path skills; // the folder holding the agent's skill folders
    std::filesystem::path config; // the MCP configuration file
    std::string format;           // "toml", "json", "cursor", "opencode" or "antigravity"
    bool detected = false;
    std::string evidence;
    std::optional<std::filesystem::path> binary;
    std::uint64_t skillCount = 0;

    bool operator==(const Agent&) const = default;
};

// The record's JSON object (members named as the fields), paths as text. A path that is not valid
// UTF-8 fails with "path contains invalid UTF-8 characters".
std::expected<nlohmann::json, std::string> agent_json(const Agent& agent);

} // namespace zuv::agents
