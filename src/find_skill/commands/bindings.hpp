#pragma once
// Find Skill's command bodies, bound to the command table by the program's command set.

#include "dispatch/forward.hpp"

namespace zuv::find_skill {

// agent_health, find_agents, find_lookup, find_inspect and find_pick_folder.
void bind_find_skill_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::find_skill
