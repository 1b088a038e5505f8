#pragma once
// The commands that open and close the site-flow window, bound to the command table.

#include "dispatch/command_bindings.hpp"

namespace zuv::site::flow {

void bind_flow_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::site::flow
