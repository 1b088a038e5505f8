#pragma once
// The account, session and notification commands of the site, bound to the command table.

#include "dispatch/command_bindings.hpp"

namespace zuv::site::commands {

void bind_account_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::site::commands
