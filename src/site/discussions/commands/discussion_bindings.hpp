#pragma once
// The discussion commands: a community's topics and replies, writing topics, comments and
// votes, the user's own lists, and the public topic and comment pages.

#include "dispatch/command_bindings.hpp"

namespace zuv::site::discussions {

void bind_discussion_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::site::discussions
