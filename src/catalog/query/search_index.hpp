#pragma once
// The word starts of a folded catalogue, so that a search word only a few items have (or none)
// is answered without reading every item.
//
// A search word scores for an item only where it occurs at a word start of one of the item's
// folded texts (search_text.hpp). At every such place the index keeps a term: the text from
// that place to the next one. A word that occurs at a word start of a text therefore either
// begins the term kept there or has that term as a shorter beginning of its own, so the items
// listed under those terms hold every item the word can score for. The index only narrows the
// items a query reads: each candidate is still scored in full, so results, order and totals
// are those of reading every item.
//
// A term that stands in many items keeps no list (reading every item is as fast as reading
// most of them); a word that reaches such a term cannot narrow the search.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/query/relevance.hpp"

namespace zuv::catalog {

class SearchIndex {
public:
    SearchIndex() = default;
    // The terms refer to the folded texts, which must outlive the index and stay in place.
    explicit SearchIndex(std::span<const FoldedItem> folded);

    // The places, ascending and each once, of the items that every word may score for: the
    // items of the word that narrows most. None when no word narrows the search enough to beat
    // reading every item (no words, only common ones, or a word that is not whole UTF-8).
    std::optional<std::vector<std::uint32_t>>
    candidates(const std::vector<std::string>& words) const;

    std::size_t term_count() const { return terms_.size(); }
    std::size_t posting_count() const { return postings_.size(); }
    // The heap the index holds (its own arrays; the texts it refers to are the catalogue's).
    std::size_t memory_bytes() const;

private:
    struct Term {
        std::string_view text;
        std::uint32_t first = 0; // its items: postings_[first, first + count)
        std::uint32_t count = 0;
        bool common = false; // in too many items to list
    };

    // The places a word may score at, in the terms that it begins or that begin it; false when
    // they are more than `limit` (or a common term is among them).
    bool gather(std::string_view word, std::size_t limit, std::vector<const Term*>& found,
                std::size_t& places) const;

    std::size_t items_ = 0;
    std::vector<Term> terms_; // by text bytes
    std::vector<std::uint32_t> postings_;
};

} // namespace zuv::catalog
