// Resolving live items through the live catalogue against a fake site on 127.0.0.1.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "catalog/catalog.hpp"
#include "catalog/live/live_records.hpp"
#include "catalog/recipes/resolve_live_item.hpp"
#include "support/fake_github.hpp"
#include "support/temp_dir.hpp"

namespace zuv::catalog {
namespace {

using nlohmann::json;
using zuv::testing::CannedAnswer;
using zuv::testing::FakeGithub;

// Forty hex digits, the length of a full Git SHA-1 commit id. The page link carries it, and the
// derived recipe must give it back unchanged as its revision.
constexpr char live_item_rev[] = "cccccccccccccccccccccccccccccccccccccccc";

// The record has no install value, so resolving it has to read the item's page. The slug ends both
// the id and the source, and error cases pass their own slug to reach a different page of the fake
// site. Both strings are built before the slug is moved into the record.
LiveRecord live_record(std::string slug = "pdf-tools") {
    Item item;
    item.id = "zuv-live:" + slug;
    item.name = "pdf-tools";
    item.type = "skill";
    item.repo = "alice/tools";
    item.source = "https://site.example/k/" + slug;
    return {.item = std::move(item), .slug = std::move(slug)};
}

// Every test gets its own data folder, two fake servers and a live catalogue, so a record
// remembered in one test can't show up in another. The live catalogue is declared last and so is
// released first, while the folder and servers still exist.
class ResolveLiveItem : public ::testing::Test {
protected:
    ResolveLiveItem() {
        Item embedded;
        embedded.id = "skill:alice/tools:SKILL.md";
        embedded.name = "embedded";
        embedded.type = "skill";
        catalog.items.push_back(embedded);
        // The embedded entry is already in the catalogue when the live one is built from it.
        // EXPECT stands here because ASSERT returns a value expression, which a constructor
        // doesn't allow.
        auto built = new_live_catalog(data.path(), catalog);
        EXPECT_TRUE(built) << built.error();
        live = std::move(*built);
    }
    // The web host must match the host in the link of pinned_page(), or the link would not count
    // as one to the repository.
    LivePagePeers peers() const {
        return {.site = site.base(),
                .registry_host = "clawhub.example",
                .github = {.api_base = github.base(), .web_host = "github.example", .clock = {}}};
    }
    std::string pinned_page() const {
        return fmt::format(R"(<a href="https://github.example/alice/tools/blob/{}/SKILL.md">)",
                           live_item_rev);
    }

    zuv::testing::TempDir data;
    FakeGithub site;
    FakeGithub github;
    Catalog catalog;
    std::shared_ptr<LiveCatalog> live;
};

// An install value already present ends the work early: the item comes back as it was, the site
// sees no request and the record is not stored.
TEST_F(ResolveLiveItem, AnItemWithARecipeIsAnsweredWithoutReadingOrRemembering) {
    LiveRecord record = live_record();
    record.item.install = json{{"kind", "mcp"}};
    const auto item = resolve_live_item(*live, record, peers());
    ASSERT_TRUE(item);
    EXPECT_EQ(*item, record.item);
    EXPECT_TRUE(site.log().empty());
    EXPECT_FALSE(find_live_record(*live, record.item.id));
}

TEST_F(ResolveLiveItem, DerivesTheRecipeAndRemembersTheRecord) {
    site.answer_json("/k/pdf-tools", pinned_page());
    const auto item = resolve_live_item(*live, live_record(), peers());
    ASSERT_TRUE(item) << item.error();
    // SKILL.md sits at the root of the repository in the link, which gives the directory ".".
    const json expected = {{"kind", "skill"},
                           {"repo", "alice/tools"},
                           {"revision", live_item_rev},
                           {"directory", "."}};
    EXPECT_EQ(item->install, expected);
    const auto remembered = find_live_record(*live, "zuv-live:pdf-tools");
    ASSERT_TRUE(remembered);
    EXPECT_EQ(remembered->item.install, expected);
    EXPECT_EQ(remembered->slug, "pdf-tools");
    // The link already names a full revision, so GitHub has nothing to be asked.
    EXPECT_TRUE(github.log().empty());
}

// A page that was read but holds no recipe counts as an answer, so it is remembered; a page that
// failed is not.
TEST_F(ResolveLiveItem, APageWithoutARecipeIsNoErrorAndIsRemembered) {
    site.answer_json("/k/pdf-tools", "<html></html>");
    const auto item = resolve_live_item(*live, live_record(), peers());
    ASSERT_TRUE(item) << item.error();
    EXPECT_FALSE(item->install);
    EXPECT_TRUE(find_live_record(*live, "zuv-live:pdf-tools"));
}

TEST_F(ResolveLiveItem, PageFailuresAreErrorsAndNothingIsRemembered) {
    site.answer_json("/k/gone", "{}", 404);
    // One byte more than 2 MiB, 2,097,153 in all. Chunked transfer announces no total length, so
    // the size shows only while the body is being read.
    site.answer("/k/huge", {.status = 200,
                            .body = std::string(2 * 1024 * 1024 + 1, 'x'),
                            .headers = {},
                            .chunked = true});
    // The byte FF can't begin a UTF-8 sequence, hence index 0 in the message.
    site.answer_json("/k/bad-utf8", "\xFF");
    const std::pair<const char*, const char*> cases[] = {
        {"gone", "Invalid catalog response."},
        {"huge", "Catalog response is too large."},
        {"bad-utf8", "invalid utf-8 sequence from index 0"},
    };
    for (const auto& [slug, text] : cases) {
        EXPECT_EQ(resolve_live_item(*live, live_record(slug), peers()),
                  std::unexpected(std::string(text)));
        EXPECT_FALSE(find_live_record(*live, std::string("zuv-live:") + slug));
    }
}

// An id the live catalogue doesn't know is looked up among the embedded entries, and only then
// reported as not found. Neither path asks the site.
TEST_F(ResolveLiveItem, CatalogItemFallsBackToTheEmbeddedEntry) {
    const auto embedded =
        resolve_catalog_item(*live, catalog, peers(), "skill:alice/tools:SKILL.md");
    ASSERT_TRUE(embedded);
    EXPECT_EQ(*embedded, catalog.items[0]);
    EXPECT_EQ(resolve_catalog_item(*live, catalog, peers(), "zuv-live:unknown"),
              std::unexpected(std::string("Catalog entry was not found.")));
    EXPECT_TRUE(site.log().empty());
}

TEST_F(ResolveLiveItem, CatalogItemResolvesAKnownLiveRecord) {
    // Without this step the id would be unknown and end in the not-found error. The stored record
    // has no recipe yet, so the page is still read.
    remember_live_record(*live, live_record());
    site.answer_json("/k/pdf-tools", pinned_page());
    const auto item = resolve_catalog_item(*live, catalog, peers(), "zuv-live:pdf-tools");
    ASSERT_TRUE(item) << item.error();
    EXPECT_TRUE(item->install);
}

} // namespace
} // namespace zuv::catalog
