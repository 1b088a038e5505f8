#pragma once
// How well an item fits the search words. Each word scores by the first rule that holds:
// the folded name equals it (100), begins with it (70), has it at a word start (50); the
// folded "repo author" has it at a word start (30); a folded tag does (20); the folded
// "description summary" does (8); the folded pick texts do (8). An item whose words do not all
// score has score 0.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/forward.hpp"

namespace zuv::catalog {

// The folded texts of one item that the score reads, folded once.
struct FoldedItem {
    std::string name;
    std::string repoAuthor;         // repo, one space, author
    std::vector<std::string> tags;  // each tag on its own
    std::string descriptionSummary; // description, one space, editorial summary
    std::string pickText;           // summary.en, summary.tr, pitch.tr, about.tr.what
    bool hasPick = false;
    // The byte pairs that begin a word somewhere in these texts, hashed into 256 bits: a word
    // of two bytes or more whose pair is absent cannot score.
    std::array<std::uint64_t, 4> startPairs{};
};

FoldedItem fold_item(const Item& item);

// The score of the item's folded texts for the words (already folded).
std::uint32_t score_folded(const FoldedItem& folded, const std::vector<std::string>& words);

// The score of the item for the words (already folded); folds the item's texts anew.
std::uint32_t score_item(const Item& item, const std::vector<std::string>& words);

} // namespace zuv::catalog
