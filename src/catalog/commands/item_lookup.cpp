/*
 * Chooses the lookup by which catalogues are present. With both, the overload that knows live
 * records answers; with the embedded one alone, its items are scanned in order and the first match
 * is copied; without the embedded one no id is found, even if a live catalogue exists.
 */
#include "catalog/commands/item_lookup.hpp"

#include <algorithm>

#include "catalog/catalog.hpp"
#include "catalog/live/catalog_entry.hpp"

namespace zuv::catalog {

std::expected<Item, std::string> find_catalog_entry(const CatalogState& state,
                                                    std::string_view id) {
    if (!state.catalog) {
        return std::unexpected(std::string(catalog_entry_not_found_text));
    }
    if (state.liveCatalog) {
        return find_catalog_entry(*state.liveCatalog, *state.catalog, id);
    }
    const auto& items = state.catalog->items;
    const auto found = std::ranges::find_if(items, [&](const Item& item) { return item.id == id; });
    if (found == items.end()) {
        return std::unexpected(std::string(catalog_entry_not_found_text));
    }
    return *found;
}

} // namespace zuv::catalog
