#pragma once
// The source reader's command: `source_read`.

#include "dispatch/command_bindings.hpp"

namespace zuv::source {

void bind_source_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::source
