// The whole configuration edit on real agent files: install, disable, enable and remove in
// every format with their backups, the created-files decisions, and the refusals that leave the
// file, the backups and created.json as they were.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "agents/agent_registry.hpp"
#include "installer/config_edit/merge_mcp_entry.hpp"
#include "installer/config_edit/write_mcp_config.hpp"
#include "installer/mcp/mcp_entry.hpp"
#include "installer/mcp/mcp_map.hpp"
#include "installer/mcp/server_name.hpp"
#include "json/document.hpp"
#include "support/agent_environment.hpp"
#include "support/temp_dir.hpp"

namespace zuv::installer {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Binary mode keeps the comparison on the exact bytes, which the tests for untouched files and
// backups depend on.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces the whole file. The temporary stream is closed at the end of the statement, so the
// bytes are written before the code under test opens the path.
void write_all(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every test gets a home and a data folder of its own under a temporary root, so configurations,
// backups and the created-files list start out empty.
class WriteMcpConfig : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(home);
        auto loaded = storage::load_store(home, data, nullptr);
        ASSERT_TRUE(loaded) << loaded.error();
        workspace = std::move(*loaded);
    }

    // Returns a copy, because the registry is a temporary that ends with the loop. An unknown id
    // marks the test as failed and gives back an empty agent.
    agents::Agent agent(const std::string& id) const {
        for (const agents::Agent& found : agents::agent_registry(home)) {
            if (found.id == id) {
                return found;
            }
        }
        ADD_FAILURE() << id;
        return {};
    }

    // Makes the install record without touching the file. text_before is the configuration as it
    // is before the install; it only decides createdMap, which says whether the install has to add
    // the agent's server map itself.
    storage::Installed record(const agents::Agent& of, const std::string& text_before) const {
        const Json recipe = {{"type", "stdio"}, {"command", "npx"}, {"args", {"-y", "@acme/x"}}};
        auto entry = build_mcp_entry(of, recipe);
        EXPECT_TRUE(entry);
        return storage::Installed{.id = "11111111-1111-4111-8111-111111111111",
                                  .itemId = "mcp:acme",
                                  .agentId = of.id,
                                  .name = "Acme",
                                  .type = "mcp",
                                  .at = "2026-01-02T03:04:05Z",
                                  .path = of.config.string(),
                                  .key = mcp_server_name("mcp:acme"),
                                  .config = *entry,
                                  .createdMap = !config_has_mcp_map(of, text_before)};
    }

    // The folder may not exist before the first backup, which counts as no backups. Directory
    // order is unspecified, so callers count or search and do not rely on positions.
    std::vector<fs::path> backups() const {
        std::vector<fs::path> found;
        if (fs::exists(data / "backups")) {
            for (const auto& entry : fs::directory_iterator(data / "backups")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    std::expected<void, std::string> write(const storage::Installed& installed,
                                           const agents::Agent& of, ActivityAction action) {
        return write_mcp_config(workspace, created, installed, of, action);
    }

    testing::DefaultAgentEnvironment environment;
    testing::TempDir root;
    // Members are built in the order they are declared: home and data need root, and created needs
    // data, so moving these lines would use a member before it exists.
    fs::path home = root / "home";
    fs::path data = root / "data";
    storage::Workspace workspace;
    storage::CreatedFiles created{data};
};

// TOML is searched for the exact section header. JSON is parsed first, which also proves that the
// written file can still be read, and then searched for the name in quotes, so that a longer name
// containing it does not count.
bool holds_server(const agents::Agent& of, const std::string& text, const std::string& name) {
    if (of.format == agents::AgentFormat::toml) {
        return text.find("[mcp_servers." + name + "]") != std::string::npos;
    }
    auto value = zuv::json::parse_value(text, of.format == agents::AgentFormat::opencode
                                                  ? zuv::json::relaxed()
                                                  : zuv::json::strict());
    EXPECT_TRUE(value) << text;
    return value && value->dump().find("\"" + name + "\"") != std::string::npos;
}

TEST_F(WriteMcpConfig, InstallsDisablesEnablesAndRemovesInEveryFormat) {
    // All agents share one home and one data folder, so backups pile up from agent to agent; that
    // is why the count is taken anew for each and backups are matched by the agent's id.
    for (const std::string id :
         {"claude", "codex", "cursor", "opencode", "antigravity", "gemini"}) {
        SCOPED_TRACE(id);
        const agents::Agent of = agent(id);
        // The empty text stands for a configuration that does not exist yet.
        const storage::Installed installed = record(of, "");
        const std::string name = *installed.key;
        const std::size_t backups_before = backups().size();

        ASSERT_TRUE(write(installed, of, ActivityAction::install));
        std::string text = read_all(of.config);
        EXPECT_TRUE(holds_server(of, text, name)) << text;
        EXPECT_EQ(backups().size(), backups_before) << "no backup of a missing file";

        // The order matters, as each action starts from the file the one before left: disable
        // takes the server out, enable needs it absent because a name already there is refused,
        // and remove then finds it again.
        for (const ActivityAction action :
             {ActivityAction::disable, ActivityAction::enable, ActivityAction::remove}) {
            const std::string before = read_all(of.config);
            const auto done = write(installed, of, action);
            ASSERT_TRUE(done) << activity_word(action) << ": " << done.error();
            // After the action the server may be in the file only for enable; disable and remove
            // both take it out.
            EXPECT_EQ(holds_server(of, read_all(of.config), name),
                      action == ActivityAction::enable);
            bool copied = false;
            for (const fs::path& backup : backups()) {
                // A backup counts when exactly 15 characters stand before "-<id>-" in its name and
                // its bytes equal the text before this action. Searching all of them avoids
                // relying on their order.
                copied = copied || (backup.filename().string().find("-" + id + "-") == 15 &&
                                    read_all(backup) == before);
            }
            EXPECT_TRUE(copied) << "a backup of the text before " << activity_word(action);
        }
        EXPECT_TRUE(fs::exists(of.config)) << "a file the list does not name stays";
        // This file must not be left behind once the actions have succeeded.
        EXPECT_FALSE(fs::exists(data / "pending-agent-change.json"));
    }
}

struct CreatedCase {
    const char* name;
    // No value means that there was no file before the install; a string is the text that stood
    // there and has to come back.
    std::optional<std::string> before; // the created-files entry's `before`
    // A piece of a JSON object that ends in ", ", so that it can be placed straight after an
    // opening brace.
    std::string extra;                 // what the user added besides our server
    ActivityAction action;
    bool file_stays;
    std::string file_after; // when it stays and is not empty: exactly this
    bool entry_stays;
};

TEST_F(WriteMcpConfig, FollowsTheCreatedFilesList) {
    // The list decides what the last removal does. A file made from nothing is deleted, and one
    // made over white space gets that white space back. With a setting of the user's the file
    // stays and its entry goes; while another server remains, both stay. Disable keeps file and
    // entry even when our server was the only content.
    const std::vector<CreatedCase> cases = {
        {"created, last removal deletes it", std::nullopt, "", ActivityAction::remove, false, "",
         false},
        {"created over white space, gets it back", std::string(" \n"), "", ActivityAction::remove,
         true, " \n", false},
        {"user added settings: kept, entry dropped", std::nullopt, R"("theme": "dark", )",
         ActivityAction::remove, true, "", false},
        {"other servers remain: kept with its entry", std::nullopt,
         R"("mcpServers": {"theirs": {"command": "uvx", "args": ["t"]}}, )", ActivityAction::remove,
         true, "", true},
        {"disable never deletes", std::nullopt, "", ActivityAction::disable, true, "", true},
    };
    const agents::Agent of = agent("cursor");
    for (const CreatedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so the file and its list entry from the case before are
        // cleared first; otherwise a kept entry would decide the next case.
        fs::remove(of.config);
        ASSERT_TRUE(created.forget_created_file(of.config));
        storage::Installed installed = record(of, c.before.value_or(""));
        // Another server has to be there before the install, so this piece becomes a whole file:
        // cutting the last two characters drops the ", " that would make the JSON invalid. The map
        // then exists already, so the record must not claim to have created it.
        if (c.extra.find("mcpServers") != std::string::npos) {
            write_all(of.config, "{" + c.extra.substr(0, c.extra.size() - 2) + "}\n");
            installed.createdMap = false;
        } else if (c.before) {
            write_all(of.config, *c.before);
        }
        // The entry is recorded before the install, while the earlier state of the file is still
        // known.
        ASSERT_TRUE(created.record_created_file(
            of.config, c.before ? std::optional<std::string_view>(*c.before) : std::nullopt));
        ASSERT_TRUE(write(installed, of, ActivityAction::install));
        // Puts the setting in after the install by swapping the first brace for "{" plus the
        // piece: {"mcpServers"... becomes {"theme": "dark", "mcpServers"... This needs the written
        // file to begin with its brace.
        if (!c.extra.empty() && c.extra.find("mcpServers") == std::string::npos) {
            // The user's own setting, written beside ours.
            const std::string text = read_all(of.config);
            write_all(of.config, "{" + c.extra + text.substr(1));
        }
        const auto done = write(installed, of, c.action);
        ASSERT_TRUE(done) << done.error();
        EXPECT_EQ(fs::exists(of.config), c.file_stays);
        // An empty file_after means that the text is not compared, only that the file is still
        // there.
        if (c.file_stays && !c.file_after.empty()) {
            EXPECT_EQ(read_all(of.config), c.file_after);
        }
        EXPECT_EQ(created.find_created_file(of.config).has_value(), c.entry_stays);
    }
}

TEST_F(WriteMcpConfig, RefusalsLeaveEverythingAsItWas) {
    const agents::Agent of = agent("claude");
    const storage::Installed installed = record(of, "{}");
    // Both copies differ from the good record in a single missing field, so the refusal can only
    // come from that field.
    storage::Installed no_key = installed;
    no_key.key.reset();
    storage::Installed no_config = installed;
    no_config.config.reset();

    struct Refusal {
        const char* name;
        std::string file;
        storage::Installed installed;
        ActivityAction action;
        std::string error; // empty: only that it fails; "offset": names the byte offset
    };
    // A file that already holds the same server under the same key, as if it had never been
    // disabled; enabling must refuse and not overwrite it.
    const std::string ours =
        R"({"mcpServers": {")" + *installed.key + R"(": )" + installed.config->dump() + "}}";
    // For the first case, {"a": " takes up bytes 0 to 6, so the bad byte is at offset 7. The
    // comment case uses an agent whose format is strict JSON.
    const std::vector<Refusal> cases = {
        {"not UTF-8", "{\"a\": \"\xff\"}", installed, ActivityAction::install, "offset 7"},
        {"no key", "{}", no_key, ActivityAction::install, std::string(missing_mcp_key_text)},
        {"no config", "{}", no_config, ActivityAction::install,
         std::string(missing_mcp_record_text)},
        {"name already there", ours, installed, ActivityAction::enable,
         std::string(server_exists_text)},
        {"comments in strict JSON", "{// x\n}", installed, ActivityAction::install,
         std::string(json_unreadable_prefix)},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the file but clears nothing else, so a backup or created.json left
        // by any case would also fail the ones after it.
        write_all(of.config, c.file);
        const auto done = write(c.installed, of, c.action);
        ASSERT_FALSE(done);
        // Looks for the expected text inside the message, which may say more around it.
        EXPECT_NE(done.error().find(c.error), std::string::npos) << done.error();
        EXPECT_EQ(read_all(of.config), c.file);
        EXPECT_TRUE(backups().empty()) << "refused before any backup";
        EXPECT_FALSE(fs::exists(data / "created.json"));
    }
}

TEST_F(WriteMcpConfig, RefusesAFolderAFifoAndALinkWithoutReading) {
    const agents::Agent of = agent("cursor");
    const storage::Installed installed = record(of, "");
    // An empty folder where the file should be; being empty, it can be removed by the plain remove
    // below.
    fs::create_directories(of.config);
    EXPECT_FALSE(write(installed, of, ActivityAction::install));
    fs::remove(of.config);
    // Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does
    // here, so code that opened it that way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(of.config.c_str(), 0600), 0);
    EXPECT_FALSE(write(installed, of, ActivityAction::install)) << "and did not wait on it";
    fs::remove(of.config);
    write_all(root / "elsewhere.json", "{}");
    // The link's target is a valid, empty configuration, so only the link itself can be the reason
    // to refuse. The target must keep its bytes, which shows that the write did not follow the
    // link.
    fs::create_symlink(root / "elsewhere.json", of.config);
    EXPECT_FALSE(write(installed, of, ActivityAction::install));
    EXPECT_EQ(read_all(root / "elsewhere.json"), "{}");
    EXPECT_TRUE(backups().empty());
}

TEST_F(WriteMcpConfig, APrivateConfigurationStaysPrivate) {
    const agents::Agent of = agent("claude");
    write_all(of.config, "{\"token\": \"s3cret\"}\n");
    // Readable and writable by the owner alone, 0600. A configuration replaced by a newly created
    // file would otherwise take its mode from the umask, often 0644, and open its contents to
    // other users.
    fs::permissions(of.config, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(write(record(of, "{}"), of, ActivityAction::install));
    struct stat info {};
    ASSERT_EQ(::stat(of.config.c_str(), &info), 0);
    // st_mode also holds the file type, so only the nine permission bits are compared.
    EXPECT_EQ(info.st_mode & 0777U, 0600U);
    // The one backup holds the text from before the install, byte for byte.
    ASSERT_EQ(backups().size(), 1U);
    EXPECT_EQ(read_all(backups().front()), "{\"token\": \"s3cret\"}\n");
}

} // namespace
} // namespace zuv::installer
