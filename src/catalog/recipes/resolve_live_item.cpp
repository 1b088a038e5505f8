/*
 * Completes a live item with the recipe from its page and stores the finished record, so that a
 * later lookup that finds it can return without reading the page. Live records are searched before
 * the catalogue entries.
 */
#include "catalog/recipes/resolve_live_item.hpp"

#include <utility>

#include "catalog/live/catalog_entry.hpp"
#include "catalog/live/live_fetch.hpp"
#include "catalog/live/live_records.hpp"

namespace zuv::catalog {

std::expected<Item, std::string> resolve_live_item(LiveCatalog& live, LiveRecord record,
                                                   const LivePagePeers& peers) {
    if (record.item.install) {
        return std::move(record.item);
    }
    const PageReader read_page = [&live](const std::string& url, std::string_view accept) {
        return fetch_live_resource(live, url, accept);
    };
    // This call moves the item out of the record, so record.item must be filled again from the
    // result before the record is remembered. It is copied there because the result is also
    // returned.
    auto item = derive_live_recipe(std::move(record.item), record.slug, read_page, peers);
    if (!item) {
        return std::unexpected(std::move(item.error()));
    }
    record.item = *item;
    remember_live_record(live, std::move(record));
    return item;
}

std::expected<Item, std::string> resolve_catalog_item(LiveCatalog& live, const Catalog& catalog,
                                                      const LivePagePeers& peers,
                                                      std::string_view id) {
    if (auto record = find_live_record(live, id)) {
        return resolve_live_item(live, std::move(*record), peers);
    }
    return find_catalog_entry(live, catalog, id);
}

} // namespace zuv::catalog
