#pragma once
// The self-update commands: `app_update_info` and `app_update_set_auto` on the window thread,
// `app_update_check`, `app_update_download` and `app_update_install` as tasks.

#include "dispatch/command_bindings.hpp"

namespace zuv::app_update {

void bind_app_update_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::app_update
