// The shared ranking table (ranking_cases.json) run against the program's rules.

#include <fstream>
#include <span>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/query/local_query.hpp"
#include "catalog/query/relevance.hpp"
#include "catalog/query/search_index.hpp"
#include "catalog/query/search_text.hpp"
#include "json/record.hpp"
#include "support/catalog_items.hpp"
#include "support/project_folders.hpp"

namespace zuv::catalog {
namespace {

// Parsed on the first call and shared by the tests after that, so it must stay read-only. The path
// starts at the source folder, not the working directory. If the file cannot be opened the text is
// empty and parse throws, so a lost table fails the tests instead of passing with no cases.
const nlohmann::json& cases() {
    static const nlohmann::json table = [] {
        std::ifstream in(zuv::testing::source_folder() / "tests/catalog/query/ranking_cases.json");
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }();
    return table;
}

std::vector<std::string> strings(const nlohmann::json& list) {
    return list.get<std::vector<std::string>>();
}

TEST(RankingTable, FoldsSearchText) {
    // at() throws when a section is absent, so a renamed section fails the test rather than
    // looping over nothing.
    for (const auto& c : cases().at("fold")) {
        const std::string text = c.at("text");
        EXPECT_EQ(fold_search_text(text), c.at("folded").get<std::string>()) << text;
    }
}

TEST(RankingTable, SplitsWordsAtUnicodeWhiteSpace) {
    for (const auto& c : cases().at("split")) {
        const std::string text = c.at("text");
        EXPECT_EQ(split_words(text), strings(c.at("words"))) << text;
    }
    for (const auto& c : cases().at("searchWords")) {
        const std::string text = c.at("text");
        EXPECT_EQ(search_words(text), strings(c.at("words"))) << text;
    }
}

TEST(RankingTable, MatchesWordStarts) {
    for (const auto& c : cases().at("wordStart")) {
        const std::string text = c.at("text");
        const std::string word = c.at("word");
        EXPECT_EQ(matches_word_start(text, word), c.at("matches").get<bool>())
            << text << " / " << word;
    }
}

// Each case gives one item, a search and the expected score, where 0 stands for no match. The same
// number must come from the plain item and from its folded copy.
TEST(RankingTable, ScoresItemsByTheFirstRuleThatHolds) {
    for (const auto& c : cases().at("score")) {
        const Item item = testing::test_item(c.at("item"));
        const std::vector<std::string> words = search_words(c.at("search").get<std::string>());
        const auto expected = c.at("score").get<std::uint32_t>();
        EXPECT_EQ(score_item(item, words), expected) << c.at("case");
        // The folded copy the local query keeps scores the same.
        const FoldedItem folded = fold_item(item);
        EXPECT_EQ(score_folded(folded, words), expected) << c.at("case");
        // An item that scores is never left out by the index.
        const auto candidates = SearchIndex(std::span(&folded, 1)).candidates(words);
        // The index may return no list when it cannot narrow the search, and it may keep an item
        // that scores 0, so neither case is checked. A scoring item must be listed, and with a
        // single entry its position is 0.
        if (expected > 0 && candidates) {
            EXPECT_EQ(*candidates, std::vector<std::uint32_t>{0}) << c.at("case");
        }
    }
}

TEST(RankingTable, FiltersAndOrdersLocalAnswers) {
    for (const auto& c : cases().at("order")) {
        const auto catalog = testing::test_catalog(c.at("items"));
        const FoldedCatalog folded(catalog);
        auto query = json::decode<Query>(c.at("query"));
        // The query is dereferenced below, so a case that fails to decode ends the whole test
        // here.
        ASSERT_TRUE(query) << c.at("case");
        // Replaces whatever page size the case decodes to. The total counts matches beyond the
        // page too, so one id list can check both the items and the total as long as a case
        // expects at most 100 ids.
        query->pageSize = 100;
        const CatalogPage page = query_local_catalog(folded.entries(), *query, {});
        EXPECT_EQ(testing::ids_of(page.items), strings(c.at("ids"))) << c.at("case");
        EXPECT_EQ(page.total, c.at("ids").size()) << c.at("case");
        // The answer through the catalogue's index is the same.
        const CatalogPage indexed = query_local_catalog(folded, *query);
        EXPECT_EQ(testing::ids_of(indexed.items), strings(c.at("ids"))) << c.at("case");
        EXPECT_EQ(indexed.total, c.at("ids").size()) << c.at("case");
    }
}

} // namespace
} // namespace zuv::catalog
