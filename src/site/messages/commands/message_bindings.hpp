#pragma once
// The direct-message commands (the boxes, a conversation, sending and replying, the actions,
// undo and reports), bound to the command table.

#include "dispatch/command_bindings.hpp"

namespace zuv::site::messages {

void bind_message_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::site::messages
