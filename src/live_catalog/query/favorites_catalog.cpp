/*
 * Builds the list of entries for the favourites from two sources. The catalogue pass comes first
 * and fixes the positions; the live pass then replaces an entry in place or appends a new one. A
 * favourite found in neither gets no entry.
 */
#include "live_catalog/query/favorites_catalog.hpp"

#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace zuv::catalog {

FavoritesCatalog::FavoritesCatalog(const FoldedCatalog& catalog,
                                   const std::vector<std::string>& favorites,
                                   const LiveItemLookup& find_live_item) {
    const std::unordered_set<std::string_view> favorite_ids(favorites.begin(), favorites.end());
    // Where each id first stands in the list.
    std::unordered_map<std::string_view, std::size_t> places;
    for (const SearchEntry& entry : catalog.entries()) {
        if (favorite_ids.contains(entry.item->id)) {
            places.emplace(entry.item->id, entries_.size());
            entries_.push_back(entry);
        }
    }
    for (const std::string& id : favorites) {
        std::optional<Item> live = find_live_item(id);
        if (!live) {
            continue;
        }
        // Folding comes before the move, which gives the item's contents away. The entry points at
        // both stored elements, so their addresses must hold while later ones are appended.
        live_folded_.push_back(fold_item(*live));
        live_items_.push_back(std::move(*live));
        const SearchEntry entry{&live_items_.back(), &live_folded_.back()};
        const auto [place, added] = places.emplace(entry.item->id, entries_.size());
        if (added) {
            entries_.push_back(entry);
        } else {
            entries_[place->second] = entry;
        }
    }
}

} // namespace zuv::catalog
