#pragma once
// The community commands (the directory and the user's lists, a community's page, membership
// actions, members, the official community, creation, and the groups of command_groups.hpp:
// the chat and reports, the badges, the pictures and visits), bound to the command table.

#include "dispatch/command_bindings.hpp"

namespace zuv::site::communities {

void bind_community_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::site::communities
