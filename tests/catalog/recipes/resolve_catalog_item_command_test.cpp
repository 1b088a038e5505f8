// resolve_catalog_item through the dispatcher of the headless harness, against a fake site and
// a fake GitHub on 127.0.0.1.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/headless_app.hpp"
#include "catalog/catalog.hpp"
#include "catalog/catalog_state.hpp"
#include "catalog/commands/bindings.hpp"
#include "catalog/live/live_records.hpp"
#include "support/fake_github.hpp"
#include "support/temp_dir.hpp"

namespace zuv::catalog {
namespace {

using nlohmann::json;
using zuv::testing::FakeGithub;

// Forty hexadecimal digits, so it has the form of a full commit id wherever a link or an answer
// carries it.
constexpr char resolve_item_rev[] = "dddddddddddddddddddddddddddddddddddddddd";

// Returns a fresh set holding the catalog commands, which the fixture hands to the app when it is
// constructed.
dispatch::CommandBindings resolve_bindings() {
    dispatch::CommandBindings bindings;
    bind_catalog_commands(bindings);
    return bindings;
}

// Imitates an item's page: the script element with this id holds a JSON object that maps the name
// of a tool to a list of install commands or addresses.
std::string live_page_with(const json& value) {
    return R"(<html><script type="application/json" id="kur-veri">)" + value.dump() +
           "</script></html>";
}

class ResolveCatalogItemCommand : public ::testing::Test {
protected:
    // Both fake servers are members and already exist here, so their addresses can go into the
    // peers before the app is set up with them. A failed assertion in SetUp makes GoogleTest skip
    // the test body, so the tests may use state and live without checking them again.
    void SetUp() override {
        // Starts from the built configuration, so that peers which are not replaced below keep
        // their usual values.
        auto peers = config::build_peer_config();
        peers.site = site.base();
        peers.githubApi = github.base();
        peers.githubWeb = "https://github.example";
        peers.skillsRegistry = "https://clawhub.example";
        const auto ready =
            app.setup({.home = home.path(), .data_dir = data.path(), .peers = peers});
        ASSERT_TRUE(ready) << ready.error();
        shell::StateRegistry& states = app.shell().states();
        state = states.get<CatalogState>();
        ASSERT_TRUE(state && state->catalog);
        ASSERT_TRUE(state->liveCatalog);
        live = state->liveCatalog;
        // The peers, unless setup registers them itself.
        states.manage(std::make_shared<config::PeerConfig>(peers));
    }

    // A live skill or server seen in a listing, without a recipe yet.
    void list(const std::string& slug, const std::string& type, const std::string& name,
              const std::string& repo = "alice/tools") {
        Item item;
        item.id = "zuv-live:" + slug;
        item.name = name;
        item.type = type;
        item.repo = repo;
        // Points at the fake site, so resolving the item requests /k/ plus the slug there, the
        // path each test scripts.
        item.source = site.base() + "/k/" + slug;
        // Enters the item straight into the live catalog, as if a listing had shown it, so no test
        // has to script a listing request first.
        remember_live_record(*live, {.item = std::move(item), .slug = slug});
    }

    zuv::testing::TempDir home;
    zuv::testing::TempDir data;
    FakeGithub site;
    FakeGithub github;
    // Declared after the directories and the servers, so it is destroyed before them: the app
    // never outlives the folders it was given or the servers it talks to.
    app::HeadlessApp app{resolve_bindings()};
    std::shared_ptr<CatalogState> state;
    std::shared_ptr<LiveCatalog> live;
};

// Five items, one for each way to a recipe. The first four are settled by the item's own page, and
// the last needs GitHub.
TEST_F(ResolveCatalogItemCommand, GivesEachRecipeShapeFromTheItemsPage) {
    // The link on the page already names the repository, the commit and the path. The directory is
    // that path without SKILL.md, here pdf-tools.
    list("pinned", "skill", "pdf-tools");
    site.answer_json(
        "/k/pinned",
        fmt::format(R"(<a href="https://github.example/alice/tools/blob/{}/pdf-tools/SKILL.md">)",
                    resolve_item_rev));
    // "@alice/registry" in the install command is split into the owner alice and the slug
    // registry. The item's name, Registry Skill, plays no part in it.
    list("registry", "skill", "Registry Skill");
    site.answer_json("/k/registry",
                     live_page_with({{"openclaw", {"clawhub install @alice/registry"}}}));
    // Two tools state the same server in different ways, one as a bare address and one as a
    // command with --url. They lead to a single http recipe.
    list("weather", "mcp", "Weather");
    site.answer_json(
        "/k/weather",
        live_page_with(
            {{"antigravity", {"https://mcp.weather.example/v1"}},
             {"codex", {"codex mcp add weather --url https://mcp.weather.example/v1"}}}));
    // What follows the double dash is the command to run: its first word becomes command and the
    // rest become args.
    list("runner", "mcp", "Runner");
    site.answer_json("/k/runner",
                     live_page_with({{"claude", {"claude mcp add runner -- uvx runner-mcp"}}}));
    // The page gives no hint, so the recipe is pieced together from GitHub: the default branch,
    // then that branch's commit, then the file tree at the commit. The branch is called trunk to
    // show that its name is read and not taken to be main.
    list("api", "skill", "api");
    site.answer_json("/k/api", "<html></html>");
    github.answer_json("/repos/alice/tools", R"({"default_branch":"trunk"})");
    github.answer_json("/repos/alice/tools/commits/trunk",
                       fmt::format(R"({{"sha":"{}"}})", resolve_item_rev));
    // The tree is asked for by commit and not by branch, so the directory found belongs to the
    // very revision that is pinned.
    github.answer_json(fmt::format("/repos/alice/tools/git/trees/{}?recursive=1", resolve_item_rev),
                       R"({"tree":[{"type":"blob","path":"skills/api/SKILL.md"}]})");

    const std::pair<const char*, json> cases[] = {
        {"pinned",
         {{"kind", "skill"},
          {"repo", "alice/tools"},
          {"revision", resolve_item_rev},
          {"directory", "pdf-tools"}}},
        {"registry",
         {{"kind", "skill"}, {"provider", "clawhub"}, {"owner", "alice"}, {"slug", "registry"}}},
        {"weather",
         {{"kind", "mcp"},
          {"config", {{"type", "http"}, {"url", "https://mcp.weather.example/v1"}}}}},
        {"runner",
         {{"kind", "mcp"},
          {"config", {{"type", "stdio"}, {"command", "uvx"}, {"args", {"runner-mcp"}}}}}},
        {"api",
         {{"kind", "skill"},
          {"repo", "alice/tools"},
          {"revision", resolve_item_rev},
          {"directory", "skills/api"}}},
    };
    for (const auto& [slug, recipe] : cases) {
        // All cases share one loop, so this adds the slug to a failure message to tell which one
        // broke.
        SCOPED_TRACE(slug);
        const shell::Answer answer =
            app.call("resolve_catalog_item", {{"id", std::string("zuv-live:") + slug}});
        ASSERT_TRUE(answer.ok) << answer.text;
        EXPECT_EQ(answer.value()["install"], recipe);
        EXPECT_EQ(answer.value()["id"], std::string("zuv-live:") + slug);
    }
    // Resolving also replaces the source: the item was listed with an address on the fake site and
    // now has the registry address, in the owner/skills/slug form that read_install_recipe demands
    // of a registry item.
    const shell::Answer registry = app.call("resolve_catalog_item", {{"id", "zuv-live:registry"}});
    EXPECT_EQ(registry.value()["source"], "https://clawhub.example/alice/skills/registry");
}

TEST_F(ResolveCatalogItemCommand, AResolvedItemIsNotReadAgain) {
    list("pinned", "skill", "pdf-tools");
    site.answer_json(
        "/k/pinned",
        fmt::format(R"(<a href="https://github.example/alice/tools/blob/{}/SKILL.md">)",
                    resolve_item_rev));
    ASSERT_TRUE(app.call("resolve_catalog_item", {{"id", "zuv-live:pinned"}}).ok);
    const shell::Answer again = app.call("resolve_catalog_item", {{"id", "zuv-live:pinned"}});
    ASSERT_TRUE(again.ok);
    // This link has SKILL.md directly below the commit, so the directory is the repository root,
    // written as a dot.
    EXPECT_EQ(again.value()["install"]["directory"], ".");
    // One page request for two calls: the second is answered from what the first one stored.
    EXPECT_EQ(site.log().size(), 1U);
}

// A failure is a JSON value like any other answer, so the expected text includes the quotation
// marks. A page that answers 404 and an id that was never listed have different texts, which lets
// a caller tell them apart.
TEST_F(ResolveCatalogItemCommand, AnswersPageFailuresAndUnknownIdsAsText) {
    list("gone", "skill", "gone");
    site.answer_json("/k/gone", "{}", 404);
    EXPECT_EQ(app.call("resolve_catalog_item", {{"id", "zuv-live:gone"}}),
              (shell::Answer{.ok = false, .text = R"("Invalid catalog response.")"}));
    EXPECT_EQ(app.call("resolve_catalog_item", {{"id", "zuv-live:never-seen"}}),
              (shell::Answer{.ok = false, .text = R"("Catalog entry was not found.")"}));
}

TEST_F(ResolveCatalogItemCommand, AnswersAnEmbeddedItemUnchangedAsWriteItemWritesIt) {
    // Any item that ships with the catalog will do; the first is taken so that the test does not
    // depend on a particular id. The catalog must not be empty.
    const Item& first = state->catalog->items.front();
    const shell::Answer answer = app.call("resolve_catalog_item", {{"id", first.id}});
    ASSERT_TRUE(answer.ok) << answer.text;
    std::string written;
    write_item(first, written);
    // Compared as text and not as parsed JSON, so the order of the members and the spacing must
    // agree with write_item too.
    EXPECT_EQ(answer.text, written);
    // An embedded item is answered without reading any page.
    EXPECT_TRUE(site.log().empty());
}

} // namespace
} // namespace zuv::catalog
