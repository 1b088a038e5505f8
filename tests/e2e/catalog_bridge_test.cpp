// The catalogue's commands called from the page of the real program, through the bridge, with
// the site faked on 127.0.0.1.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/fake_server.hpp"
#include "support/key_order.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using nlohmann::json;

// The value of a call that resolves, as the page holds it, written back by the page itself: its
// members stand in the order in which the page received them.
nlohmann::ordered_json invoke_in_page_order(WebDriverSession& page, const std::string& command,
                                            const json& args) {
    // The page turns the value into text itself, so the answer crosses the driver as one string
    // and no JSON object on the way can reorder its members. `args.dump()` is pasted in as a
    // JavaScript literal; `command` goes between single quotes as it stands, so it must hold no
    // quote.
    const json text = page.execute_async("const done = arguments[arguments.length - 1];"
                                         "window.__ZUV_SHELL__.invoke('" +
                                         command + "', " + args.dump() +
                                         ").then(v => done(JSON.stringify(v)), e => done(null));");
    // A rejected call ends in `done(null)`, which is not a string. The failure is recorded without
    // stopping, because ASSERT macros cannot be used in a function that returns a value; the
    // caller gets null, and its next `at` on that throws.
    if (!text.is_string()) {
        ADD_FAILURE() << command << " was rejected";
        return nullptr;
    }
    // `ordered_json` keeps members in the order of the text, while plain `json` would sort them by
    // key and hide the order under test.
    return nlohmann::ordered_json::parse(text.get<std::string>());
}

// The site's catalogue: one page with one live MCP server, its counts and its item page.
class FakeCatalogSite {
public:
    // The routes are registered while `server_` is being built. The handlers capture nothing and
    // ignore the request, so the same row comes back whatever page or filter is asked for.
    FakeCatalogSite()
        : server_([](httplib::Server& server) {
              server.Get("/api/catalog", [](const httplib::Request&, httplib::Response& res) {
                  const json row = {{"slug", "weather"}, {"title", "Weather"}, {"type", "mcp"}};
                  // The inner braces around `row` make an array with one object in it, which
                  // agrees with the total of 1 given below.
                  res.set_content(json{{"page", 1}, {"more", false}, {"items", {row}}}.dump(),
                                  "application/json");
              });
              server.Get("/api/catalog/alanlar",
                         [](const httplib::Request&, httplib::Response& res) {
                             res.set_content(R"({"total":1})", "application/json");
                         });
              server.Get("/k/weather", [](const httplib::Request&, httplib::Response& res) {
                  // Each agent's value is an array of one string, and both strings carry the same
                  // address, the one the resolved install must show.
                  const json block = {
                      {"antigravity", {"https://mcp.weather.example/v1"}},
                      {"codex", {"codex mcp add weather --url https://mcp.weather.example/v1"}}};
                  res.set_content(R"(<html><script type="application/json" id="kur-veri">)" +
                                      block.dump() + "</script></html>",
                                  "text/html");
              });
          }) {}

    std::string origin() const { return server_.origin(); }

private:
    FakeServer server_;
};

// One session runs through all the steps, and later expectations build on earlier ones: the
// favourites start empty, then grow by one id at a time.
TEST(CatalogBridge, PageReadsAndChangesTheCatalogueThroughTheShell) {
    // Declared before the page, the site is destroyed after it, so it still answers while the
    // program shuts down.
    FakeCatalogSite site;
    ProgramFolders folders;
    std::map<std::string, std::string> environment = folders.environment();
    // Set before the session starts, since the program is launched with this environment.
    environment["ZUV_PEERS_JSON"] =
        json{{"site", site.origin()}, {"githubApi", site.origin()}}.dump();
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());

    const json first = invoke_in_page(page, "overview", json::object());
    ASSERT_EQ(first.at("ok"), true) << first.dump();
    const json& overview = first.at("value");
    EXPECT_GT(overview.at("total").get<std::uint64_t>(), 0U);
    EXPECT_EQ(overview.at("agents").size(), 7U);
    EXPECT_EQ(overview.at("stateDir"), folders.data_dir().string());
    EXPECT_EQ(overview.at("favorites"), json::array());
    // Guards the `[0]` below, which is undefined on an empty const array.
    ASSERT_FALSE(overview.at("featured").empty());
    const std::string embedded_id = overview.at("featured")[0].at("id");

    const json item = invoke_in_page(page, "get_item", {{"id", embedded_id}});
    ASSERT_EQ(item.at("ok"), true) << item.dump();
    EXPECT_EQ(item.at("value").at("id"), embedded_id);

    const json query = {
        {"search", ""}, {"kind", "all"},      {"category", ""},         {"author", ""},
        {"tag", ""},    {"onlyReady", false}, {"favoritesOnly", false}, {"sort", "recommended"},
        {"page", 0},    {"pageSize", 24}};
    const json listed = invoke_in_page(page, "query_catalog", {{"query", query}});
    ASSERT_EQ(listed.at("ok"), true) << listed.dump();
    EXPECT_EQ(listed.at("value").at("origin"), "live");
    // Other rows may stand beside the live one, so the whole list is searched. The id is the slug
    // behind a prefix: `weather` becomes `zuv-live:weather`.
    bool live_listed = false;
    for (const json& row : listed.at("value").at("items")) {
        live_listed = live_listed || row.at("id") == "zuv-live:weather";
    }
    EXPECT_TRUE(live_listed) << listed.dump();

    const json resolved =
        invoke_in_page(page, "resolve_catalog_item", {{"id", "zuv-live:weather"}});
    ASSERT_EQ(resolved.at("ok"), true) << resolved.dump();
    // The extra parentheses keep the preprocessor from splitting the braced value at its commas.
    EXPECT_EQ(resolved.at("value").at("install"),
              (json{{"kind", "mcp"},
                    {"config", {{"type", "http"}, {"url", "https://mcp.weather.example/v1"}}}}));

    // The list was empty, so the toggle adds the id; on an id already there it would take it out.
    const json toggled = invoke_in_page(page, "toggle_favorite", {{"id", embedded_id}});
    EXPECT_EQ(toggled, (json{{"ok", true}, {"value", {embedded_id}}}));
    const json added = invoke_in_page(page, "add_favorites", {{"ids", {"zuv-live:weather"}}});
    EXPECT_EQ(added, (json{{"ok", true}, {"value", {embedded_id, "zuv-live:weather"}}}));
    const json preferences = {{"theme", "dark"}, {"layout", "list"}, {"target", "codex"}};
    const json saved = invoke_in_page(page, "save_preferences", {{"preferences", preferences}});
    EXPECT_EQ(saved, (json{{"ok", true}, {"value", preferences}}));

    // A fresh overview shows that the changes were kept by the program and not merely echoed in
    // the answers above.
    const json again = invoke_in_page(page, "overview", json::object());
    ASSERT_EQ(again.at("ok"), true) << again.dump();
    EXPECT_EQ(again.at("value").at("favorites"), (json{embedded_id, "zuv-live:weather"}));
    EXPECT_EQ(again.at("value").at("preferences"), preferences);
}

TEST(CatalogBridge, PageGetsEveryAnswerWithItsMembersInDeclarationOrder) {
    FakeCatalogSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());

    const auto overview = invoke_in_page_order(page, "overview", json::object());
    // The whole list is compared, so a member added, dropped or moved fails here.
    EXPECT_EQ(keys_of(overview),
              (std::vector<std::string>{"total", "skills", "mcp", "installable", "generatedAt",
                                        "source", "agents", "installed", "history", "favorites",
                                        "preferences", "featured", "authors", "tags", "categories",
                                        "stateDir", "backups"}));
    ASSERT_FALSE(overview.at("featured").empty());
    const nlohmann::ordered_json& featured = overview.at("featured")[0];
    const std::vector<std::string> item_keys = {"id",      "name",     "description", "type",
                                                "author",  "repo",     "source",      "tags",
                                                "install", "featured", "license",     "category"};
    const std::vector<std::string> featured_keys = keys_of(featured);
    // Without at least 12 keys, `begin() + 12` below would run past the end. Further members may
    // follow the twelve.
    ASSERT_GE(featured_keys.size(), item_keys.size());
    EXPECT_EQ(std::vector<std::string>(featured_keys.begin(), featured_keys.begin() + 12),
              item_keys);

    // The same item, alone, arrives as the same text.
    const auto item = invoke_in_page_order(page, "get_item", {{"id", featured.at("id")}});
    EXPECT_EQ(item.dump(), featured.dump());

    // Only two of the ten fields sent in the first test are given. Naming an author makes the
    // origin `local`, even though the fake site is up.
    const auto local = invoke_in_page_order(
        page, "query_catalog", {{"query", {{"author", featured.at("author")}, {"pageSize", 1}}}});
    EXPECT_EQ(keys_of(local),
              (std::vector<std::string>{"items", "total", "page", "pageSize", "origin"}));
    EXPECT_EQ(local.at("origin"), "local");
}

} // namespace
} // namespace zuv::testing
