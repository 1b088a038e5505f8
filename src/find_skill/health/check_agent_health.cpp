/*
 * Assembles one agent's health entry from detection results, a write test, the agent's
 * configuration and its enabled install records. check_agent_health runs the steps in order,
 * because the write test needs to know whether the skills folder exists and the final verdict
 * reads the fields filled before it. The configuration is read once, and that result serves both
 * the server count and the record checks.
 */
#include "find_skill/health/check_agent_health.hpp"

#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>

#include "agents/agent_config.hpp"
#include "find_skill/health/config_state.hpp"
#include "find_skill/health/probe_writable.hpp"
#include "find_skill/health/record_health.hpp"

namespace zuv::find_skill {
namespace {

// The error_code form makes a path that cannot be examined count as no folder instead of throwing.
bool is_folder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Where the skills folder would be created: the first existing folder above it.
std::optional<std::filesystem::path> nearest_existing_parent(const std::filesystem::path& folder) {
    std::filesystem::path parent = folder.parent_path();
    while (!parent.empty()) {
        if (is_folder(parent)) {
            return parent;
        }
        std::filesystem::path above = parent.parent_path();
        // A root folder is its own parent, so without this test the loop would never end there.
        // With only /home/u present, /home/u/.x/skills tries /home/u/.x first and then returns
        // /home/u.
        if (above == parent) {
            break;
        }
        parent = std::move(above);
    }
    return std::nullopt;
}

// An existing skills folder is tested even for an undetected agent. When it does not exist, a
// detected agent has its nearest existing parent tested instead, and nothing is created but the
// probe. An empty answer means no test was made, which differs from false.
std::optional<bool> write_test(const agents::Agent& agent, bool skills_exist,
                               const HealthChecks& checks) {
    if (skills_exist) {
        return checks.probe(agent.skills);
    }
    if (!agent.detected) {
        return std::nullopt;
    }
    if (const auto parent = nearest_existing_parent(agent.skills)) {
        return checks.probe(*parent);
    }
    return std::nullopt;
}

void fill_config(AgentHealth& health, const ConfigState& config, const agents::Agent& agent) {
    if (const auto* invalid = std::get_if<ConfigInvalid>(&config)) {
        health.configStatus = config_invalid;
        health.configError = invalid->error;
        return;
    }
    if (std::holds_alternative<ConfigMissing>(config)) {
        health.configStatus = config_missing;
        return;
    }
    health.configStatus = config_ok;
    for (const auto& map :
         agents::collect_mcp_server_maps(std::get<ConfigParsed>(config).config, agent)) {
        // Sizes are summed over the maps, so maps of 2 and 3 entries give 5, and a name present in
        // two maps counts twice.
        health.mcpServers += static_cast<std::uint64_t>(map.size());
    }
}

// An undetected agent is fine whatever its other fields say, leftover records included.
bool overall_ok(const AgentHealth& health) {
    if (!health.detected) {
        return true;
    }
    // An empty optional does not equal false, so a folder that was not tested passes here. A
    // missing configuration passes too; only an invalid one fails.
    if (health.skillsDirWritable == false || health.configStatus == config_invalid) {
        return false;
    }
    for (const RecordHealth& record : health.records) {
        if (record.status != record_ok) {
            return false;
        }
    }
    return true;
}

} // namespace

ReportSkillState report_skill_not_checked(const agents::Agent& /*agent*/,
                                          const std::filesystem::path& /*home*/) {
    return ReportSkillState::missing;
}

HealthChecks default_health_checks() {
    return {.probe = [](const std::filesystem::path& folder) { return probe_writable(folder); },
            .reportSkill = report_skill_not_checked};
}

AgentHealth check_agent_health(const agents::Agent& agent,
                               std::span<const storage::Installed> installed,
                               const std::filesystem::path& home, const HealthChecks& checks) {
    AgentHealth health{
        .id = agent.id,
        .name = agent.name,
        .detected = agent.detected,
        .evidence = agent.evidence,
        .binary = agent.binary,
        .root = agent.root,
        .skillsDir = agent.skills,
        .skillsDirExists = is_folder(agent.skills),
        .skillCount = agent.skillCount,
        .config = agent.config,
    };
    health.skillsDirWritable = write_test(agent, health.skillsDirExists, checks);
    // Kept in a local so that the server count and every MCP record are judged against the same
    // reading of the file.
    const ConfigState config = read_agent_config(agent);
    fill_config(health, config, agent);
    for (const storage::Installed& record : installed) {
        if (record.agentId == agent.id && !record.disabled) {
            health.records.push_back(record_health(record, agent, config, home));
        }
    }
    health.reportSkill = checks.reportSkill(agent, home);
    // Must come last, since it reads the write test, configuration status and records set above.
    // The report skill's state has no part in it.
    health.ok = overall_ok(health);
    return health;
}

} // namespace zuv::find_skill
