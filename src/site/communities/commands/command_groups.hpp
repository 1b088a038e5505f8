#pragma once
// The groups of community commands that bind_community_commands binds besides its own: the
// chat with its reports, the badges, and the pictures and visits of a community page.

#include "dispatch/command_bindings.hpp"

namespace zuv::site::communities {

void bind_chat_commands(dispatch::CommandBindings& bindings);
void bind_badge_commands(dispatch::CommandBindings& bindings);
void bind_page_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::site::communities
