/*
 * Builds the entry list for a favourites-only query in two passes: copies of the catalogue's own
 * entries first, then cached live items laid over them or appended. The entries hold plain
 * pointers into the given FoldedCatalog and into this object's deques, so both must outlive any
 * use of the list.
 */
#include "catalog/query/favorites_catalog.hpp"

#include <string_view>
#include <unordered_map>
#include <utility>

namespace zuv::catalog {

FavoritesCatalog::FavoritesCatalog(const FoldedCatalog& catalog,
                                   const std::vector<std::string>& favorites,
                                   const LiveItemLookup& find_live_item) {
    const std::vector<SearchEntry>& all = catalog.entries();
    const std::vector<std::uint32_t> positions = catalog.positions_of(favorites);
    entries_.reserve(positions.size());
    for (const std::uint32_t position : positions) {
        entries_.push_back(all[position]);
    }
    // Where each id first stands in the list; made when the first cached item is found.
    std::unordered_map<std::string_view, std::size_t> places;
    bool placed = false;
    for (const std::string& id : favorites) {
        std::optional<Item> live = find_live_item(id);
        // A record carrying another id than the one asked for is dropped, as it could replace the
        // wrong entry or list an item that is no favourite.
        if (!live || live->id != id) {
            continue;
        }
        if (!placed) {
            for (std::size_t i = 0; i < entries_.size(); ++i) {
                // emplace keeps the first place of a repeated id, so a live item replaces only
                // that one.
                places.emplace(entries_[i].item->id, i);
            }
            placed = true;
        }
        live_folded_.push_back(fold_item(*live));
        live_items_.push_back(std::move(*live));
        const Item& item = live_items_.back();
        std::optional<std::uint32_t> group = catalog.groups().find(item);
        if (!group) {
            // New publishers are numbered after the catalogue's: with 5 known groups, 0 to 4, the
            // first new one gets 5 and cannot collide.
            group = catalog.groups().size() + live_groups_.number(item);
        }
        const SearchEntry entry{&item, &live_folded_.back(), *group, SearchEntry::unranked,
                                item.stars};
        // A favourite stored twice finds its own place the second time and overwrites it rather
        // than being listed again.
        const auto [place, added] = places.emplace(item.id, entries_.size());
        if (added) {
            entries_.push_back(entry);
        } else {
            entries_[place->second] = entry;
        }
    }
}

} // namespace zuv::catalog
