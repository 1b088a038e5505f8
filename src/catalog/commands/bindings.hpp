#pragma once
// The catalogue's command bodies, bound to the command table by the program's command set.

#include <functional>

#include "catalog/overview/pending_change_check.hpp"
#include "dispatch/forward.hpp"

namespace zuv::shell {
class AppHandle;
}

namespace zuv::catalog {

// get_item, toggle_favorite, add_favorites, save_preferences, query_catalog and
// resolve_catalog_item.
void bind_catalog_commands(dispatch::CommandBindings& bindings);

// A step the overview runs before it loads the workspace and whose outcome it ignores: the
// program's is the report skill's refresh, which must never make the overview wait.
using OverviewSideStep = std::function<void(shell::AppHandle& app)>;

// Binds (or rebinds) overview, running `recovery` on an interrupted agent change; the program
// binds it with the installer's recovery and the report skill's refresh.
void bind_overview(dispatch::CommandBindings& bindings, PendingChangeRecovery recovery,
                   OverviewSideStep side_step = {});

} // namespace zuv::catalog
