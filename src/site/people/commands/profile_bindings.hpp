#pragma once
// The commands of the own profile and of reading profiles: profile, handle, edit, the plain
// profile pair, pictures, showcase pins and the people settings, bound to the command table.

#include "dispatch/command_bindings.hpp"

namespace zuv::site::people {

void bind_profile_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::site::people
