// The last removal from a file the program created deletes the file even when the created-files
// list then cannot be updated: that is said on standard error, and the edit still succeeds.

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "agents/agent_registry.hpp"
#include "installer/config_edit/write_mcp_config.hpp"
#include "installer/mcp/mcp_entry.hpp"
#include "installer/mcp/server_name.hpp"
#include "platform/failpoints.hpp"
#include "storage/created/created_files.hpp"
#include "support/agent_environment.hpp"
#include "support/temp_dir.hpp"

namespace zuv::installer {
namespace {

namespace fs = std::filesystem;

// Installs an entry through the real write path, then removes it with a failpoint armed for the
// update of the list. The home and data folders lie in a temp folder, so the files made here stay
// there.
TEST(CreatedListFailure, TheEditStandsAndTheFailureIsReported) {
    zuv::testing::DefaultAgentEnvironment environment;
    zuv::testing::TempDir root;
    const fs::path home = root / "home";
    const fs::path data = root / "data";
    fs::create_directories(home);
    auto loaded = storage::load_store(home, data, nullptr);
    ASSERT_TRUE(loaded) << loaded.error();
    storage::Workspace workspace = std::move(*loaded);
    storage::CreatedFiles created(data);

    agents::Agent cursor;
    for (const agents::Agent& agent : agents::agent_registry(home)) {
        if (agent.id == "cursor") {
            cursor = agent;
        }
    }
    const nlohmann::json recipe = {{"type", "http"}, {"url", "https://mcp.example/x"}};
    // The record below stores this entry as its `config`, and the same record serves both the
    // install and the removal.
    auto entry = build_mcp_entry(cursor, recipe);
    ASSERT_TRUE(entry) << entry.error();
    const storage::Installed record{.id = "11111111-1111-4111-8111-111111111111",
                                    .itemId = "mcp:acme",
                                    .agentId = "cursor",
                                    .name = "Acme",
                                    .type = "mcp",
                                    .at = "2026-01-02T03:04:05Z",
                                    .path = cursor.config.string(),
                                    .key = mcp_server_name("mcp:acme"),
                                    .config = *entry,
                                    .createdMap = true};
    // The file has to be on the list before the install writes it, since only a file known as
    // created by the program may be deleted with its last entry.
    ASSERT_TRUE(created.record_created_file(cursor.config, std::nullopt));
    ASSERT_TRUE(write_mcp_config(workspace, created, record, cursor, ActivityAction::install));
    // Shows that the install really made the file; otherwise its absence at the end would mean
    // nothing.
    ASSERT_TRUE(fs::exists(cursor.config));

    platform::reset_failpoints();
    // Armed only after the install, so that the removal alone can run into it.
    platform::arm_failpoint("mcp_config.forget", platform::FailpointEffect::fail);
    ::testing::internal::CaptureStderr();
    const auto removed =
        write_mcp_config(workspace, created, record, cursor, ActivityAction::remove);
    // Ends the capture before any check, so that later output to standard error is not swallowed.
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // Reset ahead of the assertions, because a fatal one returns at once and would leave the
    // failpoint armed for the next test in this process.
    platform::reset_failpoints();

    ASSERT_TRUE(removed) << removed.error();
    // The whole captured text is compared, so any further line on standard error fails the test as
    // well.
    EXPECT_EQ(errors, "ZUV skills could not update its created-files list: "
                      "failpoint mcp_config.forget\n");
    EXPECT_FALSE(fs::exists(cursor.config)) << "the file the program created went";
    // The leftover entry proves that the update really failed, and was not merely reported as
    // failed.
    EXPECT_TRUE(created.find_created_file(cursor.config)) << "the list kept its entry";
    EXPECT_TRUE(workspace.store.installed.empty());
}

} // namespace
} // namespace zuv::installer
