// The catalogue document: its three members, nesting and trailing text, and the shipped
// archive itself (reads, writes back byte for byte, holds what the program relies on).

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "catalog/catalog.hpp"
#include "catalog/catalog_ids.hpp"
#include "catalog/embedded_documents.hpp"
#include "catalog_test_support.hpp"
#include "json/document.hpp"
#include "json/writer.hpp"
#include "platform/bounded_read.hpp"
#include "support/project_folders.hpp"

namespace zuv::catalog {
namespace {

using testing::item_with;

// Success gives a fixed text, so a document that wrongly reads shows up as a plain mismatch and no
// error is taken from a result that has none.
std::string catalog_error(std::string_view text) {
    const auto catalog = read_catalog(text);
    return catalog ? std::string("(no error)") : catalog.error().to_string();
}

// Takes the items as ready JSON, separated by commas. With an empty list the document is 43 bytes
// long, which is why a character added behind it is reported at column 44.
std::string document_with_items(const std::string& items) {
    return R"({"generatedAt":"t","source":"s","items":[)" + items + "]}";
}

// An unknown member is skipped together with whatever is nested in it, and white space after the
// document is no trailing text.
TEST(CatalogReading, MembersInAnyOrderAndFollowedByWhiteSpace) {
    const auto catalog =
        read_catalog(R"({"items":[],"extra":{"a":[1]},"source":"s","generatedAt":"t"})"
                     "\n \r\t");
    ASSERT_TRUE(catalog) << catalog.error().to_string();
    EXPECT_EQ(catalog->source, "s");
    EXPECT_EQ(catalog->generatedAt, "t");
    EXPECT_TRUE(catalog->items.empty());
}

// Where the column falls depends on the error. A missing member is noticed at the closing brace,
// which is not counted: 24 for a document of 25 bytes. A repeated member is reported at the end of
// its second key, byte 19, and a value of the wrong type after the value, byte 13 for the null
// list.
TEST(CatalogReading, Errors) {
    EXPECT_EQ(catalog_error(R"({"items":[],"source":"s"})"),
              "missing field `generatedAt` at line 1 column 24");
    EXPECT_EQ(catalog_error(R"({"source":"s"})"), "missing field `items` at line 1 column 13");
    EXPECT_EQ(catalog_error(R"({"items":[],"items":[],"source":"s","generatedAt":"t"})"),
              "duplicate field `items` at line 1 column 19");
    EXPECT_EQ(catalog_error(R"({"items":null,"source":"s","generatedAt":"t"})"),
              "invalid type: null, expected a sequence at line 1 column 13");
    EXPECT_EQ(catalog_error(R"({"items":[],"source":null,"generatedAt":"t"})"),
              "invalid type: null, expected a string at line 1 column 25");
    EXPECT_EQ(catalog_error(document_with_items("") + "x"),
              "trailing characters at line 1 column 44");
    EXPECT_EQ(catalog_error(document_with_items("") + "\n}"),
              "trailing characters at line 2 column 1");
    EXPECT_EQ(catalog_error("[]"),
              "invalid type: sequence, expected struct Catalog at line 1 column 0");
}

// Two valid items come first, and the read still returns an error and not a shorter list.
TEST(CatalogReading, OneBadElementFailsTheWholeList) {
    const std::string no_name =
        R"({"id":"c","description":"d","type":"skill","author":"x","repo":"","source":"s"})";
    EXPECT_EQ(
        catalog_error(document_with_items(item_with("") + "," + item_with("") + "," + no_name)),
        "missing field `name` at line 1 column 301");
}

// The document object and its list take two levels; an install value adds the rest.
std::string nested_install(int depth) {
    return document_with_items(
        item_with(R"(,"install":)" + std::string(depth, '[') + std::string(depth, ']')));
}

// The document, its list and the item take three levels. 124 brackets therefore reach 127 and
// pass, while 125 reach 128 and fail.
TEST(CatalogReading, AtMost127NestedArraysAndObjects) {
    EXPECT_TRUE(read_catalog(nested_install(127 - 3)));
    EXPECT_EQ(catalog_error(nested_install(128 - 3)),
              "recursion limit exceeded at line 1 column 266");
}

// An item with nothing but an id shows which empty members are still written: install and license
// appear as null, while stars, stats and pick are left out. Letters outside ASCII are written as
// they are, not as escapes.
TEST(CatalogWriting, ShippedMemberOrderOnOneLine) {
    Catalog catalog{.items = {}, .source = "ZUV skills yerel katalog arşivi", .generatedAt = "t"};
    catalog.items.emplace_back().id = "a";
    std::string out;
    write_catalog(catalog, out);
    EXPECT_EQ(out, R"({"generatedAt":"t","source":"ZUV skills yerel katalog arşivi","items":[)"
                   R"({"id":"a","name":"","description":"","type":"","author":"","repo":"",)"
                   R"("source":"","tags":[],"install":null,"featured":false,"license":null,)"
                   R"("category":""}]})");
}

// The archive is read once for the whole suite and then shared. Tests get it as a const reference,
// so none can change what the next one sees.
class ShippedArchive : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto read = read_catalog(embedded_catalog_document());
        ASSERT_TRUE(read) << read.error().to_string();
        catalog_ = new Catalog(std::move(*read));
    }
    static void TearDownTestSuite() {
        delete catalog_;
        catalog_ = nullptr;
    }
    static const Catalog& catalog() { return *catalog_; }

private:
    static inline Catalog* catalog_ = nullptr;
};

TEST_F(ShippedArchive, IsTheDataFileByteForByte) {
    const auto file =
        platform::read_file_bounded(zuv::testing::source_folder() / "data/catalog.json", 64 << 20);
    // The read is bounded at 64 MiB, and the comparison below prints no content when it fails.
    ASSERT_TRUE(file) << file.error().message();
    EXPECT_TRUE(*file == embedded_catalog_document());
}

// A member the reader skipped would be missing from the output, so equal bytes also show that
// nothing in the file is lost on reading.
TEST_F(ShippedArchive, WritesBackToTheSameBytes) {
    std::string out;
    write_catalog(catalog(), out);
    EXPECT_TRUE(out == embedded_catalog_document());
    EXPECT_EQ(catalog().source, "ZUV skills yerel katalog arşivi");
}

TEST_F(ShippedArchive, RecipesAreTheValuesTheDocumentHolds) {
    // A second, generic reading of the same text gives values that don't depend on read_catalog.
    const auto document = json::parse_value(embedded_catalog_document(), json::strict(127));
    ASSERT_TRUE(document) << document.error().to_string();
    const nlohmann::json& items = document->at("items");
    // Index i names the same item on both sides only if the lengths agree, so a difference ends
    // the test here.
    ASSERT_EQ(items.size(), catalog().items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = catalog().items[i];
        // The document is const, so operator[] can't add a missing member. This relies on
        // `install` being written for each item, as null when there is no recipe.
        const nlohmann::json& written = items[i]["install"];
        ASSERT_EQ(item.install.has_value(), !written.is_null()) << item.id;
        if (item.install) {
            EXPECT_EQ(json::dump(*item.install), json::dump(written)) << item.id;
        }
    }
}

TEST_F(ShippedArchive, HoldsDistinctIdsOfTheEmbeddedFormsAndKnownCategories) {
    std::set<std::string> ids;
    for (const Item& item : catalog().items) {
        // insert returns false in `second` when the id is already in the set.
        EXPECT_TRUE(ids.insert(item.id).second) << "repeated " << item.id;
        EXPECT_TRUE(is_embedded_id(item.id)) << item.id;
        EXPECT_EQ(item.type, item.id.starts_with("mcp:") ? "mcp" : "skill") << item.id;
        EXPECT_TRUE(std::ranges::find(category_keys, item.category) != category_keys.end())
            << item.id << " " << item.category;
        EXPECT_TRUE(item.source.starts_with("https://")) << item.id;
        EXPECT_LE(item.tags.size(), 5u) << item.id;
        EXPECT_FALSE(item.stats || item.pick) << item.id;
    }
}

TEST_F(ShippedArchive, RecipesOfTheTwoEmbeddedShapesComeFirst) {
    const auto& items = catalog().items;
    // Splits the list in two: items with a recipe, then items without. The check after it proves
    // that no recipe follows the first gap, and the loop below may read `install` because it stops
    // at that point.
    const auto first_without =
        std::ranges::find_if(items, [](const Item& i) { return !i.install; });
    ASSERT_NE(first_without, items.begin());
    EXPECT_TRUE(std::all_of(first_without, items.end(), [](const Item& i) { return !i.install; }));
    for (auto it = items.begin(); it != first_without; ++it) {
        const nlohmann::json& recipe = *it->install;
        if (it->type == "skill") {
            EXPECT_EQ(recipe.size(), 4u) << it->id;
            EXPECT_EQ(recipe.value("kind", ""), "skill");
            EXPECT_EQ(recipe.value("repo", ""), it->repo);
            // The id must be rebuilt from the recipe: repository "o/r" and directory "a" give
            // "skill:o/r:a/SKILL.md". An item whose recipe points to another folder than its id
            // fails here.
            EXPECT_EQ(it->id,
                      github_skill_id(it->repo, recipe.value("directory", "") + "/SKILL.md"));
        } else {
            EXPECT_EQ(recipe.value("kind", ""), "mcp") << it->id;
            EXPECT_EQ(recipe["config"].value("type", ""), "http") << it->id;
            EXPECT_TRUE(recipe["config"].value("url", "").starts_with("https://")) << it->id;
        }
    }
    // The three featured items are skills of one repository, at the front.
    ASSERT_GE(items.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(items[i].featured);
        EXPECT_EQ(items[i].repo, items[0].repo);
    }
    // With the first three already known to be featured, a total of 3 means no other item is.
    EXPECT_EQ(std::ranges::count_if(items, [](const Item& i) { return i.featured; }), 3);
}

} // namespace
} // namespace zuv::catalog
