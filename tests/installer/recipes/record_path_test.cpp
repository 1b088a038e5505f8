// A target whose path state.json cannot hold (not UTF-8) fails with the writer's text before
// anything is downloaded or written.

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/item.hpp"
#include "installer/recipes/install_item_body.hpp"
#include "storage/created/created_files.hpp"
#include "storage/workspace.hpp"
#include "support/agent_environment.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::installer {
namespace {

namespace fs = std::filesystem;

// Tries to install a skill and an MCP server into a home folder whose name is not valid UTF-8, and
// checks that both stop at the same error. Each case calls install_item_body on one shared
// workspace and collects the progress reports through the callback. The error text, the single
// report and the untouched files together show how early the install stopped.
TEST(RecordPath, ATargetThatIsNotUtf8FailsBeforeAnything) {
    zuv::testing::DefaultAgentEnvironment environment;
    zuv::testing::TempDir root;
    // The folder is not created, so a program looked up through PATH is not found there.
    zuv::testing::ScopedEnv path("PATH", (root / "no-programs").string());
    // The byte 0xff occurs in no valid UTF-8 text, yet a POSIX file name may hold it, so the
    // folder can exist while JSON cannot carry its path.
    const fs::path home = root / "home-\xff";
    const fs::path data = root / "data";
    fs::create_directories(home / ".claude");
    auto workspace = storage::load_store(home, data, nullptr);
    ASSERT_TRUE(workspace) << workspace.error();
    storage::CreatedFiles created(data);
    // A peer that is never there: reaching it would fail with another text.
    const InstallServices services{
        .created = created,
        .recover = {},
        .peers = {.skillsRegistry = "http://127.0.0.1:9", .githubArchive = "http://127.0.0.1:9"}};

    // The two kinds would leave different traces, a skill folder or an entry in a config file, so
    // both are tried against the same refusal.
    const struct {
        const char* name;
        const char* type;
        nlohmann::json recipe;
    } cases[] = {
        {"repository skill",
         "skill",
         {{"kind", "skill"},
          {"repo", "acme/skills"},
          {"revision", std::string(40, 'a')},
          {"directory", "."}}},
        {"MCP server",
         "mcp",
         {{"kind", "mcp"}, {"config", {{"type", "http"}, {"url", "https://mcp.example/x"}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        catalog::Item item;
        item.id = std::string(c.type) + ":case";
        item.name = "case-skill";
        item.type = c.type;
        item.install = c.recipe;
        // Declared inside the loop so that each case counts its own reports from zero.
        std::vector<InstallProgress> reports;
        const auto installed = install_item_body(
            *workspace, services, item, "claude", std::nullopt,
            [&](const InstallProgress& progress) { reports.push_back(progress); });
        ASSERT_FALSE(installed);
        EXPECT_EQ(installed.error(), "path contains invalid UTF-8 characters");
        // One report, at the prepare stage, means that no download or write stage was announced
        // before the failure.
        ASSERT_EQ(reports.size(), 1U);
        EXPECT_EQ(reports.front().stage, InstallStage::prepare);
        EXPECT_FALSE(fs::exists(home / ".claude/skills"));
        EXPECT_FALSE(fs::exists(home / ".claude.json"));
        EXPECT_FALSE(fs::exists(data / "created.json"));
        // The store is shared by both cases, so a record left by the first would also fail the
        // second.
        EXPECT_TRUE(workspace->store.installed.empty());
    }
}

} // namespace
} // namespace zuv::installer
