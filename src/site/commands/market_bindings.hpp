#pragma once
// The marketplace's commands bound over the dispatcher: bundles, unlocks, credits and the shelf.

#include "dispatch/command_bindings.hpp"

namespace zuv::site::commands {

void bind_market_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::site::commands
