#pragma once
// One known coding agent: its folders, its MCP configuration file and that file's dialect.
// The registry fills the folders; detection fills the last four fields.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "json/raw_value.hpp"
#include "json/schema.hpp"

namespace zuv::agents {

// The dialect of an agent's MCP configuration file.
enum class AgentFormat { toml, json, cursor, opencode, antigravity };

constexpr auto json_schema(json::tag<AgentFormat>) {
    return json::enumeration<AgentFormat>("AgentFormat", json::choice("toml", AgentFormat::toml),
                                          json::choice("json", AgentFormat::json),
                                          json::choice("cursor", AgentFormat::cursor),
                                          json::choice("opencode", AgentFormat::opencode),
                                          json::choice("antigravity", AgentFormat::antigravity));
}

struct Agent {
    std::string id;
    std::string name;
    std::string command; // looked up on the PATH by detection
    std::filesystem::path root;
    std::filesystem::path skills; // the folder holding the agent's skill folders
    std::filesystem::path config; // the MCP configuration file
    AgentFormat format = AgentFormat::json;
    bool detected = false;
    std::string evidence;
    std::optional<std::filesystem::path> binary;
    std::uint64_t skillCount = 0;

    bool operator==(const Agent&) const = default;
};

// Written with every member, in declaration order, paths as text and `binary` null when none.
// Agents leave the program through agent_json, which checks the paths first.
constexpr auto json_schema(json::tag<Agent>) {
    using json::required;
    return json::record<Agent>(
        "Agent", required("id", &Agent::id), required("name", &Agent::name),
        required("command", &Agent::command), required("root", &Agent::root),
        required("skills", &Agent::skills), required("config", &Agent::config),
        required("format", &Agent::format), required("detected", &Agent::detected),
        required("evidence", &Agent::evidence), required("binary", &Agent::binary),
        required("skillCount", &Agent::skillCount));
}

// The record's compact JSON text. A path that is not valid UTF-8 fails with "path contains
// invalid UTF-8 characters".
[[nodiscard]] std::expected<json::RawValue, std::string> agent_json(const Agent& agent);

} // namespace zuv::agents
