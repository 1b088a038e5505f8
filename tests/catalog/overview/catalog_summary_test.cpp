// The catalogue's part of the overview: counts, featured items and the three facet tables.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/overview/catalog_summary.hpp"

namespace zuv::catalog {
namespace {

// The tests build small catalogues with item_of, pass them to summarize_catalog and compare the
// counts, the featured items and the facet tables with values worked out by hand. The author also
// serves as the id and the name, so items of one author share an id and are still counted one by
// one. Expected tables are compared as whole vectors, so a wrong order fails as a wrong count
// does.
Item item_of(std::string author, std::vector<std::string> tags = {}, std::string category = "",
             std::string type = "skill") {
    Item item;
    item.id = "skill:" + author;
    item.name = author;
    item.type = std::move(type);
    // The id and the name are copied from author above, so this move has to come after them.
    item.author = std::move(author);
    item.tags = std::move(tags);
    item.category = std::move(category);
    return item;
}

std::vector<std::string> names_of(const std::vector<FacetCount>& facets) {
    std::vector<std::string> names;
    for (const FacetCount& facet : facets) {
        names.push_back(facet.name);
    }
    return names;
}

TEST(CatalogSummary, EmptyCatalogueHasNoCountsNoFeaturedAndNoFacets) {
    const CatalogSummary summary = summarize_catalog(Catalog{});
    EXPECT_EQ(summary.total, 0U);
    EXPECT_EQ(summary.skills, 0U);
    EXPECT_EQ(summary.mcp, 0U);
    EXPECT_EQ(summary.installable, 0U);
    EXPECT_TRUE(summary.featured.empty());
    EXPECT_TRUE(summary.authors.empty());
    EXPECT_TRUE(summary.tags.empty());
    EXPECT_TRUE(summary.categories.empty());
}

TEST(CatalogSummary, CountsTypesExactlyAndRecipesWhatEverTheirForm) {
    Catalog catalog;
    // "Skill" and the empty type count in the total only, which leaves one skill and one mcp among
    // four items.
    catalog.items = {item_of("a"), item_of("b", {}, "", "mcp"), item_of("c", {}, "", "Skill"),
                     item_of("d", {}, "", "")};
    catalog.items[0].install = nlohmann::json{{"kind", "skill"}};
    // A bare string is no usable recipe object but still counts; the two items without a recipe do
    // not.
    catalog.items[1].install = nlohmann::json("any value counts");
    const CatalogSummary summary = summarize_catalog(catalog);
    EXPECT_EQ(summary.total, 4U);
    EXPECT_EQ(summary.skills, 1U);
    EXPECT_EQ(summary.mcp, 1U);
    EXPECT_EQ(summary.installable, 2U);
}

TEST(CatalogSummary, FeaturedAreTheFirstSixFlaggedInCatalogueOrder) {
    Catalog catalog;
    for (int i = 0; i < 14; ++i) {
        Item item = item_of("author" + std::to_string(i));
        // Items 1 to 6 and 8 to 13 are flagged, twelve in all, so the six places end at item 6.
        item.featured = i % 7 != 0; // items 0 and 7 are not flagged
        catalog.items.push_back(item);
    }
    const CatalogSummary summary = summarize_catalog(catalog);
    // Stops the test on a wrong size, since front and back need a list that is not empty.
    ASSERT_EQ(summary.featured.size(), 6U);
    EXPECT_EQ(summary.featured.front(), catalog.items[1]);
    EXPECT_EQ(summary.featured.back(), catalog.items[6]);
}

struct FacetCase {
    const char* what;
    std::vector<Item> items;
    std::vector<FacetCount> authors;
    std::vector<FacetCount> tags;
    std::vector<FacetCount> categories;
};

class FacetTable : public ::testing::TestWithParam<FacetCase> {};

TEST_P(FacetTable, CountsOrderedByCountThenByteOrder) {
    Catalog catalog;
    catalog.items = GetParam().items;
    const CatalogSummary summary = summarize_catalog(catalog);
    EXPECT_EQ(summary.authors, GetParam().authors);
    EXPECT_EQ(summary.tags, GetParam().tags);
    EXPECT_EQ(summary.categories, GetParam().categories);
}

// In the second case "x" reaches 3 because a tag repeated within one item counts each time: once
// for "b" and twice for "a". Authors with one item follow by bytes, "B" before "a" before "ç". The
// categories "ajan" and "veri" tie at 2 and also fall back to byte order.
INSTANTIATE_TEST_SUITE_P(
    Cases, FacetTable,
    ::testing::Values(FacetCase{"empty author counted, empty category not",
                                {item_of(""), item_of("", {}, "kod"), item_of("zed")},
                                {{"", 2}, {"zed", 1}},
                                {},
                                {{"kod", 1}}},
                      FacetCase{
                          "higher count first, ties in byte order (upper case before lower, ASCII "
                          "before multi-byte)",
                          {item_of("b", {"x"}, "veri"), item_of("a", {"x", "x"}, "ajan"),
                           item_of("B", {"é"}, "veri"), item_of("b", {"Z"}, "ajan"),
                           item_of("ç", {"z"}, "kod")},
                          {{"b", 2}, {"B", 1}, {"a", 1}, {"ç", 1}},
                          {{"x", 3}, {"Z", 1}, {"z", 1}, {"é", 1}},
                          {{"ajan", 2}, {"veri", 2}, {"kod", 1}}}),
    [](const ::testing::TestParamInfo<FacetCase>& case_info) {
        // Test names may hold only letters, digits and underscores, so the index stands in for the
        // descriptive text.
        return std::to_string(case_info.index);
    });

TEST(CatalogSummary, FortyOneTagsOnceKeepTheFortyFirstInByteOrder) {
    Item item = item_of("a");
    for (int i = 0; i < 40; ++i) {
        // Starting at 100 keeps all numbers three digits long, so byte order and number order
        // agree.
        item.tags.push_back("tag" + std::to_string(100 + i)); // tag100 .. tag139
    }
    item.tags.push_back("Tag999"); // upper case sorts before every lower-case name
    Catalog catalog;
    catalog.items = {item};
    const std::vector<std::string> names = names_of(summarize_catalog(catalog).tags);
    ASSERT_EQ(names.size(), tag_facet_limit);
    EXPECT_EQ(names.front(), "Tag999");
    // "Tag999" takes one of the 40 places, which leaves 39 for tag100 to tag138; tag139 is cut.
    EXPECT_EQ(names.back(), "tag138");
}

TEST(CatalogSummary, AuthorsCutToAHundredAfterRankingByCount) {
    Catalog catalog;
    for (int i = 0; i < 120; ++i) {
        catalog.items.push_back(item_of("author" + std::to_string(100 + i)));
    }
    // By name alone it would come after all 120 others and be lost, so a cut made before the
    // ranking would show here.
    catalog.items.push_back(item_of("zz-last-by-name")); // twice: ranks first
    catalog.items.push_back(item_of("zz-last-by-name"));
    const CatalogSummary summary = summarize_catalog(catalog);
    ASSERT_EQ(summary.authors.size(), author_facet_limit);
    EXPECT_EQ(summary.authors.front(), (FacetCount{"zz-last-by-name", 2}));
    // The first place is taken, so 99 of the single authors fit: author100 to author198.
    EXPECT_EQ(summary.authors.back(), (FacetCount{"author198", 1}));
}

TEST(CatalogSummary, CategoriesAreNeverCut) {
    Catalog catalog;
    // 150 is more than the limits of both other tables, so either one applied to categories by
    // mistake would fail the check.
    for (int i = 0; i < 150; ++i) {
        catalog.items.push_back(item_of("a", {}, "category" + std::to_string(i)));
    }
    EXPECT_EQ(summarize_catalog(catalog).categories.size(), 150U);
}

} // namespace
} // namespace zuv::catalog
