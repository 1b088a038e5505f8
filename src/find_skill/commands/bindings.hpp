#pragma once
// Find Skill's command bodies, bound to the command table by the program's command set.

#include <filesystem>
#include <functional>

#include "dispatch/forward.hpp"
#include "find_skill/health/check_agent_health.hpp"

namespace zuv::shell {
class AppHandle;
}

namespace zuv::find_skill {

// Told the canonical folder of each accepted inspection before it runs; empty: nothing.
using ProjectMemory = std::function<void(shell::AppHandle&, const std::filesystem::path&)>;

// agent_health, find_agents, find_lookup, find_inspect and find_pick_folder. Agent health shows
// the report skill's state as `report_skill` judges it (the reports subsystem's check); the
// inspection tells `remember_project` its folder (the measurement's project list).
void bind_find_skill_commands(dispatch::CommandBindings& bindings,
                              ReportSkillCheck report_skill = report_skill_not_checked,
                              ProjectMemory remember_project = {});

} // namespace zuv::find_skill
