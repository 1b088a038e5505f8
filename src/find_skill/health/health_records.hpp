#pragma once
// What the health check answers: one AgentHealth per known agent, with one RecordHealth per
// enabled install record of that agent. Members are written in declaration order.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "json/schema.hpp"

namespace zuv::find_skill {

// The state of the report skill in the folders an agent loads skills from.
enum class ReportSkillState { missing, current, outdated, foreign };

constexpr auto json_schema(json::tag<ReportSkillState>) {
    return json::enumeration<ReportSkillState>("ReportSkillState",
                                               json::choice("missing", ReportSkillState::missing),
                                               json::choice("current", ReportSkillState::current),
                                               json::choice("outdated", ReportSkillState::outdated),
                                               json::choice("foreign", ReportSkillState::foreign));
}

inline constexpr char record_ok[] = "ok";
inline constexpr char record_missing[] = "missing";
inline constexpr char record_unreadable[] = "unreadable";
inline constexpr char record_modified[] = "modified";

struct RecordHealth {
    std::string id; // the install record's id, which repair_install takes
    std::string itemId;
    std::string name;
    std::string type; // "skill" for a skill folder; anything else is an MCP record
    std::string path;
    std::string status; // record_ok, record_missing, record_unreadable or record_modified
    std::optional<std::string> detail{};
    bool repairable = false; // exactly when the status is record_missing

    bool operator==(const RecordHealth&) const = default;
};

constexpr auto json_schema(json::tag<RecordHealth>) {
    using json::optional;
    using json::required;
    return json::record<RecordHealth>(
        "RecordHealth", required("id", &RecordHealth::id),
        required("itemId", &RecordHealth::itemId), required("name", &RecordHealth::name),
        required("type", &RecordHealth::type), required("path", &RecordHealth::path),
        required("status", &RecordHealth::status),
        optional("detail", &RecordHealth::detail).omit_if_absent(),
        required("repairable", &RecordHealth::repairable));
}

inline constexpr char config_ok[] = "ok";
inline constexpr char config_missing[] = "missing";
inline constexpr char config_invalid[] = "invalid";

struct AgentHealth {
    std::string id;
    std::string name;
    bool detected = false;
    std::string evidence;
    std::optional<std::filesystem::path> binary{};
    std::filesystem::path root;
    std::filesystem::path skillsDir;
    bool skillsDirExists = false;
    std::optional<bool> skillsDirWritable{}; // none when no write test was made
    std::uint64_t skillCount = 0;
    std::filesystem::path config;
    std::string configStatus{}; // config_ok, config_missing or config_invalid
    std::optional<std::string> configError{};
    std::uint64_t mcpServers = 0;
    std::vector<RecordHealth> records{};
    ReportSkillState reportSkill = ReportSkillState::missing;
    bool ok = true;

    bool operator==(const AgentHealth&) const = default;
};

// Paths are written as their bytes: callers check that they are UTF-8 first.
constexpr auto json_schema(json::tag<AgentHealth>) {
    using json::optional;
    using json::required;
    return json::record<AgentHealth>(
        "AgentHealth", required("id", &AgentHealth::id), required("name", &AgentHealth::name),
        required("detected", &AgentHealth::detected), required("evidence", &AgentHealth::evidence),
        required("binary", &AgentHealth::binary), required("root", &AgentHealth::root),
        required("skillsDir", &AgentHealth::skillsDir),
        required("skillsDirExists", &AgentHealth::skillsDirExists),
        required("skillsDirWritable", &AgentHealth::skillsDirWritable),
        required("skillCount", &AgentHealth::skillCount), required("config", &AgentHealth::config),
        required("configStatus", &AgentHealth::configStatus),
        optional("configError", &AgentHealth::configError).omit_if_absent(),
        required("mcpServers", &AgentHealth::mcpServers),
        required("records", &AgentHealth::records),
        required("reportSkill", &AgentHealth::reportSkill), required("ok", &AgentHealth::ok));
}

} // namespace zuv::find_skill
