#pragma once
// The command resolve_catalog_item: {id} → the full item, a live item's recipe read from its
// page first. Bound by the program's command set; included there only, so that the catalogue
// library itself stays free of the dispatcher. The peers are the registered PeerConfig.

#include <expected>
#include <string>

#include <nlohmann/json.hpp>

#include "config/peer_config.hpp"
#include "dispatch/bind.hpp"
#include "app/state/app_state.hpp"
#include "catalog/live/catalog_entry.hpp"
#include "catalog/live/live_catalog.hpp"
#include "catalog/recipes/resolve_live_item.hpp"
#include "catalog/registry_recipe.hpp"

namespace zuv::catalog {

// The peers a live item page is resolved against.
inline LivePagePeers live_page_peers(const config::PeerConfig& peers) {
    return {.site = peers.site,
            .registry_host = url_host(peers.skillsRegistry),
            .github = {.api_base = peers.githubApi, .web_host = url_host(peers.githubWeb)}};
}

inline void bind_resolve_catalog_item(dispatch::CommandBindings& bindings) {
    dispatch::bind<"resolve_catalog_item">(
        bindings,
        [](const std::string& id, app::AppState& state,
           config::PeerConfig& peers) -> std::expected<nlohmann::json, std::string> {
            if (!state.catalog || !state.liveCatalog) {
                return std::unexpected(std::string(catalog_entry_not_found_text));
            }
            auto item = resolve_catalog_item(*state.liveCatalog, *state.catalog,
                                             live_page_peers(peers), id);
            if (!item) {
                return std::unexpected(std::move(item.error()));
            }
            return item_to_value(*item);
        });
}

} // namespace zuv::catalog
