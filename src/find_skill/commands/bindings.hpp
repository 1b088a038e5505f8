#pragma once
// Find Skill's command bodies, bound to the command table by the program's command set.

#include "dispatch/forward.hpp"
#include "find_skill/health/check_agent_health.hpp"

namespace zuv::find_skill {

// agent_health, find_agents, find_lookup, find_inspect and find_pick_folder. Agent health shows
// the report skill's state as `report_skill` judges it (the reports subsystem's check).
void bind_find_skill_commands(dispatch::CommandBindings& bindings,
                              ReportSkillCheck report_skill = report_skill_not_checked);

} // namespace zuv::find_skill
