/*
 * Looks an id up among the live records, then among the embedded items, and returns an item the
 * caller owns. The embedded step uses the id index kept in the live catalogue while it fits the
 * catalogue passed in, and scans the items otherwise.
 */
#include "catalog/live/catalog_entry.hpp"

#include <algorithm>

#include "catalog/catalog.hpp"
#include "catalog/live/live_catalog.hpp"
#include "catalog/live/live_records.hpp"

namespace zuv::catalog {
namespace {

const Item* first_embedded(const LiveCatalog& live, const Catalog& catalog, std::string_view id) {
    const auto& items = catalog.items;
    // Equal counts are taken to mean that the index covers this catalogue, so a miss is final. A
    // hit is still compared with the item at its position, and a mismatch falls through to the
    // scan.
    if (live.embeddedIds.itemCount == items.size()) {
        const auto found = live.embeddedIds.first.find(std::string(id));
        if (found == live.embeddedIds.first.end()) {
            return nullptr;
        }
        if (found->second < items.size() && items[found->second].id == id) {
            return &items[found->second];
        }
    }
    // Another catalogue than the indexed one: the scan itself.
    const auto found = std::ranges::find_if(items, [&](const Item& item) { return item.id == id; });
    return found == items.end() ? nullptr : &*found;
}

} // namespace

std::expected<Item, std::string> find_catalog_entry(const LiveCatalog& live, const Catalog& catalog,
                                                    std::string_view id) {
    if (auto record = find_live_record(live, id)) {
        return std::move(record->item);
    }
    if (const Item* item = first_embedded(live, catalog, id)) {
        return *item;
    }
    return std::unexpected(std::string(catalog_entry_not_found_text));
}

} // namespace zuv::catalog
