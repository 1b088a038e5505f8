// Paging of local answers and the favourites catalogue.

#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "catalog/query/favorites_catalog.hpp"
#include "catalog/query/local_query.hpp"
#include "support/catalog_items.hpp"

namespace zuv::catalog {
namespace {

// Number i gives both the id "item-i" and the name "n" with i. Nothing else is set, so the
// expected pages follow from the names alone.
nlohmann::json numbered_items(int count) {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        items.push_back({{"id", "item-" + std::to_string(i)}, {"name", "n" + std::to_string(i)}});
    }
    return items;
}

// Sorts by name to give the paging tests a fixed order that does not depend on how recommendations
// are mixed.
Query paged(std::uint64_t page, std::uint64_t page_size) {
    Query query;
    query.sort = "name";
    query.page = page;
    query.pageSize = page_size;
    return query;
}

TEST(LocalPaging, ClampsPageSizeAndPage) {
    const FoldedCatalog folded(testing::test_catalog(numbered_items(25)));
    struct Case {
        // The first pair is what is asked, the second what the answer must report after clamping;
        // `items` is how many items the page then holds.
        std::uint64_t page, pageSize;
        std::uint64_t answeredPage, answeredSize;
        std::size_t items;
    };
    // The size is held between 1 and 100, and the page is then held to the last one with items. 25
    // items at 10 a page fill pages 0 to 2, so page 9 is answered as page 2 with 5 items; at 1 a
    // page the largest number becomes page 24.
    const Case cases[] = {
        {0, 0, 0, 1, 1},   {0, 250, 0, 100, 25}, {9, 10, 2, 10, 5},         {1, 10, 1, 10, 10},
        {2, 10, 2, 10, 5}, {3, 10, 2, 10, 5},    {UINT64_MAX, 1, 24, 1, 1},
    };
    for (const Case& c : cases) {
        // The empty third argument is the set of favourite ids; it has no effect while
        // favoritesOnly is off.
        const CatalogPage page =
            query_local_catalog(folded.entries(), paged(c.page, c.pageSize), {});
        EXPECT_EQ(page.total, 25U);
        EXPECT_EQ(page.page, c.answeredPage) << c.page << "/" << c.pageSize;
        EXPECT_EQ(page.pageSize, c.answeredSize) << c.page << "/" << c.pageSize;
        EXPECT_EQ(page.items.size(), c.items) << c.page << "/" << c.pageSize;
        // These three members are absent in a local answer; they are filled in for live pages.
        EXPECT_FALSE(page.hasMore || page.totalCapped || page.origin);
    }
}

TEST(LocalPaging, LaterPagesContinueTheFullOrder) {
    const FoldedCatalog folded(testing::test_catalog(numbered_items(25)));
    std::vector<std::string> paged_ids;
    // Pages of 10, 10 and 5 items. A fourth round would be clamped to page 2 and repeat its ids.
    for (std::uint64_t p = 0; p < 3; ++p) {
        for (auto& id :
             testing::ids_of(query_local_catalog(folded.entries(), paged(p, 10), {}).items)) {
            paged_ids.push_back(id);
        }
    }
    const auto whole =
        testing::ids_of(query_local_catalog(folded.entries(), paged(0, 100), {}).items);
    EXPECT_EQ(paged_ids, whole);
    // Name order by bytes: n0, n1, n10, n11, ...
    ASSERT_GE(whole.size(), 3U);
    // "n10" sorts before "n2" because names are compared byte by byte and not as numbers.
    EXPECT_EQ(whole[2], "item-10");
}

TEST(LocalPaging, NoMatchAnswersPageZero) {
    const FoldedCatalog folded(testing::test_catalog(numbered_items(5)));
    // Page 7 has no last page to be clamped to when nothing matches, so the answer reports page 0;
    // the page size is still the one asked for.
    Query query = paged(7, 10);
    query.search = "zzzz";
    const CatalogPage page = query_local_catalog(folded.entries(), query, {});
    EXPECT_TRUE(page.items.empty());
    EXPECT_EQ(page.total, 0U);
    EXPECT_EQ(page.page, 0U);
    EXPECT_EQ(page.pageSize, 10U);
}

TEST(LocalPaging, FavoritesFilterComparesIdsExactly) {
    const FoldedCatalog folded(testing::test_catalog(numbered_items(5)));
    Query query = paged(0, 10);
    query.favoritesOnly = true;
    // "ITEM-1" matches nothing, since ids are compared with their case. The order of this list
    // plays no part either: the answer is sorted by name.
    const std::vector<std::string> favorites = {"item-3", "ITEM-1", "item-1"};
    const CatalogPage page =
        query_local_catalog(folded.entries(), query, favorite_id_set(favorites));
    EXPECT_EQ(testing::ids_of(page.items), (std::vector<std::string>{"item-1", "item-3"}));
}

// Builds a favourites catalogue from four embedded items and a map that stands for the remembered
// live items. A test fills `cached` first and then calls ids(), because the lookup reads the map
// while the catalogue is built.
class FavoritesCatalogTest : public ::testing::Test {
protected:
    // Lists the entries in order, with a "*" after each id whose item came from the lookup. It
    // tells them by the name "cached", so test items put in the map need that name.
    std::vector<std::string> ids(const std::vector<std::string>& favorites) {
        const FavoritesCatalog favorites_catalog(folded, favorites, lookup);
        std::vector<std::string> out;
        for (const SearchEntry& entry : favorites_catalog.entries()) {
            out.push_back(entry.item->id + (entry.item->name == "cached" ? "*" : ""));
        }
        return out;
    }

    FoldedCatalog folded{testing::test_catalog(numbered_items(4))};
    std::map<std::string, Item> cached;
    // Looks in the map at the time of the call and returns a copy; nullopt means the id is not
    // remembered.
    LiveItemLookup lookup = [this](const std::string& id) -> std::optional<Item> {
        const auto found = cached.find(id);
        if (found == cached.end()) {
            return std::nullopt;
        }
        return found->second;
    };
};

TEST_F(FavoritesCatalogTest, EmbeddedFavoritesInCatalogueOrderThenCachedOnes) {
    cached.emplace("zuv-live:b", testing::test_item({{"id", "zuv-live:b"}, {"name", "cached"}}));
    cached.emplace("zuv-live:a", testing::test_item({{"id", "zuv-live:a"}, {"name", "cached"}}));
    // The embedded items follow the catalogue, so item-0 comes before item-2 although it is the
    // last favourite. Ids found only by the lookup are appended, and "unknown", which neither side
    // has, is left out.
    EXPECT_EQ(ids({"zuv-live:a", "item-2", "unknown", "zuv-live:b", "item-0"}),
              (std::vector<std::string>{"item-0", "item-2", "zuv-live:a*", "zuv-live:b*"}));
}

TEST_F(FavoritesCatalogTest, CachedItemTakesTheEmbeddedItemsPlace) {
    cached.emplace("item-1", testing::test_item({{"id", "item-1"}, {"name", "cached"}}));
    // item-1 is in the catalogue and in the map. The remembered item is used, but at the embedded
    // item's place, and it is not added a second time at the end.
    EXPECT_EQ(ids({"item-3", "item-1", "item-0"}),
              (std::vector<std::string>{"item-0", "item-1*", "item-3"}));
}

TEST_F(FavoritesCatalogTest, CachedItemsAreSearchedByTheirOwnTexts) {
    // The tag is the only text with "pdf", so the search can succeed only if the remembered item
    // gets search texts of its own. The query is in capitals to show that case is ignored there as
    // well.
    cached.emplace(
        "zuv-live:x",
        testing::test_item({{"id", "zuv-live:x"}, {"name", "cached"}, {"tags", {"pdf"}}}));
    const std::vector<std::string> favorites = {"zuv-live:x", "item-0"};
    // The same favourites are needed twice: as a list to build the catalogue and as a set for the
    // favoritesOnly filter of the query.
    const FavoriteIds ids = favorite_id_set(favorites);
    const FavoritesCatalog favorites_catalog(folded, favorites, lookup);
    Query query;
    query.favoritesOnly = true;
    query.search = "PDF";
    query.pageSize = 10;
    const CatalogPage page = query_local_catalog(favorites_catalog.entries(), query, ids);
    EXPECT_EQ(testing::ids_of(page.items), (std::vector<std::string>{"zuv-live:x"}));
}

} // namespace
} // namespace zuv::catalog

namespace zuv::catalog {
namespace {

TEST(FavoritesRecommendedOrder, CachedItemsJoinTheirPublishersGroup) {
    // The groups are made by the whole repo: o/a, o/b and o/c share an owner and are still three
    // groups.
    const FoldedCatalog folded(testing::test_catalog(nlohmann::json::array({
        {{"id", "a1"}, {"repo", "o/a"}},
        {{"id", "a2"}, {"repo", "o/a"}},
        {{"id", "b1"}, {"repo", "o/b"}},
    })));
    const std::map<std::string, Item> cached = {
        {"zuv-live:a3", testing::test_item({{"id", "zuv-live:a3"}, {"repo", "o/a"}})},
        {"zuv-live:c1", testing::test_item({{"id", "zuv-live:c1"}, {"repo", "o/c"}})},
    };
    const LiveItemLookup lookup = [&](const std::string& id) -> std::optional<Item> {
        const auto found = cached.find(id);
        return found == cached.end() ? std::nullopt : std::optional<Item>(found->second);
    };
    // The remembered items are named first, yet they do not lead the answer, so the order cannot
    // come from this list.
    const std::vector<std::string> favorites = {"zuv-live:a3", "zuv-live:c1", "a1", "a2", "b1"};
    const FavoriteIds ids = favorite_id_set(favorites);
    const FavoritesCatalog favorites_catalog(folded, favorites, lookup);
    Query query;
    query.favoritesOnly = true;
    query.pageSize = 10;
    const CatalogPage page = query_local_catalog(favorites_catalog.entries(), query, ids);
    // One item is taken from each group in turn. The first round gives a1, b1 and c1, the second
    // a2, since only o/a has items left, and the third a3. If a3 formed a group of its own, it
    // would come before a2.
    EXPECT_EQ(testing::ids_of(page.items),
              (std::vector<std::string>{"a1", "b1", "zuv-live:c1", "a2", "zuv-live:a3"}));
}

} // namespace
} // namespace zuv::catalog

namespace zuv::catalog {
namespace {

TEST(FavoritesNamedOrders, CachedItemsSortAmongCatalogueItems) {
    const FoldedCatalog folded(testing::test_catalog(nlohmann::json::array({
        {{"id", "d"}, {"name", "delta"}, {"stars", 3}},
        {{"id", "b"}, {"name", "bravo"}},
        {{"id", "f"}, {"name", "foxtrot"}, {"stars", 9}},
        {{"id", "b2"}, {"name", "bravo"}, {"stars", 3}},
    })));
    // The remembered "f" differs from the embedded one in name and stars: "alpha" without stars in
    // place of "foxtrot" with 9. Both orders below show that only the remembered values are used.
    const std::map<std::string, Item> cached = {
        {"zuv-live:c",
         testing::test_item({{"id", "zuv-live:c"}, {"name", "charlie"}, {"stars", 3}})},
        {"f", testing::test_item({{"id", "f"}, {"name", "alpha"}})},
    };
    const LiveItemLookup lookup = [&](const std::string& id) -> std::optional<Item> {
        const auto found = cached.find(id);
        return found == cached.end() ? std::nullopt : std::optional<Item>(found->second);
    };
    const std::vector<std::string> favorites = {"zuv-live:c", "d", "b", "f", "b2"};
    const FavoriteIds ids = favorite_id_set(favorites);
    const FavoritesCatalog favorites_catalog(folded, favorites, lookup);
    Query query;
    query.favoritesOnly = true;
    query.pageSize = 10;
    query.sort = "name";
    // "alpha" puts f first. The two items named "bravo" stay in catalogue order, and "charlie"
    // falls between them and "delta".
    EXPECT_EQ(testing::ids_of(query_local_catalog(favorites_catalog.entries(), query, ids).items),
              (std::vector<std::string>{"f", "b", "b2", "zuv-live:c", "d"}));
    query.sort = "stars";
    // Three items have 3 stars and are ordered by name: bravo, charlie, delta. Those without stars
    // come last, also by name. With its embedded 9 stars, f would have led.
    EXPECT_EQ(testing::ids_of(query_local_catalog(favorites_catalog.entries(), query, ids).items),
              (std::vector<std::string>{"b2", "zuv-live:c", "d", "f", "b"}));
}

} // namespace
} // namespace zuv::catalog

namespace zuv::catalog {
namespace {

TEST(FavoritesCatalogIds, EveryItemOfAFavouriteIdOnceInCatalogueOrder) {
    const FoldedCatalog folded(testing::test_catalog(nlohmann::json::array({
        {{"id", "twice"}, {"name", "first"}},
        {{"id", "other"}, {"name", "other"}},
        {{"id", "twice"}, {"name", "second"}},
        {{"id", "once"}, {"name", "once"}},
    })));
    // No id is remembered, so the entries can come only from the catalogue.
    const LiveItemLookup nothing = [](const std::string&) { return std::optional<Item>(); };
    // The id "twice" stands for two catalogue items and is also listed twice. Both items are kept,
    // but the repeated favourite does not double them, and "once" comes last because the catalogue
    // has it last.
    const FavoritesCatalog favorites(folded, {"once", "twice", "twice", "missing"}, nothing);
    std::vector<std::string> names;
    for (const SearchEntry& entry : favorites.entries()) {
        names.push_back(entry.item->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "once"}));
}

} // namespace
} // namespace zuv::catalog

namespace zuv::catalog {
namespace {

// Pages are cut from one order: asking page by page gives the whole list's order, whichever
// order only sorts the places a page needs.
TEST(LocalPagingOrders, PagesFollowTheWholeOrderForEverySort) {
    // The small remainders make many equal names, repos, authors and star counts, because ties are
    // where pages cut separately could disagree. For example, items 0 and 21 are both named
    // "pdf-0". Every name contains "pdf", so both searches match all 37 items, some at the start
    // of the name and some further in.
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 37; ++i) {
        nlohmann::json item = {{"id", "i" + std::to_string(i)},
                               {"name", (i % 3 == 0 ? "pdf-" : "x-pdf-") + std::to_string(i % 7)},
                               {"repo", "o/r" + std::to_string(i % 4)},
                               {"author", "a" + std::to_string(i % 5)}};
        // Every fourth item, from i1 on, has no stars at all, so the order by stars also has to
        // place items without a value.
        if (i % 4 != 1) {
            item["stars"] = (i * 7) % 11;
        }
        items.push_back(item);
    }
    const FoldedCatalog folded(testing::test_catalog(items));
    for (const std::string search : {"", "pdf"}) {
        for (const std::string sort : {"name", "author", "stars", "recommended"}) {
            Query query;
            query.search = search;
            query.sort = sort;
            // A single page of 100 holds the whole list and serves as the order to compare with.
            query.pageSize = 100;
            const auto whole =
                testing::ids_of(query_local_catalog(folded.entries(), query, {}).items);
            ASSERT_EQ(whole.size(), 37U);
            std::vector<std::string> paged;
            query.pageSize = 5;
            // Seven pages of 5 and one of 2 make 37. The loop must stop at 8: a further page would
            // be clamped to the last one and its two ids would be added again.
            for (query.page = 0; query.page < 8; ++query.page) {
                for (auto& id :
                     testing::ids_of(query_local_catalog(folded.entries(), query, {}).items)) {
                    paged.push_back(id);
                }
            }
            EXPECT_EQ(paged, whole) << "search '" << search << "', sort " << sort;
        }
    }
}

} // namespace
} // namespace zuv::catalog
