// The catalogue's commands through the real dispatcher on the headless shell, with temporary
// home and data folders: get_item, the favourites and the preferences, what state.json holds
// afterwards and across a restart, and memory put back when a save fails.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/commands/application_commands.hpp"
#include "app/headless_app.hpp"
#include "catalog/catalog.hpp"
#include "catalog/catalog_ids.hpp"
#include "catalog/catalog_state.hpp"
#include "catalog/commands/bindings.hpp"
#include "catalog/commands/item_lookup.hpp"
#include "catalog/live/live_catalog.hpp"
#include "catalog/live/live_records.hpp"
#include "json/writer.hpp"
#include "live_samples.hpp"
#include "storage/workspace.hpp"
#include "support/recording_opener.hpp"
#include "support/temp_dir.hpp"

namespace zuv::catalog {
namespace {

using nlohmann::json;
using testing::live_record;

constexpr char not_found[] = "Catalog entry was not found.";
// Answers well-formed preferences that hold an unknown value. Arguments of the wrong shape get a
// different text, which SavePreferencesStoresOnlyKnownValues relies on.
constexpr char invalid_preference[] = "Geçersiz uygulama tercihi.";

// Each test runs a whole headless application on its own two temporary folders. state and
// workspace_slot point at the objects the commands themselves use, so a test can prepare or
// inspect memory without a command. The workspace starts out empty: tests that change favourites
// or preferences call load_workspace first, and again after a restart.
class CatalogCommands : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // Shared by SetUp and restart. A failed ASSERT in here leaves only this function, not the test
    // that called it.
    void start() {
        // The catalogue's bindings and the application's (open_source), as the program binds
        // them.
        dispatch::CommandBindings bindings;
        app::bind_application_commands(bindings);
        bind_catalog_commands(bindings);
        // The bindings are moved into the application, so both groups have to be bound before this
        // line.
        app = std::make_unique<app::HeadlessApp>(std::move(bindings));
        auto ready = app->setup({.home = home.path(), .data_dir = data.path(), .opener = opener});
        ASSERT_TRUE(ready.has_value()) << ready.error();
        // These are fetched after setup and belong to this application only; restart has to fetch
        // them anew.
        state = app->shell().states().get<CatalogState>();
        workspace_slot = app->shell().states().get<storage::WorkspaceSlot>();
        ASSERT_NE(state, nullptr);
        ASSERT_NE(workspace_slot, nullptr);
    }

    // A new process on the same folders.
    void restart() {
        // The fixture's own references go first. Otherwise they would keep the old state alive
        // after the application is gone, and the new one would not begin with only what the
        // folders hold.
        state.reset();
        workspace_slot.reset();
        app.reset();
        start();
    }

    // What `overview` does first: the store of state.json into the workspace slot.
    void load_workspace() {
        auto workspace = storage::load_store(home.path(), data.path(), state->catalog);
        ASSERT_TRUE(workspace.has_value()) << workspace.error();
        // The lock is itself a result that can fail, hence the check. The first dereference below
        // reaches the guard, the second the optional workspace it protects.
        auto held = workspace_slot->lock();
        ASSERT_TRUE(held.has_value());
        **held = std::move(*workspace);
    }

    // Returns a copy taken under the lock, so a test can keep it and compare it with a later one.
    // load_workspace must have run, because the slot has to hold a workspace.
    storage::Store store_in_memory() {
        auto held = workspace_slot->lock();
        EXPECT_TRUE(held.has_value() && (*held)->has_value());
        return (**held)->store;
    }

    shell::Answer call(const std::string& command, const json& args) {
        return app->call(command, args);
    }

    std::filesystem::path state_file() const { return data / "state.json"; }

    // Reads the file afresh on each call, so it shows what was saved and not what is in memory. A
    // missing or malformed file makes the parser throw, which fails the test.
    json stored() const {
        std::ifstream in(state_file());
        return json::parse(in);
    }

    // The temporary stream closes at the end of the statement, so the text is on disk on return.
    // Call it before load_workspace, which is what reads the file.
    void write_state(const std::string& text) const { std::ofstream(state_file()) << text; }

    // The id of the first embedded item that is not a pick, and of the first pick.
    std::string embedded_id() const {
        for (const Item& item : state->catalog->items) {
            if (!item.pick) {
                return item.id;
            }
        }
        // An empty id means the embedded catalogue has no such item.
        return {};
    }
    std::string pick_id() const {
        for (const Item& item : state->catalog->items) {
            if (item.pick) {
                return item.id;
            }
        }
        return {};
    }

    // Answers as the page receives them: a generic value written with its keys sorted, an item
    // or a record as its own writer writes it.
    static shell::Answer ok(const json& value) { return {true, zuv::json::dump(value)}; }
    static shell::Answer ok_text(std::string text) { return {true, std::move(text)}; }
    static shell::Answer ok_item(const Item& item) {
        std::string text;
        write_item(item, text);
        return ok_text(std::move(text));
    }
    // A refusal travels as a JSON string, so the expected text is quoted and escaped in the same
    // way.
    static shell::Answer failed(const std::string& text) { return {false, zuv::json::dump(text)}; }

    // Both folders are declared before the application. Members are destroyed in reverse order, so
    // the application is gone before its folders are removed.
    zuv::testing::TempDir home;
    zuv::testing::TempDir data;
    // Created once for each test and passed to every start, so the recorded links outlive a
    // restart.
    std::shared_ptr<zuv::testing::RecordingOpener> opener =
        std::make_shared<zuv::testing::RecordingOpener>();
    std::unique_ptr<app::HeadlessApp> app;
    std::shared_ptr<CatalogState> state;
    std::shared_ptr<storage::WorkspaceSlot> workspace_slot;
};

TEST_F(CatalogCommands, GetItemAnswersEmbeddedPickAndCachedLiveIdsAsWriteItemWritesThem) {
    const LiveRecord cached = live_record("cached-tool");
    ASSERT_TRUE(store_live_record(*state->liveCatalog, cached).has_value());
    restart(); // the record is now in its file only

    for (const std::string& id : {embedded_id(), pick_id()}) {
        SCOPED_TRACE(id);
        ASSERT_FALSE(id.empty());
        // The expected item comes from the lookup itself, and the comparison is on the written
        // text, so key order counts as well.
        const auto entry = find_catalog_entry(*state, id);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(call("get_item", {{"id", id}}), ok_item(*entry));
    }
    EXPECT_EQ(call("get_item", {{"id", "zuv-live:cached-tool"}}), ok_item(cached.item));
    EXPECT_EQ(call("get_item", {{"id", "zuv-live:never-seen"}}), failed(not_found));
    // The wording of a missing argument is left open; it only has to mention id.
    const auto missing = call("get_item", json::object());
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.value().get<std::string>().find("id"), std::string::npos);
}

TEST_F(CatalogCommands, OpenSourceOpensTheSourceOfTheItemFound) {
    LiveRecord plain_http = live_record("plain-http");
    plain_http.item.source = "http://example.com/tool";
    // Remembered in memory only, which is enough for the lookup to find it without a cache file.
    remember_live_record(*state->liveCatalog, plain_http);
    const Item& embedded = *std::ranges::find(state->catalog->items, embedded_id(), &Item::id);

    EXPECT_EQ(call("open_source", {{"id", embedded.id}}), ok(nullptr));
    EXPECT_EQ(call("open_source", {{"id", "zuv-live:plain-http"}}),
              failed("Yalnızca HTTPS kaynak bağlantıları açılabilir."));
    EXPECT_EQ(call("open_source", {{"id", "zuv-live:never-seen"}}), failed(not_found));
    // One link for three calls: neither the plain HTTP source nor the unknown id reached the
    // opener.
    EXPECT_EQ(opener->links(), std::vector<std::string>{embedded.source});
}

TEST_F(CatalogCommands, FavouritesPersistAcrossARestart) {
    load_workspace();
    const std::string embedded = embedded_id();
    const std::string pick = pick_id();
    // The answer is the complete list after the change, not only the id that was toggled; the
    // braces build a JSON array.
    EXPECT_EQ(call("toggle_favorite", {{"id", embedded}}), ok({embedded}));
    EXPECT_EQ(call("toggle_favorite", {{"id", pick}}), ok({embedded, pick}));
    // Embedded items and picks need no live record.
    EXPECT_FALSE(std::filesystem::exists(data / "live-items"));

    restart();
    // Checked before the workspace is loaded again, so this is the file as the first run left it.
    EXPECT_EQ(stored().at("favorites"), json({embedded, pick}));
    load_workspace();
    // Toggling removes the id this time, which shows that the favourites were read back from the
    // file.
    EXPECT_EQ(call("toggle_favorite", {{"id", embedded}}), ok({pick}));
    EXPECT_EQ(stored().at("favorites"), json({pick}));
}

TEST_F(CatalogCommands, AFavouredLiveItemIsKeptInTheCacheAndFoundAfterARestart) {
    remember_live_record(*state->liveCatalog, live_record("fresh"));
    load_workspace();
    // The record was only in memory until now. Making it a favourite also writes it to the cache,
    // as otherwise nothing could show it after a restart.
    EXPECT_EQ(call("toggle_favorite", {{"id", "zuv-live:fresh"}}), ok({"zuv-live:fresh"}));
    EXPECT_TRUE(std::filesystem::exists(live_cache_path(*state->liveCatalog, "zuv-live:fresh")));

    restart();
    // get_item answers before the workspace is loaded; it needs the catalogue state and the cache
    // only.
    EXPECT_EQ(call("get_item", {{"id", "zuv-live:fresh"}}).value().at("id"), "zuv-live:fresh");
    load_workspace();
    EXPECT_EQ(call("toggle_favorite", {{"id", "zuv-live:fresh"}}), ok(json::array()));
}

TEST_F(CatalogCommands, ToggleRemovesEveryCopyOfAnId) {
    const std::string embedded = embedded_id();
    // Toggling cannot add an id that is already there, so the duplicate has to be written by hand.
    // One toggle turns embedded, pick, embedded into pick alone; removing just the first copy
    // would leave the item a favourite.
    write_state(json{{"favorites", {embedded, pick_id(), embedded}}}.dump());
    load_workspace();
    EXPECT_EQ(call("toggle_favorite", {{"id", embedded}}), ok({pick_id()}));
    EXPECT_EQ(stored().at("favorites"), json({pick_id()}));
}

TEST_F(CatalogCommands, AnUnknownIdIsNeitherAddedNorWritten) {
    load_workspace();
    EXPECT_EQ(call("toggle_favorite", {{"id", "zuv-live:nowhere"}}), failed(not_found));
    EXPECT_FALSE(std::filesystem::exists(state_file()));
}

TEST_F(CatalogCommands, AFavouriteWhoseRecordIsGoneCanStillBeRemoved) {
    load_workspace();
    // The site's shelf adopts ids whose records this program never saw.
    EXPECT_EQ(call("add_favorites", {{"ids", {"zuv-live:gone"}}}), ok({"zuv-live:gone"}));
    // The id has no record anywhere, so a removal must not depend on the lookup succeeding. Only
    // adding does.
    EXPECT_EQ(call("toggle_favorite", {{"id", "zuv-live:gone"}}), ok(json::array()));
    EXPECT_EQ(stored().at("favorites"), json::array());
    // Once removed, it is an unknown id again.
    EXPECT_EQ(call("toggle_favorite", {{"id", "zuv-live:gone"}}), failed(not_found));
}

TEST_F(CatalogCommands, ACacheThatCannotBeWrittenStopsAToggleButNotAnAdd) {
    // A plain file with the folder's name keeps the cache folder from being created.
    std::ofstream(data / "live-items") << "a file where the folder goes";
    remember_live_record(*state->liveCatalog, live_record("known"));
    load_workspace();

    // The record is known in memory, so the lookup succeeds and the refusal comes from writing the
    // cache. That write precedes the change: neither the favourites in memory nor state.json are
    // touched.
    const auto toggled = call("toggle_favorite", {{"id", "zuv-live:known"}});
    EXPECT_FALSE(toggled.ok);
    EXPECT_FALSE(toggled.value().get<std::string>().empty());
    EXPECT_TRUE(store_in_memory().favorites.empty());
    EXPECT_FALSE(std::filesystem::exists(state_file()));

    // The same id goes in by this command, which does not let the cache decide.
    EXPECT_EQ(call("add_favorites", {{"ids", {"zuv-live:known"}}}), ok({"zuv-live:known"}));
}

TEST_F(CatalogCommands, AFailedSaveLeavesMemoryAsItWas) {
    load_workspace();
    const std::string embedded = embedded_id();
    ASSERT_TRUE(call("toggle_favorite", {{"id", embedded}}).ok);
    // Taken after one successful save, so the comparison is against a store with content and not
    // an empty one.
    const storage::Store before = store_in_memory();
    // A folder where state.json goes: every save fails, the old content is lost to no one.
    std::filesystem::remove(state_file());
    std::filesystem::create_directory(state_file());

    // Toggle appears twice, since adding and removing are separate changes to undo. All four would
    // alter the store if their save succeeded.
    const std::vector<std::pair<std::string, json>> changes = {
        {"toggle_favorite", {{"id", pick_id()}}},
        {"toggle_favorite", {{"id", embedded}}},
        {"add_favorites", {{"ids", {"zuv-live:new"}}}},
        {"save_preferences", {{"preferences", {{"theme", "dark"}, {"layout", "list"}}}}},
    };
    for (const auto& [command, args] : changes) {
        SCOPED_TRACE(command);
        const auto answer = call(command, args);
        EXPECT_FALSE(answer.ok);
        EXPECT_FALSE(answer.value().get<std::string>().empty());
        EXPECT_EQ(store_in_memory(), before);
    }

    std::filesystem::remove(state_file());
    // Had the failed toggle left the pick in memory, this one would remove it again. Both ids in
    // the answer show that the earlier failures left no trace.
    EXPECT_EQ(call("toggle_favorite", {{"id", pick_id()}}), ok({embedded, pick_id()}));
    // The defaults, not dark and list: this save writes the whole store, so preferences kept from
    // the failed command would surface here.
    EXPECT_EQ(stored().at("preferences"),
              json({{"theme", "system"}, {"layout", "grid"}, {"target", ""}}));
}

TEST_F(CatalogCommands, NothingChangesBeforeTheWorkspaceIsLoaded) {
    // All three commands give the same text while the slot is empty, and none of them creates a
    // workspace of its own.
    const std::string empty_slot = std::string(storage::workspace_empty_text);
    EXPECT_EQ(call("toggle_favorite", {{"id", embedded_id()}}), failed(empty_slot));
    EXPECT_EQ(call("add_favorites", {{"ids", {"zuv-live:a"}}}), failed(empty_slot));
    EXPECT_EQ(call("save_preferences", {{"preferences", json::object()}}), failed(empty_slot));
    // The lookup still comes first.
    EXPECT_EQ(call("toggle_favorite", {{"id", "skill:none"}}), failed(not_found));
    EXPECT_FALSE(std::filesystem::exists(state_file()));
}

TEST_F(CatalogCommands, AddFavoritesTakesOnlyWellFormedLiveIds) {
    load_workspace();
    // Nine characters of prefix and 160 of name make the longest id accepted; one more letter is
    // refused.
    const std::string longest = "zuv-live:" + std::string(160, 'Z');
    const std::vector<std::string> ids = {
        "zuv-live:a",
        "zuv-live:",
        longest,
        longest + "a",
        "zuv-live:two words",
        "zuv-live:çay",
        "ZUV-LIVE:caps",
        "skill:acme/tools:x/SKILL.md",
        "mcp:io.acme/server",
        "zuv-pick:starter",
        "zuv-live:Tool_2-x",
        "zuv-live:a", // a repeat is added once
    };
    // Unfit ids are skipped without failing the call. Dropped are the empty name, the one of 161
    // characters, the space, the non-ASCII letter, the upper-case prefix and the ids of other
    // kinds. The rest keep the order in which they were given.
    EXPECT_EQ(call("add_favorites", {{"ids", ids}}),
              ok({"zuv-live:a", longest, "zuv-live:Tool_2-x"}));
    EXPECT_EQ(stored().at("favorites"), json({"zuv-live:a", longest, "zuv-live:Tool_2-x"}));
    // Ids already there are not added again.
    EXPECT_EQ(call("add_favorites", {{"ids", {"zuv-live:b", "zuv-live:a"}}}),
              ok({"zuv-live:a", longest, "zuv-live:Tool_2-x", "zuv-live:b"}));
}

TEST_F(CatalogCommands, AddFavoritesConsidersTheFirst200Only) {
    load_workspace();
    std::vector<std::string> ids;
    for (int i = 0; i < 250; ++i) {
        ids.push_back("zuv-live:s" + std::to_string(i));
    }
    const auto answer = call("add_favorites", {{"ids", ids}});
    ASSERT_TRUE(answer.ok) << answer.text;
    // s0 to s199 are added and s200 to s249 are dropped; the call still succeeds.
    EXPECT_EQ(answer.value(), json(std::vector<std::string>(ids.begin(), ids.begin() + 200)));
}

TEST_F(CatalogCommands, AddFavoritesWithNothingNewWritesNothing) {
    load_workspace();
    EXPECT_EQ(call("add_favorites", {{"ids", json::array()}}), ok(json::array()));
    EXPECT_FALSE(std::filesystem::exists(state_file()));
    ASSERT_TRUE(call("add_favorites", {{"ids", {"zuv-live:a"}}}).ok);
    // Deleting the file makes a write visible: if the next call saved anything, the file would be
    // back. The answer still lists the favourite, because that comes from memory.
    std::filesystem::remove(state_file());
    EXPECT_EQ(call("add_favorites", {{"ids", {"zuv-live:a", "skill:x"}}}), ok({"zuv-live:a"}));
    EXPECT_FALSE(std::filesystem::exists(state_file()));
}

TEST_F(CatalogCommands, SavePreferencesStoresOnlyKnownValues) {
    load_workspace();
    const json defaults = {{"theme", "system"}, {"layout", "grid"}, {"target", ""}};
    struct Case {
        json preferences;
        shell::Answer answer;
    };
    // The saved preferences, written in declaration order.
    const Case cases[] = {
        {{{"theme", "dark"}, {"layout", "list"}, {"target", "gemini"}}, // not installed: fine
         ok_text(R"({"theme":"dark","layout":"list","target":"gemini"})")},
        // Missing keys take the defaults, not the stored values.
        {json::object(), ok_text(R"({"theme":"system","layout":"grid","target":""})")},
        {json::array({"light", "list", "claude"}),
         ok_text(R"({"theme":"light","layout":"list","target":"claude"})")},
        {json::array({"dark"}), ok_text(R"({"theme":"dark","layout":"grid","target":""})")},
        {{{"theme", "Dark"}}, failed(invalid_preference)},
        {{{"layout", "LIST"}}, failed(invalid_preference)},
        {{{"target", "vim"}}, failed(invalid_preference)},
        {{{"target", " codex"}}, failed(invalid_preference)},
    };
    // The preferences expected in the file, moved on by accepted cases only. The first case has to
    // be an accepted one, because state.json does not exist before it and stored() could not read
    // it.
    json last = defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preferences.dump());
        EXPECT_EQ(call("save_preferences", {{"preferences", c.preferences}}), c.answer);
        if (c.answer.ok) {
            last = c.answer.value();
        }
        // After a refused case this still compares with the last accepted one, so a refusal must
        // leave the file alone.
        EXPECT_EQ(stored().at("preferences"), last);
    }

    // Malformed arguments never reach the body.
    for (const json& malformed :
         {json::array({"dark", "list", "", "extra"}), json({{"theme", 1}}), json(nullptr)}) {
        SCOPED_TRACE(malformed.dump());
        const auto answer = call("save_preferences", {{"preferences", malformed}});
        EXPECT_FALSE(answer.ok);
        // Any text but the one for unknown values, which shows that the arguments were refused for
        // their shape.
        EXPECT_NE(answer.value(), json(invalid_preference));
    }

    restart();
    // The last accepted case was ["dark"], so the file holds dark, grid and an empty target.
    // Neither the malformed calls nor the new start changed it.
    EXPECT_EQ(stored().at("preferences"), last);
}

} // namespace
} // namespace zuv::catalog
