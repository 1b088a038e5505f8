#pragma once
// The catalogue's command bodies, bound to the command table by the program's command set.

#include "catalog/overview/pending_change_check.hpp"
#include "dispatch/forward.hpp"

namespace zuv::catalog {

// get_item, toggle_favorite, add_favorites, save_preferences, query_catalog and
// resolve_catalog_item.
void bind_catalog_commands(dispatch::CommandBindings& bindings);

// Binds (or rebinds) overview, running `recovery` on an interrupted agent change; the program
// binds it with the installer's recovery.
void bind_overview(dispatch::CommandBindings& bindings, PendingChangeRecovery recovery);

} // namespace zuv::catalog
