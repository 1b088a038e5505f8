// A live item resolved from its page keeps the recipe and the source it got there when a
// listing row of the same item is read again, through the real commands against a fake site:
// query_catalog lists the item, resolve_catalog_item derives a registry recipe from its page,
// a favourite keeps its record in the cache, and the same listing row comes back.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "catalog/catalog_state.hpp"
#include "catalog/commands/bindings.hpp"
#include "config/peer_config.hpp"
#include "storage/workspace.hpp"
#include "support/fake_github.hpp"
#include "support/temp_dir.hpp"

namespace zuv::catalog {
namespace {

using nlohmann::json;

constexpr char registry_host[] = "https://clawhub.example";
constexpr char listing_target[] = "/api/catalog?sayfa=1&sira=ad";
constexpr char item_id[] = "zuv-live:registry";

std::string listing(const std::string& repo) {
    return json{
        {"page", 1},
        {"more", false},
        {"items",
         {{{"slug", "registry"}, {"type", "skill"}, {"title", "Registry Skill"}, {"repo", repo}}}}}
        .dump();
}

const json registry_recipe = {
    {"kind", "skill"}, {"provider", "clawhub"}, {"owner", "alice"}, {"slug", "registry"}};
const std::string registry_page = std::string(registry_host) + "/alice/skills/registry";

struct RowAgain {
    const char* name;
    bool restart;            // the second listing comes in a new process on the same folders
    const char* second_repo; // the repository of the second listing row
    bool keeps_recipe;

    friend void PrintTo(const RowAgain& row, std::ostream* out) { *out << row.name; }
};

class ListingAfterResolve : public ::testing::TestWithParam<RowAgain> {
protected:
    void SetUp() override {
        site.answer_json(listing_target, listing("alice/tools"));
        site.answer_json("/k/registry",
                         R"(<script type="application/json" id="kur-veri">)"
                         R"({"openclaw":["clawhub install @alice/registry"]}</script>)");
        start();
    }

    void start() {
        app.reset();
        app = std::make_unique<app::HeadlessApp>([] {
            dispatch::CommandBindings bindings;
            bind_catalog_commands(bindings);
            return bindings;
        }());
        config::PeerConfig peers = config::build_peer_config();
        peers.site = site.base();
        peers.skillsRegistry = registry_host;
        const auto ready =
            app->setup({.home = home.path(), .data_dir = data.path(), .peers = peers});
        ASSERT_TRUE(ready) << ready.error();
        app->shell().states().manage(std::make_shared<config::PeerConfig>(peers));
    }

    // What `overview` does first: the store of state.json into the workspace slot.
    void load_workspace() {
        shell::StateRegistry& states = app->shell().states();
        const auto state = states.get<CatalogState>();
        const auto slot = states.get<storage::WorkspaceSlot>();
        ASSERT_TRUE(state && slot);
        auto workspace = storage::load_store(home.path(), data.path(), state->catalog);
        ASSERT_TRUE(workspace) << workspace.error();
        auto held = slot->lock();
        ASSERT_TRUE(held);
        **held = std::move(*workspace);
    }

    // The one item of the listing page.
    json listed_item() {
        const shell::Answer answer = app->call("query_catalog", {{"query", {{"sort", "name"}}}});
        EXPECT_TRUE(answer.ok) << answer.text;
        EXPECT_EQ(answer.value().value("origin", ""), "live");
        const json items = answer.value()["items"];
        EXPECT_EQ(items.size(), 1U) << answer.text;
        return items.empty() ? json() : items[0];
    }

    std::size_t page_reads() const {
        std::size_t reads = 0;
        for (const std::string& target : site.log()) {
            reads += target == "/k/registry" ? 1 : 0;
        }
        return reads;
    }

    zuv::testing::TempDir home;
    zuv::testing::TempDir data;
    zuv::testing::FakeGithub site;
    std::unique_ptr<app::HeadlessApp> app;
};

TEST_P(ListingAfterResolve, KeepsTheResolvedRecipeWithItsSourceForTheSameItem) {
    const RowAgain& again = GetParam();
    EXPECT_EQ(listed_item().value("source", ""), "https://github.com/alice/tools");
    const shell::Answer resolved = app->call("resolve_catalog_item", {{"id", item_id}});
    ASSERT_TRUE(resolved.ok) << resolved.text;
    ASSERT_EQ(resolved.value()["install"], registry_recipe);
    ASSERT_EQ(resolved.value()["source"], registry_page);
    // A favourite keeps the resolved record in the item cache.
    load_workspace();
    ASSERT_TRUE(app->call("toggle_favorite", {{"id", item_id}}).ok);

    if (again.restart) {
        start();
    }
    site.answer_json(listing_target, listing(again.second_repo));
    const json item = listed_item();
    const shell::Answer looked_up = app->call("get_item", {{"id", item_id}});
    ASSERT_TRUE(looked_up.ok) << looked_up.text;
    EXPECT_EQ(looked_up.value(), item);
    if (again.keeps_recipe) {
        EXPECT_EQ(item["install"], registry_recipe);
        // The installer derives the registry recipe again from this page.
        EXPECT_EQ(item["source"], registry_page);
        // A record with a recipe is answered without reading the page again.
        EXPECT_EQ(app->call("resolve_catalog_item", {{"id", item_id}}).value(), item);
        EXPECT_EQ(page_reads(), 1U);
    } else {
        EXPECT_TRUE(item["install"].is_null()) << item;
        EXPECT_EQ(item["source"], "https://github.com/" + std::string(again.second_repo));
    }
}

INSTANTIATE_TEST_SUITE_P(
    RowsSeenAgain, ListingAfterResolve,
    ::testing::Values(RowAgain{"InTheSameProcess", false, "alice/tools", true},
                      RowAgain{"AfterARestartFromTheCache", true, "alice/tools", true},
                      RowAgain{"WithAnotherRepository", false, "bob/tools", false}),
    [](const ::testing::TestParamInfo<RowAgain>& row) { return std::string(row.param.name); });

} // namespace
} // namespace zuv::catalog
