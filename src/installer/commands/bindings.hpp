#pragma once
// The installer's command bodies, bound to the command table by the program's command set.

#include <memory>

#include "dispatch/forward.hpp"
#include "installer/journal/pending_change_settler.hpp"

namespace zuv::installer {

// install_item, repair_install, remove_item and set_install_enabled, each recovering an
// interrupted agent change with `settler`.
void bind_install_commands(dispatch::CommandBindings& bindings,
                           std::shared_ptr<PendingChangeSettler> settler);

} // namespace zuv::installer
