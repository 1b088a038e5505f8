// Reading a Query and writing a CatalogPage.

#include <string>

#include <gtest/gtest.h>

#include "json/record.hpp"
#include "catalog/query/query_records.hpp"
#include "support/catalog_items.hpp"

namespace zuv::catalog {
namespace {

// Keeps only the message of a reading error, so that the tests can compare it as plain text.
std::expected<Query, std::string> read_query(std::string_view text) {
    auto query = json::read<Query>(text);
    if (!query) {
        return std::unexpected(query.error().message);
    }
    return *query;
}

TEST(QueryReading, EmptyObjectTakesEveryDefault) {
    // No key is required; a missing one leaves the default of its field.
    EXPECT_EQ(read_query("{}"), Query{});
}

TEST(QueryReading, ObjectKeysAreExactAndUnknownKeysSkipped) {
    // "Search" with a capital is an unknown key: it neither replaces "search" nor counts as a
    // duplicate of it.
    auto query = read_query(
        R"({"search":"pdf","Search":"x","kind":"mcp","page":3,"pageSize":24,"extra":[1]})");
    ASSERT_TRUE(query) << query.error();
    EXPECT_EQ(query->search, "pdf");
    EXPECT_EQ(query->kind, "mcp");
    EXPECT_EQ(query->page, 3U);
    EXPECT_EQ(query->pageSize, 24U);
}

TEST(QueryReading, ShortArraySetsTheLeadingFields) {
    // An array fills the fields by place, beginning with search, kind and category; the fields
    // after its end keep their defaults.
    auto query = read_query(R"(["git","skill","kod"])");
    ASSERT_TRUE(query) << query.error();
    Query expected;
    expected.search = "git";
    expected.kind = "skill";
    expected.category = "kod";
    EXPECT_EQ(*query, expected);
}

TEST(QueryReading, RefusesBadValues) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The first array has eleven values of fitting types, one more than there are places. A
    // negative page is a wrong value, while a fraction is a wrong type. Null does not stand for
    // the default: a key has to be left out for that.
    const Case cases[] = {
        {R"(["","","","","",false,false,"",0,0,1])",
         "invalid length 11, expected fewer elements in array"},
        {R"({"page":-1})", "invalid value: integer `-1`, expected u64"},
        {R"({"page":1.5})", "invalid type: floating point `1.5`, expected u64"},
        {R"({"onlyReady":null})", "invalid type: null, expected a boolean"},
        {R"({"search":null})", "invalid type: null, expected a string"},
        {R"({"search":"a","search":"b"})", "duplicate field `search`"},
        {"5", "invalid type: integer `5`, expected struct Query"},
    };
    for (const Case& c : cases) {
        auto query = read_query(c.text);
        ASSERT_FALSE(query) << c.text;
        EXPECT_EQ(query.error(), c.message) << c.text;
    }
}

TEST(CatalogPageWriting, LeavesAbsentMembersOut) {
    // hasMore, totalCapped and origin are not set here, so their keys are missing from the text
    // and not written as null.
    CatalogPage page;
    page.total = 7;
    page.page = 1;
    page.pageSize = 3;
    std::string out;
    write_catalog_page(page, out);
    EXPECT_EQ(out, R"({"items":[],"total":7,"page":1,"pageSize":3})");
}

TEST(CatalogPageWriting, WritesItemsAndTheLiveMembersInOrder) {
    CatalogPage page;
    page.items.push_back(testing::test_item({{"id", "zuv-live:a"}, {"name", "A"}}));
    page.total = 1;
    page.pageSize = 24;
    // False is written out, unlike a member that was never set; a reader can tell "no more pages"
    // from "not stated".
    page.hasMore = false;
    page.totalCapped = true;
    page.origin = "live";
    // The item is written on its own first, so the test checks only the frame around it and does
    // not depend on the item's own keys.
    std::string item;
    write_item(page.items[0], item);
    std::string out;
    write_catalog_page(page, out);
    EXPECT_EQ(out, R"({"items":[)" + item +
                       R"(],"total":1,"page":0,"pageSize":24,"hasMore":false,"totalCapped":true,)"
                       R"("origin":"live"})");
    // The page as a JSON value must equal its parsed text, which keeps the two ways of writing a
    // page in step.
    EXPECT_EQ(catalog_page_to_value(page), nlohmann::json::parse(out));
}

} // namespace
} // namespace zuv::catalog
