#pragma once
// The program's command bodies: every subsystem's bindings in one set, shared by the desktop
// program and the headless harness.

#include "dispatch/command_bindings.hpp"

namespace zuv::app {

dispatch::CommandBindings program_bindings();

} // namespace zuv::app
