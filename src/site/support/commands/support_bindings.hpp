#pragma once
// The support desk's commands (the desk, a ticket's thread, a new ticket, a reply, closing and
// allowing public sharing), the skill update lists and announcements, and the benchmark
// summary, bound to the command table.

#include "dispatch/command_bindings.hpp"

namespace zuv::site::support {

void bind_support_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::site::support
