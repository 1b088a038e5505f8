// query_catalog: the live, local and offline answers, the favourites catalogue and the local
// paging, through the query job and through the dispatcher.

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/headless_app.hpp"
#include "app/state/app_state.hpp"
#include "catalog/commands/bindings.hpp"
#include "catalog/live/live_records.hpp"
#include "catalog/query/catalog_query.hpp"
#include "storage/store.hpp"
#include "support/catalog_items.hpp"
#include "support/fake_site/catalog_answers.hpp"
#include "support/temp_dir.hpp"

namespace zuv::catalog {
namespace {

using testing::listing_body;

// Two fixtures ask for catalogue pages and check where the answer came from, using the page's
// origin and the requests that reached the fake site. This one calls run_catalog_query directly on
// a workspace built in memory, with the live catalogue and the folded cache shared by the calls of
// a test. QueryCatalogCommand sends the same questions through a headless app whose site address
// points at the fake. A test that needs a certain listing sets it with answer_listing before it
// asks.
class CatalogQueryJob : public ::testing::Test {
protected:
    // Builds 25 items whose fields follow from the index: 13 authors are "even" and 12 "odd",
    // every fifth item is tagged "five", and stars fall from 100 to 76. Expected pages below are
    // worked out from these rules.
    CatalogQueryJob() {
        nlohmann::json items = nlohmann::json::array();
        for (int i = 0; i < 25; ++i) {
            const std::string n = std::to_string(i);
            items.push_back({{"id", "item-" + n},
                             {"name", "n" + n},
                             {"repo", "o/r" + std::to_string(i % 3)},
                             {"author", i % 2 == 0 ? "even" : "odd"},
                             {"tags", {i % 5 == 0 ? "five" : "other"}},
                             {"stars", 100 - i}});
        }
        // The catalogue has to be in the workspace before the next line, which dereferences it to
        // build the live one.
        workspace.catalog = testing::test_catalog(items);
        auto built = new_live_catalog(data.path(), *workspace.catalog);
        if (!built) {
            // ASSERT_ macros can't be used in a constructor, so a failed build throws and
            // GoogleTest reports it as a failure of the test.
            throw std::runtime_error(built.error());
        }
        live = std::move(*built);
        // The default listing has one usable row, so a question that reaches the site is answered
        // as live unless a test replaces it.
        testing::answer_listing(fake,
                                listing_body(1, true, {testing::row("site", "From the site")}));
    }

    // The site is passed by pointer and lives just for this call. The cache belongs to the
    // fixture, so later calls in a test run on what earlier ones left in it.
    CatalogPage run(const Query& query) {
        const LiveSite site{*live, origin};
        return run_catalog_query(workspace, query, &site, cache);
    }

    testing::TempDir data;
    testing::FakeSite fake;
    // Initialised from fake, so it must stay declared after it.
    std::string origin = fake.origin();
    storage::Workspace workspace;
    std::shared_ptr<LiveCatalog> live;
    FoldedCatalogCache cache;
};

TEST_F(CatalogQueryJob, DecidesBetweenTheSiteAndTheLocalCatalogue) {
    struct Case {
        const char* what;
        nlohmann::json query;
        const char* origin;
        bool asksSite;
    };
    // An unknown sort still goes to the site. A filter by author, tag, readiness or favourites, or
    // the author order, is enough to keep the question local.
    const Case cases[] = {
        {"every default", nlohmann::json::object(), "live", true},
        {"search, kind, category, name order",
         {{"search", "n"}, {"kind", "skill"}, {"sort", "name"}},
         "live",
         true},
        {"stars order", {{"sort", "stars"}}, "live", true},
        {"any other sort", {{"sort", "newest"}}, "live", true},
        {"author", {{"author", "even"}}, "local", false},
        {"author order", {{"sort", "author"}}, "local", false},
        {"tag", {{"tag", "five"}}, "local", false},
        {"only ready", {{"onlyReady", true}}, "local", false},
        {"favourites only", {{"favoritesOnly", true}}, "local", false},
    };
    for (const Case& c : cases) {
        // The fake counts requests over the whole test, so each case compares with the count just
        // before it.
        const std::size_t before = fake.count_of("/api/catalog");
        auto query = json::decode<Query>(c.query);
        ASSERT_TRUE(query) << c.what;
        const CatalogPage page = run(*query);
        EXPECT_EQ(page.origin, c.origin) << c.what;
        EXPECT_EQ(fake.count_of("/api/catalog") - before, c.asksSite ? 1U : 0U) << c.what;
    }
}

TEST_F(CatalogQueryJob, AnswersOfflineWhenTheSiteGivesNoUsablePage) {
    // Three ways to have no usable page: an error status, a body that isn't JSON, and a
    // well-formed listing without rows.
    for (const auto& [body, status] : std::vector<std::pair<std::string, int>>{
             {"{}", 503}, {"not json", 200}, {listing_body(2, false, {}), 200}}) {
        testing::answer_listing(fake, body, status);
        const CatalogPage page = run(Query{});
        EXPECT_EQ(page.origin, "offline") << body;
        // The Recommended order with a page size of 1: the first publisher's first item.
        EXPECT_EQ(testing::ids_of(page.items), std::vector<std::string>{"item-0"});
        EXPECT_EQ(page.pageSize, 1U);
        EXPECT_EQ(page.total, 25U);
        // Both flags stay false although 24 more items follow the one shown.
        EXPECT_FALSE(page.hasMore || page.totalCapped);
    }
    Query by_stars;
    by_stars.sort = "stars";
    // Matches n1 and n10 to n19, eleven items. By falling stars the first three are item-1 with
    // 99, item-10 with 90 and item-11 with 89.
    by_stars.search = "n1";
    by_stars.pageSize = 3;
    const CatalogPage sorted = run(by_stars);
    EXPECT_EQ(sorted.origin, "offline");
    EXPECT_EQ(testing::ids_of(sorted.items),
              (std::vector<std::string>{"item-1", "item-10", "item-11"}));
}

TEST_F(CatalogQueryJob, WithoutALiveCatalogueTheAnswerIsOffline) {
    // A default query would go to the site, as the first case of the table above shows. The null
    // site alone makes it offline, and the fake sees no request.
    const CatalogPage page = run_catalog_query(workspace, Query{}, nullptr, cache);
    EXPECT_EQ(page.origin, "offline");
    EXPECT_EQ(fake.count_of("/api/catalog"), 0U);
}

TEST_F(CatalogQueryJob, ClampsLocalPages) {
    struct Case {
        std::uint64_t page, pageSize, answeredPage, answeredSize;
        std::size_t items;
        std::uint64_t total;
        const char* author;
    };
    // The author filter keeps the question local and leaves 13 items. Size 0 becomes 1 and 250
    // becomes 100. Page 9 of size 10 falls back to the last page, index 1, with the 3 items left
    // after the first ten. With no match the page is 0.
    const Case cases[] = {
        {0, 0, 0, 1, 1, 13, "even"},
        {0, 250, 0, 100, 13, 13, "even"},
        {9, 10, 1, 10, 3, 13, "even"},
        {9, 10, 0, 10, 0, 0, "nobody"},
    };
    for (const Case& c : cases) {
        Query query;
        query.author = c.author;
        query.page = c.page;
        query.pageSize = c.pageSize;
        const CatalogPage page = run(query);
        EXPECT_EQ(page.origin, "local");
        EXPECT_EQ(page.page, c.answeredPage) << c.page << "/" << c.pageSize;
        EXPECT_EQ(page.pageSize, c.answeredSize) << c.page << "/" << c.pageSize;
        EXPECT_EQ(page.items.size(), c.items) << c.page << "/" << c.pageSize;
        EXPECT_EQ(page.total, c.total) << c.page << "/" << c.pageSize;
        std::string written;
        write_catalog_page(page, written);
        // The two flags are left out of the JSON of a local page altogether, not written as false.
        EXPECT_EQ(written.find("hasMore"), std::string::npos);
        EXPECT_EQ(written.find("totalCapped"), std::string::npos);
    }
}

TEST_F(CatalogQueryJob, FavouritesIncludeCachedLiveItems) {
    remember_live_record(
        *live, LiveRecord{testing::test_item(
                              {{"id", "zuv-live:kept"}, {"name", "kept"}, {"repo", "o/r0"}}),
                          "kept"});
    // Has the id of a catalogue item but another name and repository, to show which of the two is
    // answered.
    remember_live_record(
        *live,
        LiveRecord{testing::test_item({{"id", "item-2"}, {"name", "site copy"}, {"repo", "o/new"}}),
                   "two"});
    // "gone" is in neither source and drops out without an error.
    workspace.store.favorites = {"zuv-live:kept", "item-4", "item-2", "gone"};
    Query query;
    query.favoritesOnly = true;
    query.pageSize = 10;
    query.sort = "name";
    const CatalogPage page = run(query);
    EXPECT_EQ(page.origin, "local");
    // The order proves that sorting uses the live name: "site copy" comes after "n4", whereas the
    // catalogue's "n2" would have come before it.
    EXPECT_EQ(testing::ids_of(page.items),
              (std::vector<std::string>{"zuv-live:kept", "item-4", "item-2"}));
    ASSERT_EQ(page.items.size(), 3U);
    EXPECT_EQ(page.items[2].name, "site copy");
    EXPECT_EQ(fake.count_of("/api/catalog"), 0U);
}

// The command as the page calls it, on the program's setup with the fake site.
class QueryCatalogCommand : public ::testing::Test {
protected:
    // Done here and not in a constructor so that ASSERT_TRUE can stop the test. The site address
    // is replaced before setup, which receives the peers.
    void SetUp() override {
        dispatch::CommandBindings bindings;
        bind_catalog_commands(bindings);
        app = std::make_unique<app::HeadlessApp>(std::move(bindings));
        config::PeerConfig peers = config::build_peer_config();
        peers.site = fake.origin();
        auto ready = app->setup({.home = home.path(), .data_dir = data.path(), .peers = peers});
        ASSERT_TRUE(ready.has_value()) << ready.error();
    }

    // Wraps the value as the command's one argument, so a test can also pass malformed queries.
    shell::Answer query(const nlohmann::json& value) {
        return app->call("query_catalog", {{"query", value}});
    }

    testing::TempDir home;
    testing::TempDir data;
    testing::FakeSite fake;
    // Declared last and so destroyed first, while the fake site and the folders still exist.
    std::unique_ptr<app::HeadlessApp> app;
};

TEST_F(QueryCatalogCommand, AnswersLivePagesFromTheSite) {
    testing::answer_listing(fake, listing_body(1, false, {testing::row("abc", "Demo")}));
    const shell::Answer answer = query({{"sort", "name"}});
    ASSERT_TRUE(answer.ok) << answer.text;
    const nlohmann::json page = answer.value();
    EXPECT_EQ(page["origin"], "live");
    EXPECT_EQ(page["pageSize"], 24);
    EXPECT_EQ(page["hasMore"], false);
    ASSERT_EQ(page["items"].size(), 1U);
    EXPECT_EQ(page["items"][0]["id"], "zuv-live:abc");
    // The first page goes out as sayfa=1 and the name order as sira=ad. The row's id "abc" came
    // back with the prefix zuv-live: above.
    EXPECT_EQ(fake.targets().front(), "/api/catalog?sayfa=1&sira=ad");
}

TEST_F(QueryCatalogCommand, AnswersOfflineWhenTheSiteIsDown) {
    testing::answer_listing(fake, "{}", 500);
    const shell::Answer answer = query(nlohmann::json::object());
    // A site error is not a command error: the answer succeeds with the offline page of size 1.
    ASSERT_TRUE(answer.ok) << answer.text;
    const nlohmann::json page = answer.value();
    EXPECT_EQ(page["origin"], "offline");
    EXPECT_EQ(page["pageSize"], 1);
    EXPECT_FALSE(page.contains("hasMore"));
    EXPECT_FALSE(page.contains("totalCapped"));
}

TEST_F(QueryCatalogCommand, AnswersLocallyForFiltersTheSiteCannotAsk) {
    const shell::Answer answer = query({{"sort", "author"}, {"pageSize", 5}});
    ASSERT_TRUE(answer.ok) << answer.text;
    const nlohmann::json page = answer.value();
    EXPECT_EQ(page["origin"], "local");
    EXPECT_EQ(page["pageSize"], 5);
    // No request of any kind, so setup didn't contact the site either.
    EXPECT_TRUE(fake.targets().empty());
}

TEST_F(QueryCatalogCommand, RefusesBadArgumentsBeforeAnythingRuns) {
    const shell::Answer missing = app->call("query_catalog", nlohmann::json::object());
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.value(), "invalid args `query` for command `query_catalog`: command "
                               "query_catalog missing required key query");
    // The number must be unsigned, so -1 is refused while the arguments are decoded and not
    // clamped like a page that is too high.
    const shell::Answer negative = query({{"page", -1}});
    EXPECT_FALSE(negative.ok);
    EXPECT_EQ(negative.value(), "invalid args `query` for command `query_catalog`: invalid value: "
                                "integer `-1`, expected u64");
    // Eleven values as a plain array instead of an object. Only the failure is checked here, not
    // its text.
    const shell::Answer long_array = query({"", "", "", "", "", false, false, "", 0, 0, 0});
    EXPECT_FALSE(long_array.ok);
    EXPECT_TRUE(fake.targets().empty());
}

TEST_F(QueryCatalogCommand, UnreadableStoreFailsEvenForASiteQuestion) {
    // Written after setup, so the store must be read when the command runs. A default query would
    // go to the site, yet the unreadable store fails it before any request is sent.
    std::ofstream(data.path() / "state.json") << "{\"favorites\": 5}";
    const shell::Answer answer = query(nlohmann::json::object());
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.value().get<std::string>().starts_with("Kurulum kaydı okunamadı: "))
        << answer.text;
    EXPECT_TRUE(fake.targets().empty());
}

} // namespace
} // namespace zuv::catalog
