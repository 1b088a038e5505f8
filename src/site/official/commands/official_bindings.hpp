#pragma once
// The official content commands (the news, the picks, the publishers) and the follows, bound to
// the command table.

#include "dispatch/command_bindings.hpp"

namespace zuv::site::official {

void bind_official_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::site::official
