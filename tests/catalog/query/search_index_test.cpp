// The folded catalogue's word-start index: the answers through it against reading every item.

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/query/folded_catalog.hpp"
#include "catalog/query/local_query.hpp"
#include "catalog/query/search_index.hpp"
#include "catalog/query/search_text.hpp"
#include "support/catalog_items.hpp"

namespace zuv::catalog {
namespace {

Query search_for(const std::string& search, const std::string& sort = "recommended") {
    Query query;
    query.search = search;
    query.sort = sort;
    query.pageSize = 100;
    return query;
}

// The answer through the index and the one from reading every entry agree in items, order
// and total; returns the total.
std::uint64_t expect_same_answer(const FoldedCatalog& folded, const Query& query) {
    const CatalogPage indexed = query_local_catalog(folded, query);
    const CatalogPage scanned = query_local_catalog(folded.entries(), query, {});
    EXPECT_EQ(testing::ids_of(indexed.items), testing::ids_of(scanned.items))
        << "search \"" << query.search << "\", sort " << query.sort << ", page " << query.page;
    EXPECT_EQ(indexed.total, scanned.total) << "search \"" << query.search << "\"";
    EXPECT_EQ(indexed.page, scanned.page);
    return scanned.total;
}

// Texts where a word's place in the terms matters: words running over punctuation, inside
// and after non-ASCII letters, overlapping occurrences, folded capitals.
TEST(SearchIndex, AnswersTheWordStartRulesAsReadingEveryItemDoes) {
    const FoldedCatalog folded(testing::test_catalog(nlohmann::json::array({
        {{"id", "dash"}, {"name", "x-data"}},
        {{"id", "overlap"}, {"name", "xa-a-a"}},
        {{"id", "call"}, {"name", "foo(bar) baz"}},
        {{"id", "turkish"}, {"name", "Güvenlik ŞABLON"}, {"description", "İstanbul ıstakoz"}},
        {{"id", "em-dash"}, {"name", "tool"}, {"description", "fast—data, done."}},
        {{"id", "greek"}, {"name", "ΟΔΟΣ"}, {"tags", {"Σύνοψη"}}},
        {{"id", "repo"}, {"repo", "acme/kit"}, {"author", "Acme"}, {"name", "kit"}},
        {{"id", "cjk"}, {"name", "数据 tools"}, {"description", "  spaced  out  "}},
    })));
    struct Case {
        const char* search;
        std::uint64_t total;
    };
    const Case cases[] = {
        {"x-da", 1},      // begins the name and runs over its dash
        {"data", 2},      // after a dash, after an em dash
        {"a-a", 0},       // the only word-start occurrence overlaps an earlier one
        {"bar)", 1},      // after an opening parenthesis, punctuation included
        {"(bar", 0},      // the parenthesis follows a letter: no word start
        {"güv", 1},       // inside a non-ASCII word's first letters
        {"venlik", 0},    // not at a word start
        {"şablon", 1},    // folded capitals
        {"istanbul", 1},  // dotted capital I
        {"istakoz", 1},   // dotless i
        {"οδος", 1},      // final sigma
        {"σύνοψη", 1},    // a tag
        {"acme/k", 1},    // repo then author
        {"kit", 1},       // name, repo and author alike
        {"据", 0},        // inside a word of letters
        {"数据", 1},      // a word of CJK letters
        {"out", 1},       // after repeated spaces
        {"tool data", 1}, // both words, in different texts of one item
        {"zzqx", 0},      {"d", 2}, {".", 0}, // "done." has its point after a letter only
    };
    for (const Case& c : cases) {
        EXPECT_EQ(expect_same_answer(folded, search_for(c.search)), c.total) << c.search;
    }
}

TEST(SearchIndex, NarrowsRareAndAbsentWordsOnly) {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 1000; ++i) {
        items.push_back({{"id", "item-" + std::to_string(i)},
                         {"name", "common words " + std::to_string(i)},
                         {"description", i % 100 == 7 ? "a rare find" : "nothing else"}});
    }
    const FoldedCatalog folded(testing::test_catalog(items));
    const SearchIndex& index = folded.index();
    const auto rare = index.candidates(search_words("rare"));
    ASSERT_TRUE(rare);
    EXPECT_EQ(*rare, (std::vector<std::uint32_t>{7, 107, 207, 307, 407, 507, 607, 707, 807, 907}));
    const auto absent = index.candidates(search_words("zzqx"));
    ASSERT_TRUE(absent);
    EXPECT_TRUE(absent->empty());
    // Every item has "common": the index cannot narrow it, alone or with the rare word.
    EXPECT_FALSE(index.candidates(search_words("common")));
    EXPECT_FALSE(index.candidates(search_words("c")));
    EXPECT_EQ(index.candidates(search_words("common rare")), rare);
    EXPECT_FALSE(index.candidates({}));
    EXPECT_EQ(expect_same_answer(folded, search_for("common rare")), 10U);
}

// A generated catalogue of many word forms and many searches drawn from its own texts:
// whole words, their first letters, pieces from inside them, several words, absent words.
TEST(SearchIndex, AgreesWithReadingEveryItemOnAGeneratedCatalogue) {
    const std::vector<std::string> vocabulary = {"data",        "data-pipeline",
                                                 "e-mail",      "C++",
                                                 "node.js",     "İstanbul",
                                                 "ŞEHİR",       "ΟΔΟΣ",
                                                 "naïve",       "—",
                                                 "x/y",         "a-a-a",
                                                 "--flag",      "v2",
                                                 "2fa",         "数据",
                                                 "テキスト",    "pdf",
                                                 "tools",       "Review",
                                                 "deploy",      "güven",
                                                 "güvenlik",    "ıspanak",
                                                 "(beta)",      "owner/repo",
                                                 "über",        "straße",
                                                 "ﬁle",         "AI",
                                                 "ai",          "a",
                                                 "under_score", "émoji🙂",
                                                 "x.y.z"};
    std::mt19937 random(4242);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const auto text_of = [&](std::size_t words) {
        std::string text;
        for (std::size_t w = 0; w < words; ++w) {
            text +=
                (w == 0 ? "" : (pick(7) == 0 ? ", " : " ")) + vocabulary[pick(vocabulary.size())];
        }
        return text;
    };
    nlohmann::json items = nlohmann::json::array();
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) {
        std::string description = text_of(1 + pick(12));
        if (pick(150) == 0) {
            description += " rare" + std::to_string(pick(9));
        }
        nlohmann::json item = {{"id", "item-" + std::to_string(i)},
                               {"name", text_of(1 + pick(3))},
                               {"description", description},
                               {"author", "owner" + std::to_string(pick(300))},
                               {"type", pick(3) == 0 ? "mcp" : "skill"},
                               {"category", pick(2) == 0 ? "kod" : "veri"},
                               {"tags", {vocabulary[pick(vocabulary.size())]}}};
        if (pick(2) == 0) {
            item["repo"] = item["author"].get<std::string>() + "/kit-" + std::to_string(pick(5));
        }
        if (pick(3) != 0) {
            item["stars"] = pick(1000);
        }
        texts.push_back(item["name"].get<std::string>() + " " + description);
        items.push_back(item);
    }
    const FoldedCatalog folded(testing::test_catalog(items));

    std::vector<std::string> searches = {"zzqx",  "rare3",          "rare", "owner12", "owner299",
                                         "kit-4", "data pdf tools", "-",    ",",       "🙂"};
    for (const std::string& word : vocabulary) {
        searches.push_back(word);
    }
    for (int q = 0; q < 400; ++q) {
        const std::string& text = texts[pick(texts.size())];
        const std::size_t from = pick(text.size());
        const std::size_t length = 1 + pick(10);
        std::string piece = text.substr(from, length);
        // Whole characters only, as a search from the interface has them.
        while (!piece.empty() && (static_cast<unsigned char>(piece[0]) & 0xC0) == 0x80) {
            piece.erase(0, 1);
        }
        while (!piece.empty() && (static_cast<unsigned char>(piece.back()) & 0x80) != 0) {
            piece.pop_back();
        }
        if (!trim_white_space(piece).empty()) {
            searches.push_back(q % 3 == 0 ? piece + " " + vocabulary[pick(vocabulary.size())]
                                          : piece);
        }
    }

    std::size_t narrowed = 0;
    for (const std::string& search : searches) {
        if (folded.index().candidates(search_words(search))) {
            ++narrowed;
        }
        for (const char* sort : {"recommended", "name", "stars", "author"}) {
            expect_same_answer(folded, search_for(search, sort));
        }
        Query filtered = search_for(search);
        filtered.kind = "mcp";
        filtered.category = "kod";
        filtered.page = 1;
        filtered.pageSize = 7;
        expect_same_answer(folded, filtered);
    }
    // Both ways of answering were taken many times.
    EXPECT_GT(narrowed, searches.size() / 5);
    EXPECT_LT(narrowed, searches.size() - searches.size() / 10);
}

} // namespace
} // namespace zuv::catalog
