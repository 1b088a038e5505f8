#pragma once
// One agent's health: detection, its skills folder (present, writable), its MCP configuration,
// a line per enabled install record of the agent and the state of the report skill.

#include <filesystem>
#include <functional>
#include <span>

#include "agents/agent.hpp"
#include "find_skill/health/health_records.hpp"
#include "storage/install_records.hpp"

namespace zuv::find_skill {

// The two checks that reach beyond reading: the write test of a folder and the report skill's
// state (which the reports subsystem decides).
using ReportSkillCheck =
    std::function<ReportSkillState(const agents::Agent& agent, const std::filesystem::path& home)>;

struct HealthChecks {
    std::function<bool(const std::filesystem::path& folder)> probe;
    ReportSkillCheck reportSkill;
};

// Until the reports subsystem checks its skill, every agent reads as without it.
ReportSkillState report_skill_not_checked(const agents::Agent& agent,
                                          const std::filesystem::path& home);

// probe_writable and report_skill_not_checked.
HealthChecks default_health_checks();

// `agent` comes from detection; `installed` is the store's list, of which only the enabled
// records of this agent are looked at, in their order.
AgentHealth check_agent_health(const agents::Agent& agent,
                               std::span<const storage::Installed> installed,
                               const std::filesystem::path& home,
                               const HealthChecks& checks = default_health_checks());

} // namespace zuv::find_skill
