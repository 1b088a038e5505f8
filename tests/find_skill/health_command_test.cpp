// agent_health through the program's dispatcher on a prepared home folder: seven entries in the
// registry's order, the records of state.json, no probe file left and state.json untouched.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "find_skill/health/probe_writable.hpp"
#include "installer/fingerprint/skill_fingerprint.hpp"
#include "storage/workspace.hpp"
#include "support/agent_environment.hpp"
#include "support/file_text.hpp"
#include "support/key_order.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::find_skill {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::read_file;
using testing::write_file;

// Runs the agent_health command against temporary folders and compares its JSON answer with what
// was put on disk. The fixture starts the app on an empty home and data folder, and save() writes
// install records into the data folder. A test first arranges files and records, then calls the
// command through the app and parses the answer text. One test covers a full answer for a mixed
// home, the other a state file that cannot be read. Everything on disk has to be in place before
// the call.
class AgentHealthCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app_.setup({.home = home_.path(), .data_dir = data_.path()}));
    }
    // Goes through storage::save_store, so state.json has the form the store itself writes and the
    // tests hold no copy of it.
    void save(std::vector<storage::Installed> installed) {
        storage::Workspace workspace{
            .home = home_.path(), .dataDir = data_.path(), .store = {}, .catalog = nullptr};
        workspace.store.installed = std::move(installed);
        ASSERT_TRUE(storage::save_store(workspace));
    }

    const testing::DefaultAgentEnvironment environment_;
    const testing::TempDir path_folder_;
    // Points PATH at a folder in which nothing is placed, so agent programs installed on the
    // machine cannot turn up there and change the detected values. The folder is declared first
    // because members are built in order and destroyed in reverse.
    const testing::ScopedEnv path_{"PATH", path_folder_.path().string()};
    const testing::TempDir home_;
    const testing::TempDir data_;
    // Declared last, so the app is destroyed before the folders it works on.
    app::HeadlessApp app_;
};

TEST_F(AgentHealthCommand, AnswersSevenAgentsForAPreparedHome) {
    const fs::path claude_skills = home_ / ".claude" / "skills";
    write_file(claude_skills / "demo" / "SKILL.md", "# Demo\n");
    // Two servers, one with a zuv- key and one without: the count of 2 expected below covers both.
    write_file(home_ / ".claude.json",
               R"({"mcpServers": {"zuv-aa": {"command": "npx"}, "own": {"url": "https://x"}}})");
    fs::create_directories(home_ / ".cursor"); // detected, no skills folder yet
    // Taken from the folder as it now stands, so r1 matches its files and comes out as ok.
    const std::string hash =
        installer::skill_fingerprint(claude_skills / "demo", {.home = home_.path(), .data_dir = {}})
            .value();
    // r1 is intact, the folder of r2 was never created, and r3 names a configuration file that
    // does not exist. r4 has no folder either, but it is disabled and must not show up in the
    // answer.
    save({
        {.id = "r1",
         .itemId = "skill-demo",
         .agentId = "claude",
         .name = "Demo",
         .type = "skill",
         .at = "t",
         .path = (claude_skills / "demo").string(),
         .hash = hash},
        {.id = "r2",
         .itemId = "skill-gone",
         .agentId = "claude",
         .name = "Gone",
         .type = "skill",
         .at = "t",
         .path = (claude_skills / "gone").string()},
        {.id = "r3",
         .itemId = "mcp-x",
         .agentId = "cursor",
         .name = "Server",
         .type = "mcp",
         .at = "t",
         .path = (home_ / ".cursor" / "mcp.json").string(),
         .key = "zuv-bb",
         .config = json{{"command", "npx"}}},
        {.id = "r4",
         .itemId = "skill-off",
         .agentId = "claude",
         .name = "Off",
         .type = "skill",
         .at = "t",
         .path = (claude_skills / "off").string(),
         .disabled = true},
    });
    // Read after save() and before the call, so the comparison at the end shows any write made by
    // the command.
    const std::string state_before = read_file(data_ / "state.json");

    const shell::Answer answer = app_.call("agent_health");
    ASSERT_TRUE(answer.ok) << answer.text;
    const json health = json::parse(answer.text);
    // Fatal on a wrong size, since the checks below index into the array.
    ASSERT_EQ(health.size(), 7U);
    std::vector<std::string> ids;
    for (const json& agent : health) {
        ids.push_back(agent.at("id"));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"codex", "claude", "omp", "cursor", "opencode",
                                             "antigravity", "gemini"}));

    const json& codex = health[0];
    // Parsed a second time as ordered_json, because plain nlohmann::json sorts its keys and would
    // hide the order in which they were written.
    EXPECT_EQ(testing::keys_of(nlohmann::ordered_json::parse(answer.text)[0]),
              (std::vector<std::string>{"id", "name", "detected", "evidence", "binary", "root",
                                        "skillsDir", "skillsDirExists", "skillsDirWritable",
                                        "skillCount", "config", "configStatus", "mcpServers",
                                        "records", "reportSkill", "ok"}));
    EXPECT_EQ(codex.at("detected"), false);
    // Null, not false: for an agent that is not detected there is no answer about writing, and ok
    // stays true.
    EXPECT_EQ(codex.at("skillsDirWritable"), nullptr);
    EXPECT_EQ(codex.at("ok"), true);
    EXPECT_EQ(codex.at("reportSkill"), "missing");

    const json& claude = health[1];
    EXPECT_EQ(claude.at("detected"), true);
    EXPECT_EQ(claude.at("evidence"), "Yapılandırma bulundu");
    EXPECT_EQ(claude.at("skillsDir"), claude_skills.string());
    EXPECT_EQ(claude.at("skillsDirExists"), true);
    EXPECT_EQ(claude.at("skillsDirWritable"), true);
    // Counts what is on disk: demo alone, not the recorded but absent gone and off.
    EXPECT_EQ(claude.at("skillCount"), 1);
    EXPECT_EQ(claude.at("configStatus"), "ok");
    EXPECT_EQ(claude.at("mcpServers"), 2);
    // The folder and the configuration are fine here; the missing r2 is enough to make ok false.
    EXPECT_EQ(claude.at("ok"), false);
    // Neither line has a detail key, and r4 is absent. A detail written as null would make this
    // comparison fail.
    EXPECT_EQ(claude.at("records"),
              json::parse(R"([{"id":"r1","itemId":"skill-demo","name":"Demo","type":"skill",
                  "path":")" +
                          (claude_skills / "demo").string() +
                          R"(","status":"ok","repairable":false},
                  {"id":"r2","itemId":"skill-gone","name":"Gone","type":"skill","path":")" +
                          (claude_skills / "gone").string() +
                          R"(","status":"missing","repairable":true}])"));

    const json& cursor = health[3];
    EXPECT_EQ(cursor.at("skillsDirExists"), false);
    EXPECT_EQ(cursor.at("skillsDirWritable"), true); // tested in ~/.cursor
    EXPECT_EQ(cursor.at("configStatus"), "missing");
    ASSERT_EQ(cursor.at("records").size(), 1U);
    EXPECT_EQ(cursor.at("records")[0].at("detail"), "The configuration file is missing.");
    EXPECT_EQ(cursor.at("ok"), false);
    // The writable answer above must come without creating the skills folder.
    EXPECT_FALSE(fs::exists(home_ / ".cursor" / "skills"));

    for (const auto& entry : fs::recursive_directory_iterator(home_.path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(probe_prefix)) << entry.path();
    }
    EXPECT_EQ(read_file(data_ / "state.json"), state_before);
}

TEST_F(AgentHealthCommand, FailsWithTheStoreText) {
    write_file(data_ / "state.json", "{");
    const shell::Answer answer = app_.call("agent_health");
    ASSERT_FALSE(answer.ok);
    // A failure is also sent as JSON, as a bare string, so it is parsed before its beginning is
    // compared.
    EXPECT_TRUE(
        json::parse(answer.text).get<std::string>().starts_with("Kurulum kaydı okunamadı: "))
        << answer.text;
}

} // namespace
} // namespace zuv::find_skill
