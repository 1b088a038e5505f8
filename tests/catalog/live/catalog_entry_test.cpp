// find_catalog_entry: live records before embedded items, the first of equal embedded ids,
// and the id index answering as the scan would, over the shipped catalogue too.

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "catalog/embedded_documents.hpp"
#include "catalog/live/catalog_entry.hpp"
#include "catalog/live/live_records.hpp"
#include "catalog/startup_catalog.hpp"
#include "live_samples.hpp"
#include "support/temp_dir.hpp"

namespace zuv::catalog {
namespace {

using testing::live_record;
using testing::sample_item;

// Each test fills a catalogue, opens live records over it and an empty temporary folder, and
// compares the answers of find_catalog_entry with items taken straight from the catalogue. The
// catalogue is complete before live_over runs, since the id index comes from the one given there.
std::shared_ptr<LiveCatalog> live_over(const std::filesystem::path& data, const Catalog& catalog) {
    auto live = new_live_catalog(data, catalog);
    EXPECT_TRUE(live.has_value());
    return *live;
}

TEST(FindCatalogEntry, LiveRecordsComeFirstThenTheFirstEmbeddedItem) {
    zuv::testing::TempDir data;
    Catalog catalog;
    // The two "skill:twice" items differ in repo, so the repo of the answer tells which one was
    // found.
    catalog.items = {sample_item("skill:one"), sample_item("skill:twice", "acme/first"),
                     sample_item("skill:twice", "acme/second"), sample_item("zuv-live:hidden")};
    const auto live = live_over(data.path(), catalog);
    // Shares its id with the embedded "zuv-live:hidden", whose repo is the default "acme/tools".
    LiveRecord hiding = live_record("hidden", "acme/live");
    remember_live_record(*live, hiding);

    EXPECT_EQ(find_catalog_entry(*live, catalog, "skill:one"), catalog.items[0]);
    EXPECT_EQ(find_catalog_entry(*live, catalog, "skill:twice")->repo, "acme/first");
    EXPECT_EQ(find_catalog_entry(*live, catalog, "zuv-live:hidden")->repo, "acme/live");
    // Ids match by exact case, so "SKILL:one" does not find "skill:one".
    EXPECT_EQ(find_catalog_entry(*live, catalog, "SKILL:one").error(),
              "Catalog entry was not found.");
    EXPECT_EQ(find_catalog_entry(*live, catalog, "zuv-live:gone").error(),
              "Catalog entry was not found.");

    // A catalogue other than the indexed one is scanned.
    Catalog other;
    other.items = {sample_item("skill:elsewhere")};
    EXPECT_EQ(find_catalog_entry(*live, other, "skill:elsewhere"), other.items[0]);
}

TEST(FindCatalogEntry, TheIdIndexAnswersAsTheScanOverTheShippedCatalogue) {
    auto catalog = read_embedded_catalog(embedded_catalog_document(), "clawhub.ai");
    ASSERT_TRUE(catalog.has_value()) << catalog.error();
    std::ostringstream warnings;
    // The picks go in before live_over, so the lookups below cover them too.
    add_builtin_picks(*catalog, embedded_picks_document(), warnings);
    zuv::testing::TempDir data;
    const auto live = live_over(data.path(), *catalog);

    for (const Item& item : catalog->items) {
        // The plain scan is the reference. For a repeated id it gives the earlier item, so a later
        // twin is compared with the first one and not with itself.
        const auto first = std::ranges::find_if(
            catalog->items, [&](const Item& other) { return other.id == item.id; });
        const auto found = find_catalog_entry(*live, *catalog, item.id);
        ASSERT_TRUE(found.has_value()) << item.id;
        ASSERT_EQ(*found, *first) << item.id;
    }
    EXPECT_FALSE(find_catalog_entry(*live, *catalog, "skill:nobody/nothing:SKILL.md").has_value());
}

} // namespace
} // namespace zuv::catalog
