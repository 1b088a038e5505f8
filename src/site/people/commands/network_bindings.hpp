#pragma once
// The people commands that find people and tie them together (the directory, the search,
// connections, blocks and mutes, reports of a person), bound to the command table.

#include "dispatch/command_bindings.hpp"

namespace zuv::site::people {

void bind_people_network_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::site::people
