// `overview` through the real dispatcher on the headless shell, with temporary home and data
// folders: the answer's parts, the workspace slot it fills once and keeps, the recovery it runs
// only when it gets the slot, and the backups it counts.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "app/program_bindings.hpp"
#include "catalog/catalog_state.hpp"
#include "catalog/commands/bindings.hpp"
#include "catalog/overview/catalog_summary.hpp"
#include "installer/fingerprint/content_digest.hpp"
#include "json/writer.hpp"
#include "storage/workspace.hpp"
#include "support/agent_environment.hpp"
#include "support/key_order.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::catalog {
namespace {

using nlohmann::json;
using zuv::testing::keys_of;

// The tests put files into temporary home and data folders, call start() to build the app, then
// send the command and compare its JSON with those files, the catalogue and the workspace slot.
// start() fills app, state and workspace_slot, so whatever uses them comes after it, while
// write_state needs just the data folder and can run on either side. Some tests pass a lambda as
// the recovery to fix its result. The journal tests keep the program's own recovery and steer it
// through pending-agent-change.json.
constexpr char conflict_text[] = "Agent files changed during the interrupted operation. The "
                                 "files and recovery record were preserved.";

class OverviewCommand : public ::testing::Test {
protected:
    // Starts the program's setup, `overview` bound to this recovery in place of the program's.
    void start(std::optional<PendingChangeRecovery> recovery = std::nullopt) {
        dispatch::CommandBindings bindings = app::program_bindings();
        // Rebinding has to fall between taking the program's bindings and moving them into the
        // app. Without a recovery the program's own stays bound, which the journal and sweep tests
        // at the end rely on.
        if (recovery) {
            bind_overview(bindings, std::move(*recovery));
        }
        app = std::make_unique<app::HeadlessApp>(std::move(bindings));
        // ASSERT_ macros return from the enclosing function, which is why start() is void. The
        // error text is streamed so that a failed setup names its cause.
        auto ready = app->setup({.home = home.path(), .data_dir = data.path()});
        ASSERT_TRUE(ready.has_value()) << ready.error();
        // These are the objects the running command works with, not copies, so a test can lock the
        // slot or read the loaded catalogue between two calls.
        state = app->shell().states().get<CatalogState>();
        workspace_slot = app->shell().states().get<storage::WorkspaceSlot>();
        ASSERT_NE(state, nullptr);
        ASSERT_NE(workspace_slot, nullptr);
    }

    // Uses EXPECT rather than ASSERT because it returns a value. A failed answer is recorded with
    // its text and its value is still handed back to the caller.
    json overview_ok() {
        const shell::Answer answer = app->call("overview");
        EXPECT_TRUE(answer.ok) << answer.text;
        return answer.value();
    }

    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is on disk before the next command reads it.
    void write_state(const json& store) const {
        std::ofstream(data / "state.json") << store.dump();
    }

    // Copies the store out of the slot, or gives nullopt while the slot is empty. The first
    // dereference reaches the lock's guard, the second the workspace it may hold. The lock is
    // released on return, so don't call this while the test itself holds the slot.
    std::optional<storage::Store> slot_store() {
        auto held = workspace_slot->lock();
        EXPECT_TRUE(held.has_value());
        if (!held || !**held) {
            return std::nullopt;
        }
        return (**held)->store;
    }

    // Entries differ in their id alone, so act-199 tells which position of a long history an entry
    // came from.
    static json activity(int n) {
        return {{"id", "act-" + std::to_string(n)},
                {"name", "item"},
                {"agentId", "codex"},
                {"action", "install"},
                {"at", "2026-01-01T00:00:00Z"}};
    }

    // The agents' folders follow from the temporary home alone, whatever the caller's
    // environment names.
    testing::DefaultAgentEnvironment agent_environment;
    testing::TempDir home;
    testing::TempDir data;
    // Declared after the folders, so it is destroyed before they are removed.
    std::unique_ptr<app::HeadlessApp> app;
    std::shared_ptr<CatalogState> state;
    std::shared_ptr<storage::WorkspaceSlot> workspace_slot;
};

TEST_F(OverviewCommand, WithoutStateFileAnswersEmptyStoreAndFillsTheSlot) {
    start();
    const json answer = overview_ok();
    EXPECT_EQ(answer.at("installed"), json::array());
    EXPECT_EQ(answer.at("history"), json::array());
    EXPECT_EQ(answer.at("favorites"), json::array());
    EXPECT_EQ(answer.at("preferences"),
              (json{{"theme", "system"}, {"layout", "grid"}, {"target", ""}}));
    EXPECT_EQ(answer.at("stateDir"), data.path().string());
    EXPECT_EQ(answer.at("backups"), 0);
    EXPECT_FALSE(answer.contains("recoveryWarning"));
    EXPECT_FALSE(std::filesystem::exists(data / "state.json")); // overview writes nothing

    // A filled slot with a default store is not the same as an empty slot: slot_store gives
    // nullopt for the second, so the next two checks prove that a missing state file still fills
    // it.
    const std::optional<storage::Store> slot = slot_store();
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(*slot, storage::Store{});
}

TEST_F(OverviewCommand, AnswersTheCatalogueCountsFacetsAndTheSevenAgents) {
    start();
    const json answer = overview_ok();
    // The expected numbers are computed from the catalogue the app itself loaded, so the test
    // holds when the catalogue's contents change.
    const CatalogSummary summary = summarize_catalog(*state->catalog);
    EXPECT_EQ(answer.at("total"), state->catalog->items.size());
    EXPECT_EQ(answer.at("skills"), summary.skills);
    EXPECT_EQ(answer.at("mcp"), summary.mcp);
    EXPECT_EQ(answer.at("installable"), summary.installable);
    EXPECT_EQ(answer.at("generatedAt"), state->catalog->generatedAt);
    EXPECT_EQ(answer.at("source"), state->catalog->source);
    ASSERT_EQ(answer.at("featured").size(), summary.featured.size());
    for (std::size_t i = 0; i < summary.featured.size(); ++i) {
        EXPECT_EQ(answer.at("featured")[i], item_to_value(summary.featured[i]));
    }
    // Stops the test before authors[0] is read from an empty list. Just the first author is
    // compared in full; tags and categories are compared by size.
    ASSERT_FALSE(summary.authors.empty());
    EXPECT_EQ(answer.at("authors")[0],
              json::array({summary.authors[0].name, summary.authors[0].count}));
    EXPECT_EQ(answer.at("authors").size(), summary.authors.size());
    EXPECT_EQ(answer.at("tags").size(), summary.tags.size());
    EXPECT_EQ(answer.at("categories").size(), summary.categories.size());

    std::vector<std::string> ids;
    for (const json& agent : answer.at("agents")) {
        ids.push_back(agent.at("id"));
        // rfind with start position 0 can match at the beginning alone, so a result of 0 means
        // that the path starts with the temporary home.
        EXPECT_EQ(agent.at("skills").get<std::string>().rfind(home.path().string(), 0), 0U)
            << agent.dump();
    }
    // The order matters as well as the set: the detection test below picks codex as agents[0] and
    // cursor as agents[3].
    EXPECT_EQ(ids, (std::vector<std::string>{"codex", "claude", "omp", "cursor", "opencode",
                                             "antigravity", "gemini"}));
}

TEST_F(OverviewCommand, AgentsAreDetectedOnTheMachine) {
    testing::TempDir bin;
    // The file gets the execute permission on the next line, as a real command would have.
    std::ofstream(bin / "codex") << "#!/bin/sh\n";
    std::filesystem::permissions(bin / "codex", std::filesystem::perms::owner_all);
    // One skill folder with its SKILL.md gives cursor a skillCount of 1, and it has no command in
    // bin, so its evidence must come from its configuration.
    std::filesystem::create_directories(home / ".cursor/skills/pdf");
    std::ofstream(home / ".cursor/skills/pdf/SKILL.md") << "---\nname: pdf\n---\n";
    // PATH becomes this one folder, so agent commands installed on the machine running the test
    // can't be found. The variables are set before start() and stay in force until the test ends.
    testing::ScopedEnv path{"PATH", bin.path().string()};
    testing::ScopedEnv codex_home{"CODEX_HOME", std::nullopt};
    testing::ScopedEnv pi_config{"PI_CONFIG_DIR", std::nullopt};
    testing::ScopedEnv pi_agent{"PI_CODING_AGENT_DIR", std::nullopt};
    testing::ScopedEnv xdg{"XDG_CONFIG_HOME", std::nullopt};
    testing::ScopedEnv claude{"CLAUDE_CONFIG_DIR", std::nullopt};
    start();
    const json agents = overview_ok().at("agents");
    ASSERT_EQ(agents.size(), 7U);
    const json codex = agents[0];
    EXPECT_EQ(codex.at("detected"), true);
    EXPECT_EQ(codex.at("evidence"), "Komut bulundu");
    EXPECT_EQ(codex.at("binary"), (bin / "codex").string());
    const json cursor = agents[3];
    EXPECT_EQ(cursor.at("id"), "cursor");
    EXPECT_EQ(cursor.at("evidence"), "Yapılandırma bulundu");
    EXPECT_EQ(cursor.at("binary"), nullptr);
    EXPECT_EQ(cursor.at("skillCount"), 1);
    // Indexes 0 and 3 are codex and cursor, checked above. The other five have neither a command
    // nor a folder here, so they must come back as not found.
    for (const std::size_t i : {1, 2, 4, 5, 6}) {
        SCOPED_TRACE(agents[i].at("id"));
        EXPECT_EQ(agents[i].at("detected"), false);
        EXPECT_EQ(agents[i].at("evidence"), "Bulunamadı");
    }
}

TEST_F(OverviewCommand, AnAgentPathThatIsNotUnicodeFailsWithTheWritersText) {
    // The byte 0xff can't occur in valid UTF-8. It reaches codex's path through the variable, and
    // the whole answer fails instead of leaving that agent out.
    testing::ScopedEnv codex_home{"CODEX_HOME", "/tmp/codex-\xff"};
    start();
    const shell::Answer answer = app->call("overview");
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.value(), "path contains invalid UTF-8 characters");
}

TEST_F(OverviewCommand, WritesItsKeysAndEveryRecordInDeclarationOrder) {
    // Leaves out hash, revision, key and config, yet the answer below must list all twelve keys.
    // nlohmann::json also sorts keys by name when it dumps, so the order in the file can't pass
    // for the declaration order.
    const json installed = {{"path", "/x/skills/r"}, {"at", "2026-01-01T00:00:00Z"},
                            {"type", "skill"},       {"name", "r"},
                            {"agentId", "claude"},   {"itemId", "skill:o/r:SKILL.md"},
                            {"id", "rec-1"},         {"disabled", true}};
    write_state({{"installed", {installed}},
                 {"history", {activity(1)}},
                 {"preferences", {{"target", "codex"}, {"layout", "list"}, {"theme", "dark"}}}});
    // recoveryWarning is present only when a recovery fails, so this one fails on purpose to bring
    // the last key into the comparison.
    start([](storage::Workspace&) -> std::expected<void, std::string> {
        return std::unexpected(std::string(conflict_text));
    });
    const shell::Answer answer = app->call("overview");
    ASSERT_TRUE(answer.ok) << answer.text;
    // ordered_json keeps the keys in the order of the text. Plain json would sort them and hide a
    // wrong order.
    const auto overview = nlohmann::ordered_json::parse(answer.text);

    EXPECT_EQ(keys_of(overview),
              (std::vector<std::string>{"total", "skills", "mcp", "installable", "generatedAt",
                                        "source", "agents", "installed", "history", "favorites",
                                        "preferences", "featured", "authors", "tags", "categories",
                                        "stateDir", "backups", "recoveryWarning"}));
    EXPECT_EQ(keys_of(overview.at("agents")[0]),
              (std::vector<std::string>{"id", "name", "command", "root", "skills", "config",
                                        "format", "detected", "evidence", "binary", "skillCount"}));
    EXPECT_EQ(keys_of(overview.at("installed")[0]),
              (std::vector<std::string>{"id", "itemId", "agentId", "name", "type", "at", "path",
                                        "hash", "revision", "key", "config", "disabled"}));
    EXPECT_EQ(keys_of(overview.at("history")[0]),
              (std::vector<std::string>{"id", "name", "agentId", "action", "at"}));
    EXPECT_EQ(keys_of(overview.at("preferences")),
              (std::vector<std::string>{"theme", "layout", "target"}));

    // Featured items as write_item writes them, facets as [name, count] pairs.
    const CatalogSummary summary = summarize_catalog(*state->catalog);
    ASSERT_FALSE(summary.featured.empty());
    // The raw text is searched for the opening of the array followed by the first item, which ties
    // the item to its position and to the exact output of write_item, appended here to the prefix.
    std::string featured = R"("featured":[)";
    write_item(summary.featured[0], featured);
    EXPECT_NE(answer.text.find(featured), std::string::npos);
    ASSERT_FALSE(summary.authors.empty());
    // The name goes through the JSON writer so that quotes or backslashes in it are escaped as in
    // the answer. The expected text has no spaces between the values.
    const std::string authors = R"("authors":[[)" + zuv::json::dump(summary.authors[0].name) + "," +
                                std::to_string(summary.authors[0].count) + "]";
    EXPECT_NE(answer.text.find(authors), std::string::npos);
}

TEST_F(OverviewCommand, AnswersTheStoreWithTheTwoHundredNewestHistoryEntries) {
    json history = json::array();
    // Newest entries stand first, so of act-0 to act-249 the answer keeps act-0 to act-199 and
    // drops the last fifty.
    for (int i = 0; i < 250; ++i) {
        history.push_back(activity(i));
    }
    // All twelve keys are given, nulls included, so the answer can be compared with this record as
    // a whole.
    const json installed = {{"id", "rec-1"},         {"itemId", "skill:o/r:SKILL.md"},
                            {"agentId", "claude"},   {"name", "r"},
                            {"type", "skill"},       {"at", "2026-01-01T00:00:00Z"},
                            {"path", "/x/skills/r"}, {"hash", "h"},
                            {"revision", nullptr},   {"key", nullptr},
                            {"config", nullptr},     {"disabled", true}};
    write_state({{"installed", {installed}},
                 {"history", history},
                 {"favorites", {"b", "a"}},
                 {"preferences", {{"theme", "dark"}, {"layout", "list"}, {"target", "codex"}}}});
    start();
    const json answer = overview_ok();
    ASSERT_EQ(answer.at("history").size(), 200U);
    EXPECT_EQ(answer.at("history").front(), activity(0));
    EXPECT_EQ(answer.at("history").back(), activity(199));
    EXPECT_EQ(answer.at("installed"), json::array({installed}));
    EXPECT_EQ(answer.at("favorites"), (json{"b", "a"}));
    EXPECT_EQ(answer.at("preferences").at("target"), "codex");
}

TEST_F(OverviewCommand, FillsTheSlotOnceAndKeepsItWhileAnsweringFromAFreshRead) {
    write_state({{"favorites", {"first"}}});
    start();
    EXPECT_EQ(overview_ok().at("favorites"), json::array({"first"}));

    // Changes the file behind the filled slot. The answer must follow the file while the slot
    // keeps the store of the first call, so the two differ from here on.
    write_state({{"favorites", {"second"}}});
    EXPECT_EQ(overview_ok().at("favorites"), json::array({"second"}));
    const std::optional<storage::Store> slot = slot_store();
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(slot->favorites, std::vector<std::string>{"first"});
}

TEST_F(OverviewCommand, RecoveryFailureIsTheWarningAndTheAnswerIsComplete) {
    start([](storage::Workspace&) -> std::expected<void, std::string> {
        return std::unexpected(std::string(conflict_text));
    });
    // overview_ok also checks that the command succeeds: a failed recovery adds a warning and
    // takes nothing else away.
    const json answer = overview_ok();
    EXPECT_EQ(answer.at("recoveryWarning"), conflict_text);
    EXPECT_EQ(answer.at("agents").size(), 7U);
    EXPECT_EQ(answer.at("total"), state->catalog->items.size());
}

TEST_F(OverviewCommand, AnswerShowsWhatTheRecoveryWrote) {
    start([](storage::Workspace& workspace) -> std::expected<void, std::string> {
        // Inserted at the front because history runs from newest to oldest. Saving is what makes
        // the entry visible, since the answer comes from a read of the file made after the
        // recovery.
        workspace.store.history.insert(
            workspace.store.history.begin(),
            storage::Activity{"recovered", "n", "codex", "install", "t"});
        return storage::save_store(workspace);
    });
    const json answer = overview_ok();
    ASSERT_EQ(answer.at("history").size(), 1U);
    EXPECT_EQ(answer.at("history")[0].at("id"), "recovered");
}

TEST_F(OverviewCommand, HeldWorkspaceSkipsRecoveryAndGivesNoWarning) {
    // Shared with the lambda so that copies of it count into one number, and atomic so that the
    // count holds whichever thread runs the command.
    auto recoveries = std::make_shared<std::atomic<int>>(0);
    start([recoveries](storage::Workspace&) -> std::expected<void, std::string> {
        ++*recoveries;
        return std::unexpected(std::string(conflict_text));
    });
    write_state({{"favorites", {"kept"}}});
    {
        // With the slot held, the command must go on without waiting for it, or the call below
        // would never return. The block ends the hold before the later calls.
        auto held = workspace_slot->lock(); // an install running
        ASSERT_TRUE(held.has_value());
        const json answer = overview_ok();
        EXPECT_FALSE(answer.contains("recoveryWarning"));
        EXPECT_EQ(answer.at("favorites"), json::array({"kept"}));
        EXPECT_FALSE(**held); // not filled behind the holder's back
    }
    EXPECT_EQ(*recoveries, 0);
    // Now that the slot is free, the same command gets it and runs the recovery, which moves the
    // count from 0 to 1 and brings the warning.
    EXPECT_TRUE(overview_ok().contains("recoveryWarning"));
    EXPECT_EQ(*recoveries, 1);
}

TEST_F(OverviewCommand, PoisonedWorkspaceIsSkippedNotReported) {
    start([](storage::Workspace&) -> std::expected<void, std::string> {
        return std::unexpected(std::string(conflict_text));
    });
    try {
        auto held = workspace_slot->lock();
        ASSERT_TRUE(held.has_value());
        // The exception has to leave the scope while held is alive: the guard is then destroyed
        // during unwinding, and that poisons the slot before the catch block is entered.
        throw std::runtime_error("holder failed");
    } catch (const std::runtime_error&) {
    }
    ASSERT_TRUE(workspace_slot->poisoned());
    // The bound recovery would fail with conflict_text, so a missing warning shows that it did not
    // run, and the command still succeeds.
    const json answer = overview_ok();
    EXPECT_FALSE(answer.contains("recoveryWarning"));
}

TEST_F(OverviewCommand, UnreadableStateFailsAndLeavesTheSlotEmpty) {
    // The list holds a number where a string belongs, so the file is valid JSON but not a valid
    // store.
    std::ofstream(data / "state.json") << "{\"favorites\": [1]}";
    start();
    const shell::Answer answer = app->call("overview");
    ASSERT_FALSE(answer.ok);
    // Checks the fixed beginning alone; the reader's own detail follows it.
    EXPECT_TRUE(answer.value().get<std::string>().starts_with("Kurulum kaydı okunamadı: "))
        << answer.text;
    // slot_store also expects its lock to succeed, so the failed command must leave the slot empty
    // and not poisoned.
    EXPECT_FALSE(slot_store().has_value());
}

TEST_F(OverviewCommand, CountsEveryBackupEntryFilesAndFoldersAlike) {
    // One folder and three files, the hidden one included, make the expected 4.
    std::filesystem::create_directories(data / "backups" / "folder");
    for (const char* name : {"a.bak", "b", ".hidden"}) {
        std::ofstream(data / "backups" / name) << "x";
    }
    start();
    EXPECT_EQ(overview_ok().at("backups"), 4);
}

TEST_F(OverviewCommand, UnreadableJournalIsKeptAndTheReaderTextIsTheWarning) {
    start();
    // The slot is filled by this call, before the journal exists. The warning from the next call
    // shows that recovery is not limited to the call that fills the slot.
    EXPECT_FALSE(overview_ok().contains("recoveryWarning"));
    const std::string journal = "{\"action\":\"install\"}";
    std::ofstream(data / "pending-agent-change.json") << journal;
    const json answer = overview_ok();
    // The position comes from the journal text: the closing quote of "install" is its 19th
    // character, just before the final brace.
    EXPECT_EQ(answer.at("recoveryWarning"), "missing field `activity_id` at line 1 column 19");
    // Read back and compared as text, so rewriting or removing the journal would fail the test.
    std::ifstream in(data / "pending-agent-change.json");
    std::ostringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), journal);
}

TEST_F(OverviewCommand, AnInterruptedAgentChangeIsFinishedByTheNextOverview) {
    testing::ScopedEnv claude_dir("CLAUDE_CONFIG_DIR", std::nullopt);
    const std::string config = R"({"mcpServers": {"zuv-0123456789abcdef": {"command": "x"}}})";
    // The journal below carries the digest of exactly this text as its "after" state. Both must
    // come from the same string, or the file would no longer match what the install is said to
    // have written.
    std::ofstream(home / ".claude.json") << config;
    const json record = {{"id", "r1"},
                         {"itemId", "mcp:demo"},
                         {"agentId", "claude"},
                         {"name", "Demo"},
                         {"type", "mcp"},
                         {"at", "2026-01-01T00:00:00Z"},
                         {"path", (home / ".claude.json").string()},
                         {"key", "zuv-0123456789abcdef"},
                         {"config", {{"command", "x"}}}};
    // Written by an install that ended after it wrote the configuration.
    std::ofstream(data / "pending-agent-change.json")
        << json{{"action", "install"},
                {"activity_id", "act-1"},
                {"at", "2026-01-01T00:00:01Z"},
                {"record", record},
                {"change",
                 {{"Config", {{"before", nullptr}, {"after", installer::sha256_hex(config)}}}}}}
               .dump();
    start();
    const json answer = overview_ok();
    // The streamed part is evaluated only when the check fails, so at() doesn't throw for the
    // missing key in a passing run.
    EXPECT_FALSE(answer.contains("recoveryWarning")) << answer.at("recoveryWarning");
    ASSERT_EQ(answer.at("installed").size(), 1U);
    EXPECT_EQ(answer.at("installed")[0].at("id"), "r1");
    ASSERT_EQ(answer.at("history").size(), 1U);
    EXPECT_EQ(answer.at("history")[0].at("id"), "act-1");
    // The journal goes once the record and the activity are stored; otherwise the next overview
    // would find it again.
    EXPECT_FALSE(std::filesystem::exists(data / "pending-agent-change.json"));
}

TEST_F(OverviewCommand, TheFirstOverviewSweepsWhatAnEarlierRunLeftInTheAgentsFolders) {
    testing::ScopedEnv claude_dir("CLAUDE_CONFIG_DIR", std::nullopt);
    const std::filesystem::path staging = home / ".claude" / "skills" / ".zuv-stage-Ab12Cd";
    std::filesystem::create_directories(staging);
    // Dated an hour back so that the folder counts as left by an earlier run, not as one being
    // staged now. This must follow the creation, which sets the current time.
    std::filesystem::last_write_time(staging, std::filesystem::file_time_type::clock::now() -
                                                  std::chrono::hours(1));
    start();
    overview_ok();
    EXPECT_FALSE(std::filesystem::exists(staging));
}

TEST_F(OverviewCommand, JournalThatIsALinkIsRefused) {
    start();
    std::ofstream(home / "elsewhere.json") << "{}";
    // The link leads to a readable file, and the expected text speaks of the symbolic link, not of
    // a missing field, so the refusal is about the link and not the content behind it.
    std::filesystem::create_symlink(home / "elsewhere.json", data / "pending-agent-change.json");
    EXPECT_EQ(overview_ok().at("recoveryWarning"), "Sembolik bağlantı içeren hedefe yazılamaz.");
}

} // namespace
} // namespace zuv::catalog
