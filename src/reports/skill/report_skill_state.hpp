#pragma once
// Where the report skill stands in a skills folder, and for an agent over all the folders it
// reads. Only reads files; runs without the reports lock.

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "agents/agent.hpp"
#include "find_skill/health/health_records.hpp"

namespace zuv::reports {

using find_skill::ReportSkillState;

// missing: nothing named zuv-report in F; current: F/zuv-report/SKILL.md is the rendered text
// (CR LF read as LF); outdated: it holds the marker; foreign: anything else there (also a
// SKILL.md that is not a regular file, such as a FIFO, which is never waited on).
ReportSkillState report_skill_state(const std::filesystem::path& skills_folder,
                                    std::string_view rendered);

struct AgentReportSkill {
    ReportSkillState state = ReportSkillState::missing;
    std::optional<std::filesystem::path> path; // the zuv-report folder; none when missing
};

// Over the agent's folders in order: the first foreign one ends the walk; else the first
// current one, else the first outdated one, else missing.
AgentReportSkill agent_report_skill_state(const agents::Agent& agent,
                                          const std::filesystem::path& home,
                                          std::string_view rendered);

// The state part of agent_report_skill_state, with the text rendered for this home: what agent
// health shows.
ReportSkillState check_report_skill(const agents::Agent& agent, const std::filesystem::path& home);

// Whether any of the folders holds a copy of the program's own, current or outdated.
bool holds_own_report_skill(std::span<const std::filesystem::path> folders,
                            std::string_view rendered);

} // namespace zuv::reports
