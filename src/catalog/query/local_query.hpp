#pragma once
// The local answer to a query: filter, order and page a list of catalogue entries.
//
// Filters compare stored texts exactly (kind, category, author, tag, recipe, favourite) and run
// before the score, which must be above 0 when there are search words. Orders: "name" by
// name bytes; "author" by author then name; "stars" from the highest count down, missing counts
// last, ties by name; any other sort by score with search words, else the Recommended order
// (every publisher's first item, then every publisher's second, ...). All orders are stable.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "catalog/query/folded_catalog.hpp"
#include "catalog/query/query_records.hpp"

namespace zuv::catalog {

// The favourite ids for exact membership tests; the views refer to the given texts.
using FavoriteIds = std::unordered_set<std::string_view>;
FavoriteIds favorite_id_set(const std::vector<std::string>& favorites);

// One entry that passed the filter: its place in the list and its score. Kept small, since a
// query makes one per matching item.
struct Match {
    std::uint32_t position = 0;
    std::uint32_t score = 0; // in the Recommended order (no words), its publisher rank
};

// The filter for one entry; on success `score` holds its score (0 without words).
bool matches_query(const SearchEntry& entry, const Query& query,
                   const std::vector<std::string>& words, const FavoriteIds& favorites,
                   std::uint32_t& score);

// The entries that pass the filter, in list order.
std::vector<Match> filter_catalog_items(std::span<const SearchEntry> entries, const Query& query,
                                        const std::vector<std::string>& words,
                                        const FavoriteIds& favorites);

// Puts the matches of `entries` in result order. Only the first `needed` places are guaranteed
// to be final; the rest are left in an unspecified order (all of them by default).
void order_items(std::span<const SearchEntry> entries, std::vector<Match>& matches,
                 std::string_view sort, const std::vector<std::string>& words,
                 std::size_t needed = std::numeric_limits<std::size_t>::max());

// The local answer: page size 1 for 0 and at most 100; a page beyond the last answers the
// last; only the page's items are copied. `hasMore`, `totalCapped` and `origin` are unset.
CatalogPage query_local_catalog(std::span<const SearchEntry> entries, const Query& query,
                                const FavoriteIds& favorites);

// The local answer over a whole folded catalogue, without a favourites filter: the same answer
// as over its entries, with the items read narrowed by its index.
CatalogPage query_local_catalog(const FoldedCatalog& folded, const Query& query);

} // namespace zuv::catalog
