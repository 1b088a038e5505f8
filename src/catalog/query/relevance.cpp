/*
 * Scores items against search words in two stages: an item's texts are folded once into a
 * FoldedItem, which can then be scored for many queries. Folding also fills a 256-bit set of the
 * byte pairs that begin words, and scoring consults that set before it searches a text. The words
 * must arrive folded, since only the item's side is folded here: a word with a capital ASCII
 * letter finds nothing.
 */
#include "catalog/query/relevance.hpp"

#include <string_view>

#include "catalog/item.hpp"
#include "catalog/query/editorial_summaries.hpp"
#include "catalog/query/search_text.hpp"

namespace zuv::catalog {
namespace {

// An empty part still leaves its separator, so an empty repo with author "x" gives " x", where "x"
// is at a word start.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    bool first = true;
    for (const std::string_view part : parts) {
        if (!first) {
            text += ' ';
        }
        text += part;
        first = false;
    }
    return text;
}

// Marking and testing must share this hash, or words that do occur would be refused. For "mc", 109
// * 31 + 99 = 3478 and 3478 & 255 = 150, which is bit 22 of startPairs[2].
unsigned pair_bit(char first, char second) {
    return (static_cast<unsigned char>(first) * 31U + static_cast<unsigned char>(second)) & 255U;
}

void add_start_pairs(FoldedItem& folded, std::string_view text) {
    for_each_word_start(text, [&](std::size_t at) {
        if (at + 1 < text.size()) {
            const unsigned bit = pair_bit(text[at], text[at + 1]);
            folded.startPairs[bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
    });
}

bool may_start_a_word(const FoldedItem& folded, std::string_view word) {
    if (word.size() < 2) {
        return true;
    }
    // A clear bit proves the pair absent; a set bit may come from another pair with the same hash,
    // so the texts must still be searched.
    const unsigned bit = pair_bit(word[0], word[1]);
    return (folded.startPairs[bit / 64] >> (bit % 64)) & 1U;
}

// The rules run from most points to fewest, so the first hit is also the best, and one word never
// collects points from two texts.
std::uint32_t word_points(const FoldedItem& folded, std::string_view word) {
    const std::string_view name = folded.name;
    if (name == word) {
        return 100;
    }
    if (name.starts_with(word)) {
        return 70;
    }
    if (matches_word_start(name, word)) {
        return 50;
    }
    if (matches_word_start(folded.repoAuthor, word)) {
        return 30;
    }
    for (const std::string& tag : folded.tags) {
        if (matches_word_start(tag, word)) {
            return 20;
        }
    }
    if (matches_word_start(folded.descriptionSummary, word)) {
        return 8;
    }
    if (folded.hasPick && matches_word_start(folded.pickText, word)) {
        return 8;
    }
    return 0;
}

} // namespace

FoldedItem fold_item(const Item& item) {
    FoldedItem folded;
    folded.name = fold_search_text(item.name);
    folded.repoAuthor = fold_search_text(joined({item.repo, item.author}));
    folded.tags.reserve(item.tags.size());
    for (const std::string& tag : item.tags) {
        folded.tags.push_back(fold_search_text(tag));
    }
    folded.descriptionSummary =
        fold_search_text(joined({item.description, editorial_summary(item.repo, item.name)}));
    if (item.pick) {
        const PickInfo& pick = *item.pick;
        folded.hasPick = true;
        folded.pickText = fold_search_text(
            joined({pick.summary.en, pick.summary.tr, pick.pitch.tr, pick.about.tr.what}));
    }
    // Every text that word_points reads has to be added, or score_folded would answer 0 for words
    // found only in the one left out.
    add_start_pairs(folded, folded.name);
    add_start_pairs(folded, folded.repoAuthor);
    for (const std::string& tag : folded.tags) {
        add_start_pairs(folded, tag);
    }
    add_start_pairs(folded, folded.descriptionSummary);
    if (folded.hasPick) {
        add_start_pairs(folded, folded.pickText);
    }
    return folded;
}

std::uint32_t score_folded(const FoldedItem& folded, const std::vector<std::string>& words) {
    // One word without points makes the score 0: look for a word that cannot start anywhere
    // before searching any text.
    for (const std::string& word : words) {
        if (!may_start_a_word(folded, word)) {
            return 0;
        }
    }
    std::uint32_t score = 0;
    for (const std::string& word : words) {
        const std::uint32_t points = word_points(folded, word);
        if (points == 0) {
            return 0;
        }
        // For the name "git tools", the words "git" and "tools" give 70 + 50 = 120.
        score += points;
    }
    return score;
}

std::uint32_t score_item(const Item& item, const std::vector<std::string>& words) {
    if (words.empty()) {
        return 0;
    }
    return score_folded(fold_item(item), words);
}

} // namespace zuv::catalog
