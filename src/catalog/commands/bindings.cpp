/*
 * Registers the catalogue's commands on the dispatch table as small lambdas, which name the shared
 * state they need as parameters and pass the work on to the command functions. Most of the lambdas
 * hold nothing of their own. The ones for overview and query_catalog each own a cache through a
 * captured shared pointer, so that cache lives with the binding and not in CatalogState, and
 * binding the command again starts with a fresh one.
 */
#include "catalog/commands/bindings.hpp"

#include <expected>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog_state.hpp"
#include "catalog/commands/favorites.hpp"
#include "catalog/commands/item_lookup.hpp"
#include "catalog/commands/preferences_command.hpp"
#include "catalog/live/catalog_entry.hpp"
#include "catalog/live/live_catalog.hpp"
#include "catalog/overview/overview_command.hpp"
#include "catalog/query/catalog_query.hpp"
#include "catalog/recipes/resolve_live_item.hpp"
#include "catalog/registry_recipe.hpp"
#include "config/peer_config.hpp"
#include "dispatch/bind.hpp"
#include "storage/folders.hpp"
#include "storage/preferences.hpp"
#include "storage/workspace.hpp"

namespace zuv::catalog {
namespace {

using dispatch::bind;

// The peers a live item page is resolved against.
LivePagePeers live_page_peers(const config::PeerConfig& peers) {
    // The registry and GitHub web addresses go through url_host, while the site and the GitHub API
    // base are handed on as configured.
    return {.site = peers.site,
            .registry_host = url_host(peers.skillsRegistry),
            .github = {.api_base = peers.githubApi, .web_host = url_host(peers.githubWeb)}};
}

} // namespace

void bind_overview(dispatch::CommandBindings& bindings, PendingChangeRecovery recovery,
                   OverviewSideStep side_step) {
    // The catalogue's part of the answer is kept with the binding and computed once.
    bind<"overview">(bindings, [catalog_part = std::make_shared<OverviewCatalogPart>(),
                                recovery = std::move(recovery), side_step = std::move(side_step)](
                                   storage::Folders& folders, CatalogState& catalogs,
                                   storage::WorkspaceSlot& workspace, shell::AppHandle& app) {
        // The default argument is an empty std::function, and calling one throws
        // std::bad_function_call, hence the test. The step runs within this call, so any time it
        // takes is added to the answer.
        if (side_step) {
            side_step(app);
        }
        return overview(OverviewSources{folders.home, folders.dataDir, catalogs.catalog, workspace},
                        *catalog_part, recovery);
    });
}

void bind_catalog_commands(dispatch::CommandBindings& bindings) {
    bind<"get_item">(bindings, [](const std::string& id, CatalogState& catalogs) {
        return find_catalog_entry(catalogs, id);
    });
    bind<"toggle_favorite">(bindings, [](const std::string& id, CatalogState& catalogs,
                                         storage::WorkspaceSlot& workspace) {
        return toggle_favorite(catalogs, workspace, id);
    });
    bind<"add_favorites">(bindings, [](const std::vector<std::string>& ids, CatalogState& catalogs,
                                       storage::WorkspaceSlot& workspace) {
        return add_favorites(catalogs, workspace, ids);
    });
    bind<"save_preferences">(
        bindings, [](const storage::Preferences& preferences, storage::WorkspaceSlot& workspace) {
            return save_preferences(workspace, preferences);
        });

    // The folded catalogue is shared by every call and built on the first local answer.
    bind<"query_catalog">(bindings, [cache = std::make_shared<FoldedCatalogCache>()](
                                        Query query, storage::Folders& folders,
                                        CatalogState& catalogs, config::PeerConfig& peers) {
        // The lambda's captures are const, but the shared pointer still gives write access to the
        // cache behind it. That is how a folded catalogue built by one call is there for the next.
        return query_catalog(folders, catalogs, peers.site, query, *cache);
    });

    // The full item, a live item's recipe read from its page first.
    bind<"resolve_catalog_item">(
        bindings,
        [](const std::string& id, CatalogState& catalogs,
           config::PeerConfig& peers) -> std::expected<Item, std::string> {
            // Both pointers are dereferenced below, so a missing one is answered like an unknown
            // id. This is stricter than get_item, which can still answer from the embedded
            // catalogue when there is no live one.
            if (!catalogs.catalog || !catalogs.liveCatalog) {
                return std::unexpected(std::string(catalog_entry_not_found_text));
            }
            return resolve_catalog_item(*catalogs.liveCatalog, *catalogs.catalog,
                                        live_page_peers(peers), id);
        });
}

} // namespace zuv::catalog
