#pragma once
// The catalogue a favourites-only query is answered from locally: the embedded items that are
// favourites, in catalogue order; then, for each favourite in stored order, its cached live
// item, which takes the place of a listed item of the same id or else goes at the end.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalog/item.hpp"
#include "catalog/query/folded_catalog.hpp"

namespace zuv::catalog {

// The cached live item of an id, or nothing.
using LiveItemLookup = std::function<std::optional<Item>(const std::string& id)>;

class FavoritesCatalog {
public:
    FavoritesCatalog(const FoldedCatalog& catalog, const std::vector<std::string>& favorites,
                     const LiveItemLookup& find_live_item);
    FavoritesCatalog(const FavoritesCatalog&) = delete;
    FavoritesCatalog& operator=(const FavoritesCatalog&) = delete;

    // Every entry is a favourite.
    const std::vector<SearchEntry>& entries() const { return entries_; }

private:
    std::vector<SearchEntry> entries_;
    // The cached live items and their folded texts; deques keep their addresses stable.
    std::deque<Item> live_items_;
    std::deque<FoldedItem> live_folded_;
    PublisherGroups live_groups_; // publishers the catalogue does not know
};

} // namespace zuv::catalog
