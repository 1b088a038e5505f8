/*
 * Builds and queries an inverted index from the terms of the folded texts to the items holding
 * them. The constructor numbers the terms as it meets them, sorts them by bytes, then lays all
 * item lists end to end in one array. A query looks each word up by binary search, keeps the word
 * reaching the fewest places and returns that word's items. Terms are views into the folded texts,
 * so those must neither move nor change while the index is used.
 */
#include "catalog/query/search_index.hpp"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "catalog/query/search_text.hpp"

namespace zuv::catalog {
namespace {

// A term in more items than this keeps no list; with fewer than 512 items every term keeps one.
std::size_t common_limit(std::size_t items) {
    // With 4000 items, a term in up to 500 of them keeps its list; one in 501 is common.
    return std::max<std::size_t>(items / 8, 64);
}

// The most places a word may have and still be answered from the index rather than by reading
// every item.
std::size_t narrowing_limit(std::size_t items) {
    // With 4000 items, a word may reach 1000 places. Places are summed over terms, so an item
    // listed under two of them counts twice.
    return std::max<std::size_t>(items / 4, 64);
}

bool is_continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

bool is_ascii_alphanumeric(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The places of `text` where a search word may match (the word starts of for_each_word_start
// that begin a character: a search word is whole UTF-8, so it never begins inside one).
void word_starts(std::string_view text, std::vector<std::size_t>& starts) {
    starts.clear();
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (is_continuation(static_cast<unsigned char>(text[at]))) {
            continue;
        }
        const auto before = at == 0 ? 0U : static_cast<unsigned char>(text[at - 1]);
        // An ASCII byte before the place is judged right here; only a longer character needs the
        // costlier Unicode lookup.
        const bool start = at == 0 || (before < 0x80 ? !is_ascii_alphanumeric(before)
                                                     : !detail::alphanumeric_before(text, at));
        if (start) {
            starts.push_back(at);
        }
    }
}

template <class Visit>
void for_each_text(const FoldedItem& folded, Visit&& visit) {
    visit(std::string_view(folded.name));
    visit(std::string_view(folded.repoAuthor));
    for (const std::string& tag : folded.tags) {
        visit(std::string_view(tag));
    }
    visit(std::string_view(folded.descriptionSummary));
    if (folded.hasPick) {
        visit(std::string_view(folded.pickText));
    }
}

} // namespace

SearchIndex::SearchIndex(std::span<const FoldedItem> folded) : items_(folded.size()) {
    // Every distinct term gets a number in the order it is met; each item lists its numbers.
    std::unordered_map<std::string_view, std::uint32_t> numbers;
    std::vector<std::string_view> texts;
    std::vector<std::uint32_t> counts;
    std::vector<std::uint32_t> item_terms;
    std::vector<std::size_t> item_ends;
    item_ends.reserve(folded.size());
    std::vector<std::size_t> starts;
    for (const FoldedItem& item : folded) {
        const std::size_t begin = item_terms.size();
        for_each_text(item, [&](std::string_view text) {
            word_starts(text, starts);
            for (std::size_t k = 0; k < starts.size(); ++k) {
                // A term runs to the next start, so it keeps the separator after it: "foo-bar"
                // gives "foo-" and "bar".
                const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
                const std::string_view term = text.substr(starts[k], end - starts[k]);
                const auto [found, added] =
                    numbers.try_emplace(term, static_cast<std::uint32_t>(texts.size()));
                if (added) {
                    texts.push_back(term);
                    counts.push_back(0);
                }
                item_terms.push_back(found->second);
            }
        });
        // Taken only now, because the push_backs above may have moved the array and would have
        // left an earlier iterator dangling.
        const auto first = item_terms.begin() + static_cast<std::ptrdiff_t>(begin);
        std::sort(first, item_terms.end());
        // Each item must list a term once, however often its texts repeat it: counts then means
        // items, and the posting ranges sized from it fit exactly.
        item_terms.erase(std::unique(first, item_terms.end()), item_terms.end());
        for (auto at = first; at != item_terms.end(); ++at) {
            ++counts[*at];
        }
        item_ends.push_back(item_terms.size());
    }
    numbers = {};

    // The terms by their bytes, each with its range of the postings.
    std::vector<std::uint32_t> by_text(texts.size());
    for (std::uint32_t number = 0; number < by_text.size(); ++number) {
        by_text[number] = number;
    }
    std::sort(by_text.begin(), by_text.end(),
              [&](std::uint32_t a, std::uint32_t b) { return texts[a] < texts[b]; });
    const std::size_t limit = common_limit(items_);
    std::vector<std::uint32_t> rank_of(texts.size());
    terms_.resize(texts.size());
    std::size_t listed = 0;
    for (std::uint32_t rank = 0; rank < by_text.size(); ++rank) {
        const std::uint32_t number = by_text[rank];
        rank_of[number] = rank;
        Term& term = terms_[rank];
        term.text = texts[number];
        // A common term stays in the sorted list with a count of 0. Its presence is what tells
        // gather that the word cannot be narrowed; if it were dropped, its items would be silently
        // missed.
        term.common = counts[number] > limit;
        term.first = static_cast<std::uint32_t>(listed);
        term.count = term.common ? 0 : counts[number];
        listed += term.count;
    }

    // Items in catalogue order, so every term's list is ascending.
    postings_.resize(listed);
    // A write cursor for each term, starting at the beginning of its range. Counts of 2, 0 and 3
    // give starts 0, 2 and 2, and each cursor stops where the next range begins.
    std::vector<std::uint32_t> next(terms_.size());
    for (std::size_t rank = 0; rank < terms_.size(); ++rank) {
        next[rank] = terms_[rank].first;
    }
    std::size_t begin = 0;
    for (std::size_t item = 0; item < item_ends.size(); ++item) {
        for (std::size_t at = begin; at < item_ends[item]; ++at) {
            const std::uint32_t rank = rank_of[item_terms[at]];
            if (!terms_[rank].common) {
                postings_[next[rank]++] = static_cast<std::uint32_t>(item);
            }
        }
        begin = item_ends[item];
    }
}

// On false, `found` and `places` are only partly filled and must not be used. On true with nothing
// found, no item has the word at an indexed place.
bool SearchIndex::gather(std::string_view word, std::size_t limit, std::vector<const Term*>& found,
                         std::size_t& places) const {
    const auto by_text = [](const Term& term, std::string_view text) { return term.text < text; };
    const auto take = [&](const Term& term) {
        if (term.common) {
            return false;
        }
        found.push_back(&term);
        places += term.count;
        return places <= limit;
    };
    // The terms the word begins...
    for (auto at = std::lower_bound(terms_.begin(), terms_.end(), word, by_text);
         at != terms_.end() && at->text.starts_with(word); ++at) {
        if (!take(*at)) {
            return false;
        }
    }
    // ...and those that begin it, which the text goes on from.
    for (std::size_t length = 1; length < word.size(); ++length) {
        const std::string_view beginning = word.substr(0, length);
        const auto at = std::lower_bound(terms_.begin(), terms_.end(), beginning, by_text);
        if (at != terms_.end() && at->text == beginning && !take(*at)) {
            return false;
        }
    }
    return true;
}

std::optional<std::vector<std::uint32_t>>
SearchIndex::candidates(const std::vector<std::string>& words) const {
    const std::size_t limit = narrowing_limit(items_);
    std::vector<const Term*> best;
    std::size_t best_places = std::numeric_limits<std::size_t>::max();
    std::vector<const Term*> found;
    for (const std::string& word : words) {
        // Such a word must not choose the candidates: an empty one matches everywhere, and the
        // index holds no places inside a character, so items could be missed. Skipping it only
        // gives up some narrowing.
        if (word.empty() || is_continuation(static_cast<unsigned char>(word[0]))) {
            continue;
        }
        found.clear();
        std::size_t places = 0;
        // Since every word must score, the items of any single word are enough, and the smallest
        // set wins. A word found nowhere has 0 places and yields an empty list, which unlike
        // nullopt means that no item can match.
        if (gather(word, limit, found, places) && places < best_places) {
            best_places = places;
            // The swap hands the old winner's buffer to `found`, which is cleared before its next
            // use.
            best.swap(found);
        }
    }
    if (best_places == std::numeric_limits<std::size_t>::max()) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> items;
    items.reserve(best_places);
    for (const Term* term : best) {
        const auto first = postings_.begin() + term->first;
        items.insert(items.end(), first, first + term->count);
    }
    // One list is already ascending without repeats. Several are not once joined: 2, 7 and 2, 5
    // become 2, 2, 5, 7 and then 2, 5, 7.
    if (best.size() > 1) {
        std::sort(items.begin(), items.end());
        items.erase(std::unique(items.begin(), items.end()), items.end());
    }
    return items;
}

std::size_t SearchIndex::memory_bytes() const {
    // Capacity rather than size, so that reserved but unused room is counted too.
    return terms_.capacity() * sizeof(Term) + postings_.capacity() * sizeof(std::uint32_t);
}

} // namespace zuv::catalog
