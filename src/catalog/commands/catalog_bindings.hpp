#pragma once
// The catalogue's command bodies bound to the command table. Kept in the header so that the
// bindings are compiled with the dispatcher they are bound into.

#include <string>
#include <vector>

#include "storage/preferences.hpp"
#include "dispatch/bind.hpp"
#include "app/state/app_state.hpp"
#include "catalog/commands/favorites.hpp"
#include "catalog/commands/item_lookup.hpp"
#include "catalog/commands/preferences_command.hpp"

namespace zuv::catalog {

inline void bind_catalog_commands(dispatch::CommandBindings& bindings) {
    using dispatch::bind;
    bind<"get_item">(
        bindings, [](const std::string& id, app::AppState& state) { return get_item(state, id); });
    bind<"toggle_favorite">(bindings, [](const std::string& id, app::AppState& state) {
        return toggle_favorite(state, id);
    });
    bind<"add_favorites">(bindings, [](const std::vector<std::string>& ids, app::AppState& state) {
        return add_favorites(state, ids);
    });
    bind<"save_preferences">(bindings,
                             [](const storage::Preferences& preferences, app::AppState& state) {
                                 return save_preferences(state, preferences);
                             });
}

} // namespace zuv::catalog
