/*
 * Answers a catalogue query from memory: entries are filtered into matches, the matches ordered,
 * and one page of items copied out. A match holds a position in the entries and a score, so the
 * position also serves as the tie-break and only the asked page's items are copied. Ordering stops
 * at the end of that page; what lies behind it in the match vector must not be read. One
 * query_local_catalog overload filters every entry, the other takes candidates from an index when
 * it can and puts them through the same filter.
 */
#include "catalog/query/local_query.hpp"

#include <algorithm>
#include <utility>

#include "catalog/query/search_text.hpp"

namespace zuv::catalog {
namespace {

constexpr std::uint64_t largest_page_size = 100;

bool has_tag(const Item& item, std::string_view tag) {
    return std::find(item.tags.begin(), item.tags.end(), tag) != item.tags.end();
}

// Sorts so that the first `needed` places hold the smallest matches by `less`, in order.
// `less` must be a strict total order (ties broken by position), so the result equals a
// stable sort.
template <class Less>
void sort_prefix(std::vector<Match>& matches, std::size_t needed, Less less) {
    // Also keeps `middle` below within the vector when more places are asked for than there are
    // matches.
    if (needed >= matches.size()) {
        std::sort(matches.begin(), matches.end(), less);
        return;
    }
    const auto middle = matches.begin() + static_cast<std::ptrdiff_t>(needed);
    std::partial_sort(matches.begin(), middle, matches.end(), less);
}

// The Recommended order: the rank of an entry is the number of earlier entries of its
// publisher group; ranks ascending, list order within a rank. Without search words the
// matches' scores are unused, so they hold the ranks here.
void recommended_order(std::span<const SearchEntry> entries, std::vector<Match>& matches,
                       std::size_t needed) {
    // The highest group number among the matches sizes the table, so group numbers can index it
    // directly. With no matches it stays empty and is never indexed.
    std::uint32_t groups = 0;
    for (const Match& match : matches) {
        groups = std::max(groups, entries[match.position].group + 1);
    }
    std::vector<std::uint32_t> seen(groups, 0);
    std::uint32_t deepest = 0;
    for (Match& match : matches) {
        // The matches must arrive in list order for this to be the rank. Groups A A B A C get
        // ranks 0 1 0 2 0, so the positions come out as 0 2 4 1 3: each publisher's first entry
        // precedes anyone's second.
        match.score = seen[entries[match.position].group]++;
        deepest = std::max(deepest, match.score);
    }
    // A counting sort by rank keeps list order within each rank; only the first `needed`
    // places are written.
    std::vector<std::size_t> starts(static_cast<std::size_t>(deepest) + 2, 0);
    for (const Match& match : matches) {
        // Counted one slot up, so that the running sum below turns starts[r] into the number of
        // matches with a lower rank. Ranks 0 1 0 2 0 count as 0 3 1 1 and sum to 0 3 4 5: rank 1
        // begins at place 3, rank 2 at place 4.
        ++starts[match.score + 1];
    }
    for (std::size_t r = 1; r < starts.size(); ++r) {
        starts[r] += starts[r - 1];
    }
    needed = std::min(needed, matches.size());
    std::vector<Match> ordered(needed);
    for (const Match& match : matches) {
        const std::size_t place = starts[match.score]++;
        if (place < needed) {
            ordered[place] = match;
        }
    }
    // The places from `needed` on keep their old contents, so the vector may now hold some matches
    // twice and lack others. Only the first `needed` may be used.
    std::copy(ordered.begin(), ordered.end(), matches.begin());
}

} // namespace

// Runs the plain comparisons before the text scoring, so an entry that fails a filter is never
// scored. `score` is written only once all filters pass: 0 without words, otherwise the score,
// which must be above 0 to match.
bool matches_query(const SearchEntry& entry, const Query& query,
                   const std::vector<std::string>& words, const FavoriteIds& favorites,
                   std::uint32_t& score) {
    const Item& item = *entry.item;
    // Only an empty kind or "all" leaves this filter out; an unknown kind is compared like any
    // other and normally matches nothing.
    if (!query.kind.empty() && query.kind != "all" && query.kind != item.type) {
        return false;
    }
    if (!query.category.empty() && query.category != item.category) {
        return false;
    }
    if (!query.author.empty() && query.author != item.author) {
        return false;
    }
    if (!query.tag.empty() && !has_tag(item, query.tag)) {
        return false;
    }
    // An install that is present but holds null does not count as ready.
    if (query.onlyReady && (!item.install || item.install.holds_null())) {
        return false;
    }
    if (query.favoritesOnly && !favorites.contains(item.id)) {
        return false;
    }
    score = 0;
    if (words.empty()) {
        return true;
    }
    score = score_folded(*entry.folded, words);
    return score > 0;
}

std::vector<Match> filter_catalog_items(std::span<const SearchEntry> entries, const Query& query,
                                        const std::vector<std::string>& words,
                                        const FavoriteIds& favorites) {
    std::vector<Match> matches;
    matches.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::uint32_t score = 0;
        if (matches_query(entries[i], query, words, favorites, score)) {
            // Going through the entries in order leaves the positions ascending, which
            // recommended_order relies on.
            matches.push_back(Match{static_cast<std::uint32_t>(i), score});
        }
    }
    return matches;
}

// Puts the first `needed` matches in order. The sorts "name", "author" and "stars" apply with or
// without search words; any other value means best score first with words and the Recommended
// order without.
void order_items(std::span<const SearchEntry> entries, std::vector<Match>& matches,
                 std::string_view sort, const std::vector<std::string>& words, std::size_t needed) {
    const auto item_of = [&](const Match& m) -> const Item& { return *entries[m.position].item; };
    // Name bytes, then list order. Ranked entries compare by rank, which agrees with it.
    const auto name_less = [&](const Match& a, const Match& b) {
        const std::uint32_t rank_a = entries[a.position].nameRank;
        const std::uint32_t rank_b = entries[b.position].nameRank;
        // A rank can only be compared with another rank, so one unranked entry sends the pair to
        // the byte comparison.
        if (rank_a != SearchEntry::unranked && rank_b != SearchEntry::unranked) {
            return rank_a < rank_b;
        }
        const int c = std::string_view(item_of(a).name).compare(item_of(b).name);
        return c != 0 ? c < 0 : a.position < b.position;
    };
    if (sort == "name") {
        sort_prefix(matches, needed, name_less);
    } else if (sort == "author") {
        sort_prefix(matches, needed, [&](const Match& a, const Match& b) {
            const std::string_view author_a = item_of(a).author;
            const int by_author = author_a.compare(item_of(b).author);
            if (by_author != 0) {
                return by_author < 0;
            }
            return name_less(a, b);
        });
    } else if (sort == "stars") {
        sort_prefix(matches, needed, [&](const Match& a, const Match& b) {
            const auto& stars_a = entries[a.position].stars;
            const auto& stars_b = entries[b.position].stars;
            // Entries without stars go after all that have them, even those with 0. Past this
            // check both have a value or neither does, so testing `stars_a` alone is enough below.
            if (stars_a.has_value() != stars_b.has_value()) {
                return stars_a.has_value();
            }
            if (stars_a && *stars_a != *stars_b) {
                return *stars_a > *stars_b;
            }
            return name_less(a, b);
        });
    } else if (!words.empty()) {
        sort_prefix(matches, needed, [](const Match& a, const Match& b) {
            return a.score != b.score ? a.score > b.score : a.position < b.position;
        });
    } else {
        recommended_order(entries, matches, needed);
    }
}

FavoriteIds favorite_id_set(const std::vector<std::string>& favorites) {
    FavoriteIds ids;
    ids.reserve(favorites.size());
    for (const std::string& id : favorites) {
        ids.insert(id);
    }
    return ids;
}

namespace {

// Orders the matches and copies out the asked page (page size 1 for 0, at most 100; a page
// beyond the last answers the last).
CatalogPage page_of(std::span<const SearchEntry> entries, const Query& query,
                    const std::vector<std::string>& words, std::vector<Match> matches) {
    const std::uint64_t page_size = std::clamp<std::uint64_t>(query.pageSize, 1, largest_page_size);
    const std::uint64_t total = matches.size();
    // The last page counted from 0: 200 matches at 100 a page give 199 / 100 = 1, and 201 give 2.
    // Without matches the subtraction would wrap, hence the separate case.
    const std::uint64_t last_page = total == 0 ? 0 : (total - 1) / page_size;
    const std::uint64_t page = std::min(query.page, last_page);
    // Since `page` is at most `last_page`, the product never exceeds the total and cannot
    // overflow.
    const std::size_t first = static_cast<std::size_t>(page * page_size);
    const std::size_t end = std::min<std::size_t>(matches.size(), first + page_size);

    // Ordered up to the page's end, not just within the page, because the earlier places decide
    // which matches fall on it.
    order_items(entries, matches, query.sort, words, end);

    CatalogPage answer;
    answer.total = total;
    answer.page = page;
    answer.pageSize = page_size;
    answer.items.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) {
        answer.items.push_back(*entries[matches[i].position].item);
    }
    return answer;
}

} // namespace

CatalogPage query_local_catalog(std::span<const SearchEntry> entries, const Query& query,
                                const FavoriteIds& favorites) {
    const std::vector<std::string> words = search_words(query.search);
    return page_of(entries, query, words, filter_catalog_items(entries, query, words, favorites));
}

// Takes no favourites, so a query with favoritesOnly set matches nothing here.
CatalogPage query_local_catalog(const FoldedCatalog& folded, const Query& query) {
    const std::vector<std::string> words = search_words(query.search);
    const std::span<const SearchEntry> entries = folded.entries();
    const FavoriteIds no_favorites;
    const auto candidates = folded.index().candidates(words);
    // No candidate list means every entry has to be filtered; an empty list is different and leads
    // to an empty page.
    if (!candidates) {
        return page_of(entries, query, words,
                       filter_catalog_items(entries, query, words, no_favorites));
    }
    // Only the items the index lists can match; they are filtered as every item would be.
    std::vector<Match> matches;
    matches.reserve(candidates->size());
    // With search words the order of the candidates does not matter, as every sort then settles
    // ties by itself. Each position must come once, though, or its item would be listed twice.
    for (const std::uint32_t position : *candidates) {
        std::uint32_t score = 0;
        if (matches_query(entries[position], query, words, no_favorites, score)) {
            matches.push_back(Match{position, score});
        }
    }
    return page_of(entries, query, words, std::move(matches));
}

} // namespace zuv::catalog
