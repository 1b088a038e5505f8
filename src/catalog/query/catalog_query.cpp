/*
 * Answers one page of a catalogue query, choosing between the site and the data held locally.
 * query_catalog loads a workspace snapshot, wraps the live catalogue if there is one and passes
 * both to run_catalog_query, which picks the route and has local answers stamped with their
 * origin. Local answers search the folded catalogue, or a favourites list built over it for that
 * one call.
 */
#include "catalog/query/catalog_query.hpp"

#include <optional>
#include <utility>

#include "catalog/catalog.hpp"
#include "catalog/live/live_records.hpp"
#include "catalog/query/favorites_catalog.hpp"
#include "catalog/query/local_query.hpp"

namespace zuv::catalog {
namespace {

// Filters the site's page request cannot carry.
bool needs_local_answer(const Query& query) {
    return query.onlyReady || query.favoritesOnly || !query.author.empty() || !query.tag.empty() ||
           query.sort == "author";
}

CatalogPage local_answer(const storage::Workspace& workspace, const Query& query,
                         const LiveCatalog* live, FoldedCatalogCache& cache, const char* origin) {
    CatalogPage page = query_local_catalog(workspace, query, live, cache);
    page.origin = origin;
    return page;
}

} // namespace

CatalogPage query_local_catalog(const storage::Workspace& workspace, const Query& query,
                                const LiveCatalog* live, FoldedCatalogCache& cache) {
    // The shared pointer is held for the whole call because the entries point into the folded
    // catalogue, and another caller may make the cache replace it meanwhile.
    const std::shared_ptr<const FoldedCatalog> folded = cache.get(workspace.catalog);
    if (!query.favoritesOnly) {
        return query_local_catalog(*folded, query);
    }
    // Without a live catalogue the lookup finds nothing, so the favourites list then holds
    // embedded items only.
    const LiveItemLookup find_cached = [live](const std::string& id) -> std::optional<Item> {
        if (live == nullptr) {
            return std::nullopt;
        }
        auto record = find_live_record(*live, id);
        if (!record) {
            return std::nullopt;
        }
        return std::move(record->item);
    };
    const FavoritesCatalog favorites_catalog(*folded, workspace.store.favorites, find_cached);
    // Its entries are all favourites already.
    Query rest = query;
    // The list is already narrowed to favourites and the id set passed below is empty, so the
    // filter must not be asked for again.
    rest.favoritesOnly = false;
    return query_local_catalog(favorites_catalog.entries(), rest, FavoriteIds());
}

CatalogPage run_catalog_query(const storage::Workspace& workspace, const Query& query,
                              const LiveSite* site, FoldedCatalogCache& cache) {
    const LiveCatalog* live = site != nullptr ? &site->live : nullptr;
    // Tested before the site is looked at: a query with a tag is marked "local" even when there is
    // no site to ask.
    if (needs_local_answer(query)) {
        return local_answer(workspace, query, live, cache, "local");
    }
    if (site != nullptr) {
        auto page = query_live_catalog(*site, query, workspace.catalog->items);
        if (page) {
            return std::move(*page);
        }
    }
    // Reached both when no site was given and when the site's page failed; the caller sees
    // "offline" in either case.
    return local_answer(workspace, query, live, cache, "offline");
}

std::expected<CatalogPage, std::string>
query_catalog(const storage::Folders& folders, const CatalogState& state,
              const std::string& site_url, const Query& query, FoldedCatalogCache& cache) {
    auto workspace = storage::load_workspace_snapshot(folders.home, folders.dataDir, state.catalog);
    if (!workspace) {
        return std::unexpected(std::move(workspace.error()));
    }
    if (!state.liveCatalog) {
        return run_catalog_query(*workspace, query, nullptr, cache);
    }
    const LiveSite site{*state.liveCatalog, site_url};
    return run_catalog_query(*workspace, query, &site, cache);
}

} // namespace zuv::catalog
