// The health line of one install record: a skill folder checked by its place, its SKILL.md and
// its fingerprint; an MCP record by its entry in the agent's configuration.
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "find_skill/health/config_state.hpp"
#include "find_skill/health/record_health.hpp"
#include "installer/fingerprint/skill_fingerprint.hpp"
#include "support/file_text.hpp"
#include "support/temp_dir.hpp"

namespace zuv::find_skill {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::read_file;
using testing::write_file;

// Checks the line record_health gives for one install record, using real files in a temporary
// home. Both tests are tables: each row gets a fresh home and an agent whose paths lie under it,
// then shapes the files and the record, and the resulting line is compared. Skill rows start from
// a good install and change it through a callback. MCP rows write a configuration text, which has
// to be on disk before read_agent_config runs, and pass the result on. In both tables a line is
// repairable exactly when its status is missing.
agents::Agent agent_in(const fs::path& home, agents::AgentFormat format, const char* config_name) {
    return agents::Agent{.id = "claude",
                         .name = "Claude Code",
                         .command = "claude",
                         .root = home / "agent",
                         .skills = home / "agent" / "skills",
                         .config = home / "agent" / config_name,
                         .format = format,
                         .detected = true,
                         .evidence = "Yapılandırma bulundu",
                         .binary = std::nullopt};
}

// ---- skill records ----

struct SkillCase {
    const char* name;
    // Changes the freshly installed folder (agent skills folder / "demo") and the record.
    std::function<void(const fs::path& folder, storage::Installed& record)> change;
    const char* status;
    // Empty means the line must carry no detail at all; a text where none is expected fails the
    // row too.
    std::optional<std::string> detail;
};

// Each row starts from an intact folder with a matching hash, so the status can be traced to the
// one change the row makes.
TEST(RecordHealth, SkillFolderStates) {
    const std::vector<SkillCase> cases = {
        {"intact with its hash", [](const fs::path&, storage::Installed&) {}, record_ok, {}},
        {"folder missing",
         [](const fs::path& folder, storage::Installed&) { fs::remove_all(folder); },
         record_missing,
         {}},
        {"replaced by a link to an identical folder",
         [](const fs::path& folder, storage::Installed&) {
             // Moves home/agent/skills/demo to home/agent/copy, which frees the name for the link.
             // The files behind the link are unchanged, so the verdict has to come from the link
             // itself and not from a differing fingerprint.
             fs::rename(folder, folder.parent_path().parent_path() / "copy");
             fs::create_directory_symlink(folder.parent_path().parent_path() / "copy", folder);
         },
         record_modified, not_a_folder_text},
        {"a file in its place",
         [](const fs::path& folder, storage::Installed&) {
             // The folder has to go first, since a file cannot be created under a name a folder
             // holds.
             fs::remove_all(folder);
             write_file(folder, "x");
         },
         record_modified, not_a_folder_text},
        {"no SKILL.md",
         [](const fs::path& folder, storage::Installed&) { fs::remove(folder / "SKILL.md"); },
         record_modified, skill_md_missing_text},
        {"SKILL.md is a folder",
         [](const fs::path& folder, storage::Installed&) {
             fs::remove(folder / "SKILL.md");
             // The name SKILL.md exists again but is not a file, so a check for mere existence
             // would wrongly pass this row.
             fs::create_directory(folder / "SKILL.md");
         },
         record_modified, skill_md_missing_text},
        {"files edited",
         [](const fs::path& folder, storage::Installed&) {
             // SKILL.md stays as it was; only the second file differs, so the change can be seen
             // through the recorded hash alone.
             write_file(folder / "notes.md", "changed");
         },
         record_modified, files_differ_text},
        {"files edited, no hash recorded",
         [](const fs::path& folder, storage::Installed& record) {
             write_file(folder / "notes.md", "changed");
             // The same edit as in the row before. Without a recorded hash there is nothing to
             // compare the files with, and the record counts as ok.
             record.hash.reset();
         },
         record_ok,
         {}},
        {"a FIFO inside",
         [](const fs::path& folder, storage::Installed&) {
             // Opening a FIFO for reading normally blocks until a writer appears, so the item must
             // be recognised by its kind and not by reading it. The result is unreadable, not
             // modified.
             ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
         },
         record_unreadable, "Skill içine dosya olmayan bir öğe eklenmiş."},
        {"a link inside",
         [](const fs::path& folder, storage::Installed&) {
             // The target lies inside the same skill folder, and the link is still refused.
             fs::create_symlink(folder / "notes.md", folder / "alias.md");
         },
         record_unreadable, "Skill içine sembolik bağlantı eklenmiş."},
        {"path edited to a folder outside the skills folder",
         [](const fs::path& folder, storage::Installed& record) {
             // Three steps up from home/agent/skills/demo is home, so this is home/other: inside
             // the home, but outside the agent's skills folder.
             const fs::path elsewhere = folder.parent_path().parent_path().parent_path() / "other";
             fs::create_directories(elsewhere);
             // With the content copied, SKILL.md is present and the files are the same; what is
             // left to object to is the place.
             fs::copy(folder, elsewhere, fs::copy_options::recursive);
             record.path = elsewhere.string();
         },
         record_unreadable, "Geçersiz kurulum yolu."},
    };
    for (const SkillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new home for each row, so no link, FIFO or moved folder reaches the next one.
        testing::TempDir home;
        const agents::Agent agent = agent_in(home.path(), agents::AgentFormat::json, "mcp.json");
        const fs::path folder = agent.skills / "demo";
        write_file(folder / "SKILL.md", "# Demo\n");
        write_file(folder / "notes.md", "notes\n");
        storage::Installed record{.id = "r1",
                                  .itemId = "skill-demo",
                                  .agentId = "claude",
                                  .name = "Demo",
                                  .type = "skill",
                                  .at = "t",
                                  .path = folder.string()};
        // Has to be taken before the change below, so that it describes the folder as installed.
        record.hash =
            installer::skill_fingerprint(folder, {.home = home.path(), .data_dir = {}}).value();
        // May alter the files, the record or both; the record is passed by reference and its new
        // path is what the line must report.
        c.change(folder, record);

        // The skill rows get ConfigMissing and the intact one is still ok, so a skill's status
        // does not depend on the agent's configuration.
        const RecordHealth line = record_health(record, agent, ConfigMissing{}, home.path());
        EXPECT_EQ(line.status, c.status);
        EXPECT_EQ(line.detail, c.detail);
        // The std::string makes this a comparison of text and not of pointers. Of these rows, only
        // the removed folder is repairable.
        EXPECT_EQ(line.repairable, std::string(c.status) == record_missing);
        EXPECT_EQ(line.id, "r1");
        EXPECT_EQ(line.itemId, "skill-demo");
        EXPECT_EQ(line.name, "Demo");
        EXPECT_EQ(line.path, record.path);
    }
}

// ---- MCP records ----

struct McpCase {
    const char* name;
    // Decides how the file is read and which members are compared. For toml a reduced form is used
    // that keeps command and args but drops env, so a stored entry with env can never equal it.
    agents::AgentFormat format;
    const char* configName;
    std::optional<std::string> configText; // none: no file
    // None stands for a record without a server name, which gives missing even though the file has
    // servers.
    std::optional<std::string> key;
    // None means there is nothing to compare with, so a server found under the key is ok whatever
    // it contains.
    std::optional<json> stored;
    const char* status;
    std::optional<std::string> detail;
};

TEST(RecordHealth, McpEntryStates) {
    using agents::AgentFormat;
    // In nlohmann's braces a list becomes an object only if every member is a pair that starts
    // with a string. So the outer list is an object, while args stays an array of two strings.
    const json entry = {{"command", "npx"}, {"args", {"-y", "demo"}}};
    // The same members as entry in the opposite order, which must not count as a change.
    const std::string plain =
        R"({"mcpServers": {"zuv-1": {"args": ["-y", "demo"], "command": "npx"}}})";
    // For OpenCode a changed enabled or an added environment leaves the record ok, while another
    // command or an added url makes it modified. The server is found directly under mcp as well as
    // under mcp.servers.
    const json opencode_stored = {
        {"type", "local"}, {"command", {"npx", "demo"}}, {"enabled", true}};
    // The row with 5 stored and 5.0 on disk expects modified. nlohmann's own == treats the two as
    // equal, so the comparison under test has to be stricter than that operator.
    const std::vector<McpCase> cases = {
        {"configuration file missing", AgentFormat::json, "mcp.json", std::nullopt, "zuv-1", entry,
         record_missing, config_file_missing_text},
        {"configuration unreadable", AgentFormat::json, "mcp.json", "[]", "zuv-1", entry,
         record_unreadable, "The configuration is not an object."},
        {"entry equal, members in another order",
         AgentFormat::json,
         "mcp.json",
         plain,
         "zuv-1",
         entry,
         record_ok,
         {}},
        {"server name missing",
         AgentFormat::json,
         "mcp.json",
         plain,
         "zuv-2",
         entry,
         record_missing,
         {}},
        {"record without a key",
         AgentFormat::json,
         "mcp.json",
         plain,
         std::nullopt,
         entry,
         record_missing,
         {}},
        {"entry changed", AgentFormat::cursor, "mcp.json",
         R"({"mcpServers": {"zuv-1": {"command": "npx", "args": ["-y", "other"]}}})", "zuv-1",
         entry, record_modified, entry_changed_text},
        {"no stored entry",
         AgentFormat::json,
         "mcp.json",
         R"({"mcpServers": {"zuv-1": {"command": "anything"}}})",
         "zuv-1",
         std::nullopt,
         record_ok,
         {}},
        {"integer stored, float on disk", AgentFormat::json, "mcp.json",
         R"({"mcpServers": {"zuv-1": {"command": "npx", "timeout": 5.0}}})", "zuv-1",
         json{{"command", "npx"}, {"timeout", 5}}, record_modified, entry_changed_text},
        {"OpenCode: only enabled changed",
         AgentFormat::opencode,
         "opencode.json",
         R"({"mcp": {"zuv-1": {"type": "local", "command": ["npx", "demo"], "enabled": false}}})",
         "zuv-1",
         opencode_stored,
         record_ok,
         {}},
        {"OpenCode: only environment added, in mcp.servers",
         AgentFormat::opencode,
         "opencode.json",
         R"({"mcp": {"servers": {"zuv-1": {"type": "local", "command": ["npx", "demo"], "enabled": true, "environment": {"A": "1"}}}}})",
         "zuv-1",
         opencode_stored,
         record_ok,
         {}},
        {"OpenCode: command changed", AgentFormat::opencode, "opencode.json",
         R"({"mcp": {"zuv-1": {"type": "local", "command": ["npx", "evil"], "enabled": true}}})",
         "zuv-1", opencode_stored, record_modified, entry_changed_text},
        {"OpenCode: url added", AgentFormat::opencode, "opencode.json",
         R"({"mcp": {"zuv-1": {"type": "local", "command": ["npx", "demo"], "url": "https://x"}}})",
         "zuv-1", opencode_stored, record_modified, entry_changed_text},
        {"Codex: the reduced form equals",
         AgentFormat::toml,
         "config.toml",
         "[mcp_servers.zuv-1]\ncommand = \"npx\"\nargs = [\"-y\", \"demo\"]\nenv = { A = \"1\" }\n",
         "zuv-1",
         entry,
         record_ok,
         {}},
        {"Codex: a stored member the reduced form drops", AgentFormat::toml, "config.toml",
         "[mcp_servers.zuv-1]\ncommand = \"npx\"\nargs = [\"-y\", \"demo\"]\nenv = { A = \"1\" }\n",
         "zuv-1", json{{"command", "npx"}, {"args", {"-y", "demo"}}, {"env", {{"A", "1"}}}},
         record_modified, entry_changed_text},
    };
    for (const McpCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir home;
        const agents::Agent agent = agent_in(home.path(), c.format, c.configName);
        // Without a text not even the agent's folder is created, and the read below has to report
        // a missing configuration.
        if (c.configText) {
            write_file(agent.config, *c.configText);
        }
        const storage::Installed record{.id = "m1",
                                        .itemId = "mcp-demo",
                                        .agentId = "claude",
                                        .name = "Demo server",
                                        .type = "mcp",
                                        .at = "t",
                                        .path = agent.config.string(),
                                        .key = c.key,
                                        .config = c.stored};
        // The configuration is read once by the caller and handed in, so record_health judges the
        // state it is given.
        const RecordHealth line =
            record_health(record, agent, read_agent_config(agent), home.path());
        EXPECT_EQ(line.status, c.status);
        EXPECT_EQ(line.detail, c.detail);
        // Three causes end in missing: no file, no such server name, and no key in the record.
        // Only the first comes with a detail.
        EXPECT_EQ(line.repairable, std::string(c.status) == record_missing);
        EXPECT_EQ(line.type, "mcp");
    }
}

} // namespace
} // namespace zuv::find_skill
