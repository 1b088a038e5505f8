#pragma once
// The application's own commands: opening the site, an item's source, a document link or a
// folder in the system's handler; the window's maximize toggle; the diagnostics mode.

#include "dispatch/command_bindings.hpp"

namespace zuv::app {

void bind_application_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::app
