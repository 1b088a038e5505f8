#pragma once
// The community management commands (the management page, an edit, the deletion, the two
// pictures, the member lists and the member actions, the topic and chat moderation, the
// insights and the moderation log), bound to the command table.

#include "dispatch/command_bindings.hpp"

namespace zuv::site::manage {

void bind_manage_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::site::manage
