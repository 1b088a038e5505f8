// Live catalogue pages against a fake site: the page address, the answer checks, the rows,
// the picks and the totals.

#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "catalog/live/live_records.hpp"
#include "catalog/query/listing.hpp"
#include "catalog/query/live_page.hpp"
#include "catalog/query/live_rows.hpp"
#include "support/catalog_items.hpp"
#include "support/fake_site/catalog_answers.hpp"
#include "support/temp_dir.hpp"

namespace zuv::catalog {
namespace {

using namespace std::chrono_literals;
using testing::listing_body;

// Builds the "pick" object of a catalogue item. Only the id and the English summary differ between
// picks; the label is the same for all and the other texts are empty, so a search can tell two
// picks apart only by what a test passes in or by the item around it.
nlohmann::json pick_info(const std::string& id, const std::string& summary) {
    // One empty object serves as the "about" text of both languages.
    const nlohmann::json plain = {
        {"what", ""}, {"use", ""}, {"does", nlohmann::json::array()}, {"ask", ""}};
    return {{"id", id},
            {"label", {{"en", "Pick"}, {"tr", "Seçki"}}},
            {"skills", nullptr},
            {"agents", nlohmann::json::array()},
            {"summary", {{"en", summary}, {"tr", ""}}},
            {"pitch", {{"en", ""}, {"tr", ""}}},
            {"about", {{"en", plain}, {"tr", plain}}},
            {"setup", nlohmann::json::array()}};
}

// Gives each test its own site, data directory, clock and live catalogue, next to four embedded
// items. A test first sets what the fake site answers, then calls ask(), and may move `now`
// between calls; totals and counts kept in `live` carry over from one ask() to the next within a
// test.
class LivePageTest : public ::testing::Test {
protected:
    LivePageTest() {
        // Two picks, a skill that can be installed and an MCP server. The repos matter: a site row
        // is matched to an embedded item by repo and name, as the pdf and srv rows below show. The
        // pick named review-kit has no repo and is found by "git" through its summary, not its
        // name.
        catalog = testing::test_catalog(nlohmann::json::array({
            {{"id", "zuv-pick:git-flow"},
             {"name", "git-flow"},
             {"repo", "acme/git-flow"},
             {"pick", pick_info("git-flow", "Git branches")}},
            {{"id", "zuv-pick:git-review"},
             {"name", "review-kit"},
             {"pick", pick_info("git-review", "Review git changes")}},
            {{"id", "skill:acme/tools:pdf/SKILL.md"},
             {"name", "pdf-tools"},
             {"repo", "acme/tools"},
             {"author", "acme"},
             {"source", "https://github.com/acme/tools"},
             {"install", {{"kind", "skill"}}}},
            {{"id", "mcp:acme/server"},
             {"name", "Acme Server"},
             {"type", "mcp"},
             {"repo", "acme/server"}},
        }));
        // ASSERT macros return from the function they stand in, which a constructor does not
        // allow, so a failed setup throws and GoogleTest reports the test as failed.
        auto built = new_live_catalog(data.path(), *catalog);
        if (!built) {
            throw std::runtime_error(built.error());
        }
        live = std::move(*built);
        // No category counts unless a test gives some.
        testing::answer_counts(fake, R"({"total":0})");
    }

    // The clock is a lambda that reads `now` through `this`, so a later `now += ...` is seen by
    // the next call without building anything else anew.
    LiveSite site_view() {
        return LiveSite{*live, origin, [this] { return now; }};
    }
    // Runs one query the way the tests need it: the embedded items go along so that site rows can
    // take over their ids and picks can be put in front.
    std::expected<CatalogPage, std::string> ask(const Query& query) {
        const LiveSite site = site_view();
        return query_live_catalog(site, query, catalog->items);
    }

    testing::TempDir data;
    testing::FakeSite fake;
    // Must stay below `fake`: members are initialised in the order they are declared, and this one
    // calls into the fake site.
    std::string origin = fake.origin();
    std::shared_ptr<const Catalog> catalog;
    std::shared_ptr<LiveCatalog> live;
    // A fixed start that moves only when a test adds to it, so the waits of an hour or five
    // minutes are exact to the second and take no real time.
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::time_point{} + 100h;
};

// Pages are counted from 0 here, while the site's `sayfa` counts from 1. Fields that are not
// parameters keep the defaults of Query.
Query query_for(std::string search, std::string kind = "", std::uint64_t page = 0) {
    Query query;
    query.search = std::move(search);
    query.kind = std::move(kind);
    query.page = page;
    return query;
}

TEST(CatalogPageUrl, AppendsTheFormEncodedParametersInOrder) {
    struct Case {
        const char* what;
        Query query;
        // Null means that the expected text is built in the loop, because it is too long to write
        // out in the table.
        const char* parameters;
    };
    // Shows each translation at once: page 2 becomes sayfa=3, the spaces around "git" are cut, and
    // the sort "stars" is sent as "yildiz".
    Query example = query_for("  git  ", "skill", 2);
    example.category = "kod";
    example.sort = "stars";
    Query by_name;
    by_name.sort = "name";
    Query wide_category;
    // A category that is too long or holds non-ASCII letters is left out of the address; it does
    // not make the call fail. An unknown kind such as "Skill" is treated the same way.
    wide_category.category = std::string(161, 'a');
    Query turkish_category;
    turkish_category.category = "çizim";
    Query author_sort;
    // None of these five settings reaches the site: the address is the same as for an empty query.
    author_sort.sort = "author";
    author_sort.author = "x";
    author_sort.tag = "y";
    author_sort.onlyReady = true;
    author_sort.pageSize = 5;
    const Case cases[] = {
        {"all parameters", example, "sayfa=3&q=git&tur=skill&alan=kod&sira=yildiz"},
        {"name order", by_name, "sayfa=1&sira=ad"},
        {"kind all", query_for("", "all"), "sayfa=1"},
        {"kind with a capital", query_for("", "Skill"), "sayfa=1"},
        {"category of 161 bytes", wide_category, "sayfa=1"},
        {"non-ASCII category", turkish_category, "sayfa=1"},
        {"never sent", author_sort, "sayfa=1"},
        {"form encoding", query_for("a b&c=d/ç*~"), "sayfa=1&q=a+b%26c%3Dd%2F%C3%A7*%7E"},
        {"search of 200 characters", query_for(std::string(20, 'x') + std::string(180, 'y')),
         nullptr},
    };
    for (const Case& c : cases) {
        auto url = catalog_page_url("https://zuvskills.example", c.query);
        ASSERT_TRUE(url) << c.what << ": " << url.error();
        EXPECT_EQ(url->path, "/api/catalog") << c.what;
        if (c.parameters != nullptr) {
            EXPECT_EQ(url->query.value_or(""), c.parameters) << c.what;
        } else {
            // A search is cut to its first 180 characters: of 20 x and 180 y, the 20 x and 160 y
            // remain.
            EXPECT_EQ(url->query.value_or(""),
                      "sayfa=1&q=" + std::string(20, 'x') + std::string(160, 'y'));
        }
    }
    // 200 letters and one "ü" are 201 characters but 202 bytes. The cut at 180 falls inside the
    // run of "a", so each kept character is one byte in the address and nothing of the "ü" is left
    // to encode.
    auto wide =
        catalog_page_url("https://zuvskills.example", query_for(std::string(200, 'a') + "ü"));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->query->size(), std::string("sayfa=1&q=").size() + 180);
}

// Page 99 is the site's page 100 and the last one with an address; page 100 would be sayfa=101 and
// gives an error.
TEST(CatalogPageUrl, RefusesPagesBeyondTheHundredth) {
    EXPECT_TRUE(catalog_page_url("https://zuvskills.example", query_for("", "", 99)));
    auto url = catalog_page_url("https://zuvskills.example", query_for("", "", 100));
    ASSERT_FALSE(url);
    EXPECT_EQ(url.error(), "Invalid catalog page.");
}

TEST(RepoNameValid, AcceptsOwnerSlashNameWithinTwoHundredBytes) {
    // The limit covers the whole text with its slash: "o/" and 198 letters make 200 bytes and
    // pass, one more letter makes 201 and fails. There must be exactly one slash, with text on
    // both sides that is neither "." nor "..", and non-ASCII letters or spaces are refused.
    const std::pair<std::string, bool> cases[] = {
        {"Owner/Name", true},
        {"a.b_c-d/e.f", true},
        {"o/" + std::string(198, 'n'), true},
        {"o/" + std::string(199, 'n'), false},
        {"a/b/c", false},
        {"../x", false},
        {"x/.", false},
        {"/x", false},
        {"x/", false},
        {"nosl", false},
        {"ö/x", false},
        {"a b/c", false},
    };
    for (const auto& [repo, valid] : cases) {
        EXPECT_EQ(repo_name_valid(repo), valid) << repo;
    }
}

TEST(ListingReading, ReadsObjectAndArrayForms) {
    // Keys may come in any order, an unknown key is skipped with everything nested in it, and a
    // null description reads as absent.
    auto object = read_listing(
        R"({"more":true,"page":2,"x":{"y":[1]},"items":[{"slug":"a","type":"skill","title":"A",)"
        R"("description":null,"stars":4,"stats":{"installs":3}}],"total":9})");
    ASSERT_TRUE(object) << object.error().to_string();
    EXPECT_EQ(object->page, 2U);
    EXPECT_TRUE(object->more);
    EXPECT_EQ(object->total, 9U);
    ASSERT_EQ(object->items.size(), 1U);
    EXPECT_EQ(object->items[0].stars, 4U);
    EXPECT_FALSE(object->items[0].description);
    EXPECT_EQ(object->items[0].stats->installs, 3U);

    // In the array form the place decides the field: page, more, items, then total, which may be
    // left off at the end. A row has eight places, the fifth being the category.
    auto array = read_listing(R"([1,false,[["b","mcp","B",null,"kod",null,null,null]]])");
    ASSERT_TRUE(array) << array.error().to_string();
    EXPECT_FALSE(array->total);
    ASSERT_EQ(array->items.size(), 1U);
    EXPECT_EQ(array->items[0].category, "kod");

    // The counts are also read by place: the total, then pairs of code and count. A pair without
    // its count, such as ["veri"], reads as 0.
    auto counts = read_counts_response(R"([5,[["kod",2],["veri"]]])");
    ASSERT_TRUE(counts) << counts.error().to_string();
    EXPECT_EQ(counts->total, 5U);
    ASSERT_EQ(counts->alanlar.size(), 2U);
    EXPECT_EQ(counts->alanlar[1].count, 0U);
}

TEST(ListingReading, RefusesUnusableAnswers) {
    struct Case {
        const char* body;
        const char* message;
    };
    // Each body breaks one rule. A number written 1.0 is not taken as a page although it is whole,
    // a known key may not come twice, and a row array needs exactly eight places, so seven and
    // nine both fail. The null total is accepted; that body fails only for the text after its
    // closing brace.
    const Case cases[] = {
        {R"({"page":1,"items":[]})", "missing field `more`"},
        {R"({"page":1,"more":false,"items":[{"type":"skill","title":"A"}]})",
         "missing field `slug`"},
        {R"({"page":1,"page":1,"more":false,"items":[]})", "duplicate field `page`"},
        {R"({"page":1.0,"more":false,"items":[]})", "invalid type: floating point `1.0`, "
                                                    "expected u64"},
        {R"({"page":1,"more":false,"items":[],"total":null,"x":1} x)", "trailing characters"},
        {R"([1,false])", "invalid length 2, expected struct Listing with 4 elements"},
        {R"([1,false,[],3,4])", "invalid length 5, expected fewer elements in array"},
        {R"([1,false,[["a","skill","A",null,null,null,null]]])",
         "invalid length 7, expected struct ListingRow with 8 elements"},
        {R"([1,false,[["a","skill","A",null,null,null,null,null,null]]])",
         "invalid length 9, expected fewer elements in array"},
        {R"({"page":1,"more":false,"items":[{"slug":"a","type":null,"title":"A"}]})",
         "invalid type: null, expected a string"},
    };
    for (const Case& c : cases) {
        auto listing = read_listing(c.body);
        ASSERT_FALSE(listing) << c.body;
        EXPECT_EQ(listing.error().message, c.message) << c.body;
    }
    // The total is the one member the counts cannot do without; later tests answer with a total
    // alone and it is used.
    auto counts = read_counts_response(R"({"alanlar":[]})");
    ASSERT_FALSE(counts);
    EXPECT_EQ(counts.error().message, "missing field `total`");
}

TEST_F(LivePageTest, AsksTheSiteForTheQueryAndAnswersALivePage) {
    testing::answer_listing(fake, listing_body(3, true, {testing::row("abc", "Demo")}));
    // The page size of 5 has no effect: a live page holds 24 rows, and the answer says so.
    Query query = query_for("  git  ", "skill", 2);
    query.category = "kod";
    query.sort = "stars";
    query.pageSize = 5;
    auto page = ask(query);
    ASSERT_TRUE(page) << page.error();
    EXPECT_EQ(fake.targets(), std::vector<std::string>{
                                  "/api/catalog?sayfa=3&q=git&tur=skill&alan=kod&sira=yildiz"});
    EXPECT_EQ(page->origin, "live");
    EXPECT_EQ(page->page, 2U);
    EXPECT_EQ(page->pageSize, 24U);
    EXPECT_EQ(page->hasMore, true);
    // The member is absent, not false: it is set only when a total was cut to the cap.
    EXPECT_FALSE(page->totalCapped);
    EXPECT_EQ(testing::ids_of(page->items), std::vector<std::string>{"zuv-live:abc"});
    // 1 item + 24 x 2 earlier pages; git-flow matches "git" but not the category.
    EXPECT_EQ(page->total, 49U);
}

TEST_F(LivePageTest, RefusesAnswersOfTheWrongShape) {
    struct Case {
        const char* what;
        std::uint64_t asked;
        std::string body;
    };
    std::vector<nlohmann::json> rows;
    // Each row has its own slug, so the 25 rows cannot shrink to a page of 24 by dropping repeats.
    for (int i = 0; i < 25; ++i) {
        rows.push_back(testing::row("r" + std::to_string(i), "R"));
    }
    // All three cases ask for page 0, which is sayfa=1. The site may not answer with a later page,
    // with a page number below 1, or with more than 24 rows.
    const Case cases[] = {
        {"a later page", 0, listing_body(2, false, {})},
        {"page 0", 0, listing_body(0, false, {})},
        {"25 rows", 0, listing_body(1, false, rows)},
    };
    for (const Case& c : cases) {
        testing::answer_listing(fake, c.body);
        auto page = ask(query_for("", "", c.asked));
        ASSERT_FALSE(page) << c.what;
        EXPECT_EQ(page.error(), "Invalid catalog page.") << c.what;
    }
    // A failed request has its own message, apart from that of a readable answer with an
    // impossible page.
    testing::answer_listing(fake, "{}", 500);
    auto failed = ask(query_for(""));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "Invalid catalog response.");
}

TEST_F(LivePageTest, EarlierPageThanAskedIsAnEmptyLastPage) {
    // Page 5 asks for sayfa=6 and the site answers with its page 4. The row on it belongs to an
    // earlier page, so it is dropped, and the site's `more` is not passed on; a caller that
    // follows hasMore stops here.
    testing::answer_listing(fake, listing_body(4, true, {testing::row("a", "A")}, 500));
    auto page = ask(query_for("", "", 5));
    ASSERT_TRUE(page) << page.error();
    EXPECT_TRUE(page->items.empty());
    EXPECT_EQ(page->hasMore, false);
}

TEST_F(LivePageTest, OffersNoPageBeyondTheHundredth) {
    // Page 100 is one past the end, so it is answered as an empty last page without asking the
    // site. The same page is an error in catalog_page_url, so it has to be caught before an
    // address is built.
    auto beyond = ask(query_for("", "", 100));
    ASSERT_TRUE(beyond) << beyond.error();
    EXPECT_TRUE(beyond->items.empty());
    EXPECT_EQ(beyond->hasMore, false);
    EXPECT_EQ(beyond->pageSize, 24U);
    EXPECT_EQ(fake.count_of("/api/catalog"), 0U);

    testing::answer_listing(fake, listing_body(100, true, {testing::row("a", "A")}));
    auto last = ask(query_for("", "", 99));
    ASSERT_TRUE(last) << last.error();
    EXPECT_EQ(fake.targets().back(), "/api/catalog?sayfa=100");
    // The site says there is more, but the next page could not be asked for, so hasMore turns
    // false on page 99.
    EXPECT_EQ(last->hasMore, false);

    // The largest number gives an error and not an empty page; adding 1 to it for the site's
    // numbering would wrap to 0.
    auto largest = ask(query_for("", "", UINT64_MAX));
    ASSERT_FALSE(largest);
    EXPECT_EQ(largest.error(), "Invalid catalog page.");
}

TEST_F(LivePageTest, TurnsRowsIntoItems) {
    // Seven of these eleven rows become items, in the order of the site. Dropped are the slug with
    // a slash, the title of only white space, the unknown type and the second row with slug "abc".
    // A bad repo does not drop its row; the repo is only emptied.
    testing::answer_listing(
        fake,
        listing_body(
            1, false,
            {testing::row("abc", "  Demo  ", {{"description", " x "}}),
             testing::row("owner", "Owned", {{"repo", "Owner/Name"}, {"stars", 7}}),
             testing::row("two-slashes", "T", {{"repo", "a/b/c"}}),
             testing::row("dots", "D", {{"repo", "../x"}}), testing::row("bad/slug", "Slash"),
             testing::row("blank", " \t "), testing::row("other", "Other", {{"type", "bundle"}}),
             testing::row("abc", "Again"),
             testing::row("pdf", "PDF-Tools", {{"repo", "ACME/Tools"}, {"stats", {{"liked", 2}}}}),
             testing::row("srv", "ACME server", {{"repo", "acme/server"}, {"type", "mcp"}}),
             testing::row("pick", "git-flow", {{"repo", "acme/git-flow"}})}));
    Query query;
    query.sort = "name"; // no picks in front
    auto page = ask(query);
    ASSERT_TRUE(page) << page.error();
    ASSERT_EQ(testing::ids_of(page->items),
              (std::vector<std::string>{"zuv-live:abc", "zuv-live:owner", "zuv-live:two-slashes",
                                        "zuv-live:dots", "skill:acme/tools:pdf/SKILL.md",
                                        "mcp:acme/server", "zuv-live:pick"}));
    // The title is trimmed but the description is kept as sent. Without a repo there is no author,
    // and the source is the site's own page for the slug.
    const Item& demo = page->items[0];
    EXPECT_EQ(demo.name, "Demo");
    EXPECT_EQ(demo.description, " x ");
    EXPECT_EQ(demo.author, "");
    EXPECT_EQ(demo.source, origin + "/k/abc");
    // With a valid repo the author is the part before the slash and the source points to GitHub.
    const Item& owned = page->items[1];
    EXPECT_EQ(owned.author, "Owner");
    EXPECT_EQ(owned.repo, "Owner/Name");
    EXPECT_EQ(owned.source, "https://github.com/Owner/Name");
    EXPECT_EQ(owned.stars, 7U);
    for (const Item& bad_repo : {page->items[2], page->items[3]}) {
        EXPECT_EQ(bad_repo.repo, "");
        EXPECT_EQ(bad_repo.author, "");
        EXPECT_TRUE(bad_repo.source.starts_with(origin + "/k/"));
    }
    // The row's title and repo match the embedded skill when case is ignored, so the item has the
    // embedded id, name, source and install, while the likes come from the row.
    const Item& skill = page->items[4];
    EXPECT_EQ(skill.name, "pdf-tools");
    EXPECT_EQ(skill.source, "https://github.com/acme/tools");
    EXPECT_TRUE(skill.install);
    EXPECT_EQ(skill.stats->liked, 2U);
    // The server is matched too and has the embedded id, but its name is the title of the row, not
    // the embedded "Acme Server".
    EXPECT_EQ(page->items[5].name, "ACME server");
    // Every item of the page is remembered; the second "abc" row is not.
    auto remembered = find_live_record(*live, "zuv-live:abc");
    ASSERT_TRUE(remembered);
    EXPECT_EQ(remembered->item.name, "Demo");
    EXPECT_EQ(remembered->slug, "abc");
    // An item that took over an embedded id is remembered under that id, not under one made from
    // its slug.
    EXPECT_TRUE(find_live_record(*live, "skill:acme/tools:pdf/SKILL.md"));
}

TEST_F(LivePageTest, SuggestionObjectsGiveLiveItems) {
    // A row can also come as a single JSON object. Extra keys such as "power" are ignored, and the
    // item is remembered just like one from a page.
    auto item = item_from_listing_row(
        *live, catalog->items,
        {{"slug", "s"}, {"type", "skill"}, {"title", "S"}, {"power", 3}, {"fits", {"x"}}}, origin);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->id, "zuv-live:s");
    EXPECT_TRUE(find_live_record(*live, "zuv-live:s"));
    // Without a title there is no item.
    EXPECT_FALSE(
        item_from_listing_row(*live, catalog->items, {{"slug", "t"}, {"type", "skill"}}, origin));
}

TEST_F(LivePageTest, MatchingPicksLeadTheFirstPageOnly) {
    // The first row has the name and repo of the git-flow pick in another case, to show when a row
    // counts as a repeat of a pick.
    const std::vector<nlohmann::json> rows = {
        testing::row("dup", "GIT-FLOW", {{"repo", "Acme/Git-Flow"}}), testing::row("gitx", "gitx")};
    testing::answer_listing(fake, listing_body(1, true, rows, 40));
    auto first = ask(query_for("git"));
    ASSERT_TRUE(first) << first.error();
    // git-flow scores 70 (its name begins with "git"), review-kit 8 (its summary).
    EXPECT_EQ(
        testing::ids_of(first->items),
        (std::vector<std::string>{"zuv-pick:git-flow", "zuv-pick:git-review", "zuv-live:gitx"}));
    // The site's 40 and the two picks. The row dropped as a repeat is not taken off the total.
    EXPECT_EQ(first->total, 42U);

    // Picks are not shown on the second page, so there is nothing for the "dup" row to repeat and
    // it stays. The total still includes the two picks and so does not change from page to page.
    testing::answer_listing(fake, listing_body(2, false, rows, 40));
    auto second = ask(query_for("git", "", 1));
    ASSERT_TRUE(second) << second.error();
    EXPECT_EQ(testing::ids_of(second->items),
              (std::vector<std::string>{"zuv-live:dup", "zuv-live:gitx"}));
    EXPECT_EQ(second->total, 42U);

    // Sorting by stars puts no picks in front and adds none to the total.
    Query by_stars;
    by_stars.sort = "stars";
    testing::answer_listing(fake, listing_body(1, false, {testing::row("a", "A")}));
    auto plain = ask(by_stars);
    ASSERT_TRUE(plain) << plain.error();
    EXPECT_EQ(testing::ids_of(plain->items), std::vector<std::string>{"zuv-live:a"});
    EXPECT_EQ(plain->total, 1U);
}

TEST_F(LivePageTest, CapsLargeTotalsAndRemembersThemAcrossSorts) {
    // The site reports 5000; the answer is cut to 1000 and marked as capped.
    testing::answer_listing(fake, listing_body(1, true, {testing::row("a", "A")}, 5000));
    auto first = ask(query_for("zzz"));
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(first->total, 1000U);
    EXPECT_EQ(first->totalCapped, true);

    // This answer has no total. The one remembered for the same search is used although the sort
    // and the page differ; the rows alone would give 2 x 24 + 1 = 49.
    testing::answer_listing(fake, listing_body(3, true, {testing::row("b", "B")}));
    Query later = query_for("zzz", "", 2);
    later.sort = "name";
    auto again = ask(later);
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(again->total, 1000U);
    EXPECT_EQ(again->totalCapped, true);

    // A smaller remembered total never goes below what the pages so far hold.
    testing::answer_listing(fake, listing_body(1, true, {testing::row("c", "C")}, 30));
    // Asked only to have the total of 30 remembered for this kind.
    ASSERT_TRUE(ask(query_for("", "mcp")));
    testing::answer_listing(fake, listing_body(3, true, {testing::row("c", "C")}));
    auto floor = ask(query_for("", "mcp", 2));
    ASSERT_TRUE(floor) << floor.error();
    // Two earlier pages of 24 and the one row here make 49, which is more than the remembered 30.
    EXPECT_EQ(floor->total, 49U);
    EXPECT_FALSE(floor->totalCapped);
}

TEST_F(LivePageTest, PlainQueriesUseTheCountsRefreshedHourly) {
    testing::answer_listing(fake, listing_body(1, true, {testing::row("a", "A")}));
    // An entry with an odd code and no count does not spoil the answer; the others are still used.
    testing::answer_counts(
        fake, R"({"total":500,"alanlar":[{"code":"kod","count":120},{"code":"bad key"}]})");
    Query kod;
    // Sorting by name keeps the picks out, so the totals below are the site's counts alone.
    kod.sort = "name";
    kod.category = "kod";
    auto page = ask(kod);
    ASSERT_TRUE(page) << page.error();
    EXPECT_EQ(page->total, 120U);
    Query veri = kod;
    veri.category = "veri"; // not among the counts: the floor
    EXPECT_EQ(ask(veri)->total, 1U);
    Query all = kod;
    all.category = "";
    EXPECT_EQ(ask(all)->total, 500U);
    // Three queries with different categories share a single request for the counts.
    EXPECT_EQ(fake.count_of("/api/catalog/alanlar"), 1U);

    testing::answer_counts(fake, R"({"total":900,"alanlar":[{"code":"kod","count":130}]})");
    // The counts are kept for 3600 seconds: one second earlier the old 120 still holds, and at the
    // full hour the new 130 is fetched.
    now += 3599s;
    EXPECT_EQ(ask(kod)->total, 120U);
    now += 1s;
    EXPECT_EQ(ask(kod)->total, 130U);
    EXPECT_EQ(fake.count_of("/api/catalog/alanlar"), 2U);
}

TEST_F(LivePageTest, FailedCountsWaitFiveMinutesAndKeepTheLastGoodOnes) {
    testing::answer_listing(fake, listing_body(1, false, {testing::row("a", "A")}));
    // A total of 0 counts as a failed answer: it is asked again after 300 seconds, not after an
    // hour, and until then the total is the one row on the page.
    testing::answer_counts(fake, R"({"total":0})");
    Query plain;
    plain.sort = "name";
    EXPECT_EQ(ask(plain)->total, 1U);
    now += 299s;
    EXPECT_EQ(ask(plain)->total, 1U);
    EXPECT_EQ(fake.count_of("/api/catalog/alanlar"), 1U);

    testing::answer_counts(fake, R"({"total":70})");
    now += 1s;
    EXPECT_EQ(ask(plain)->total, 70U);
    EXPECT_EQ(fake.count_of("/api/catalog/alanlar"), 2U);

    // When the hour is over the new request fails. The last good total of 70 stays in use, and the
    // next 299 seconds bring no further request, so three were made in all.
    testing::answer_counts(fake, "not json");
    now += 3600s;
    EXPECT_EQ(ask(plain)->total, 70U);
    now += 299s;
    EXPECT_EQ(ask(plain)->total, 70U);
    EXPECT_EQ(fake.count_of("/api/catalog/alanlar"), 3U);
}

} // namespace
} // namespace zuv::catalog
