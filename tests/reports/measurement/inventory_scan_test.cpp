// The agents' inventory as the measurement scan reads it from a fake home folder: which
// folders count as skills, how the MCP files are read, what the install records add, replace
// and remove, and which failures stay with their agent.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "catalog/live/live_catalog.hpp"
#include "reports/measurement/inventory.hpp"
#include "reports/measurement/keys.hpp"
#include "reports/measurement/mcp_server_names.hpp"
#include "storage/install_records.hpp"
#include "support/agent_environment.hpp"
#include "support/catalog_items.hpp"
#include "support/file_text.hpp"
#include "support/temp_dir.hpp"

namespace zuv::reports::measurement {
namespace {

namespace fs = std::filesystem;
using Inventory = std::map<std::string, InventoryEntry>;
using Agents = std::set<std::string>;

// Expected entry for a skill or server that is simply lying in an agent's folder or file, with no
// install record that counts for it.
InventoryEntry found(std::string agent) {
    return {.agent = std::move(agent), .via = std::string(via_elsewhere)};
}
// Expected entry once an install record has decided the key: the agent is the record's, and the
// channel is the app's.
InventoryEntry installed(std::string agent) {
    return {.agent = std::move(agent), .via = std::string(via_app)};
}

// The id, name and time are fixed filler, so a result can depend on nothing but the item, agent,
// path, type and key a test passes. Without a key, an "mcp" record names no server in its file.
storage::Installed record(std::string item, std::string agent, const fs::path& path,
                          std::string type = "skill",
                          std::optional<std::string> key = std::nullopt) {
    return storage::Installed{.id = "00000000-0000-4000-8000-000000000000",
                              .itemId = std::move(item),
                              .agentId = std::move(agent),
                              .name = "x",
                              .type = std::move(type),
                              .at = "2026-01-01T00:00:00Z",
                              .path = path.string(),
                              .key = std::move(key)};
}

// Each test gets its own empty home and data folder. SetUp builds the catalogue first, then the
// key index and the live catalogue from it; scan() needs both, so they have to be ready before a
// test body runs.
class InventoryScanTest : public ::testing::Test {
protected:
    // Ids and names differ on purpose where a key is expected: the item "real" is named "Real
    // Thing" and comes out as "k:real-thing", so a test would notice a key taken from the id
    // instead of the name.
    void SetUp() override {
        catalogue = testing::test_catalog(nlohmann::json::array({
            {{"id", "pdf"}, {"name", "PDF Tools"}},
            {{"id", "own-report"}, {"name", "ZUV Report"}},
            {{"id", "own-find"}, {"name", "zuv-find"}},
            {{"id", "linked"}, {"name", "linked"}},
            {{"id", "folder"}, {"name", "folder"}},
            {{"id", "docs"}, {"name", "docs-writer"}},
            {{"id", "real"}, {"name", "Real Thing"}},
            {{"id", "twin"}, {"name", "twin"}},
            {{"id", "pi-skill"}, {"name", "pi-skill"}},
            {{"id", "github"}, {"name", "github"}, {"type", "mcp"}},
            {{"id", "fetch"}, {"name", "fetch"}, {"type", "mcp"}},
            {{"id", "memory"}, {"name", "memory"}, {"type", "mcp"}},
            {{"id", "browser"}, {"name", "browser"}, {"type", "mcp"}},
            {{"id", "context7"}, {"name", "context7"}, {"type", "mcp"}},
            {{"id", "gone"}, {"name", "gone"}},
        }));
        index = build_catalogue_key_index(catalogue->items, "zuvskills.example");
        // A failed build stops SetUp at the assertion, before the result is dereferenced, and the
        // test body is then not run.
        auto built = catalog::new_live_catalog(data.path(), *catalogue);
        ASSERT_TRUE(built) << built.error();
        live = *built;
    }

    // The smallest folder that counts as a skill: an ordinary SKILL.md inside it. The name in the
    // text is "x", which no catalogue item has, so the expected keys can come from nothing but the
    // folder's name.
    void skill(const fs::path& folder) const {
        testing::write_file(folder / "SKILL.md", "---\nname: x\n---\n");
    }
    // Reads the home folder anew on each call, so a test may change files between two scans and
    // compare the results. The lists default to empty, which leaves what lies in the home folder
    // alone.
    InventoryScan scan(const std::vector<fs::path>& projects = {},
                       const std::vector<storage::Installed>& records = {}) const {
        return scan_agent_inventory(home.path(), projects, records, index, *live);
    }
    fs::path at(const fs::path& relative) const { return home / relative; }

    // Declared first, so it is set up before the temporary folders and the catalogues and is
    // destroyed after them. Keep it at the top when adding members.
    testing::DefaultAgentEnvironment environment;
    testing::TempDir home;
    testing::TempDir data;
    std::shared_ptr<const catalog::Catalog> catalogue;
    CatalogueKeyIndex index;
    std::shared_ptr<catalog::LiveCatalog> live;
};

// One home holds many cases at once, and the whole maps are compared at the end. A folder or
// server wrongly counted therefore shows up as an extra key, and one wrongly dropped as a missing
// key.
TEST_F(InventoryScanTest, AFakeHomeGivesItsInventoryAndItsFailedAgents) {
    // Skills: the folder name looked up lower-cased; the program's own helpers, a linked or a
    // folder SKILL.md, a folder without one and a plain file are no skills.
    skill(at(".claude/skills/PDF-Tools"));
    // Both helper names are in the test catalogue and would have the keys "k:zuv-report" and
    // "k:zuv-find". Their absence from the result therefore comes from the scan leaving them out,
    // not from a failed lookup.
    skill(at(".claude/skills/ZUV-Report"));
    skill(at(".claude/skills/zuv-find"));
    testing::write_file(at("elsewhere/SKILL.md"), "x");
    fs::create_directories(at(".claude/skills/linked"));
    // The link leads to an ordinary, readable file, and "linked" is a catalogue name. What rules
    // the folder out is that its SKILL.md is a link.
    fs::create_symlink(at("elsewhere/SKILL.md"), at(".claude/skills/linked/SKILL.md"));
    // Makes SKILL.md itself a folder: the name is right, but the kind of entry is wrong.
    fs::create_directories(at(".claude/skills/folder/SKILL.md"));
    fs::create_directories(at(".claude/skills/gone"));
    testing::write_file(at(".claude/skills/notes.txt"), "x");
    // Codex's skills folder lies outside its root; the registry's "omp" is reported as "pi".
    skill(at(".agents/skills/docs-writer"));
    skill(at(".omp/agent/skills/pi-skill"));
    // The program installed "Real Thing" into the folder whose name keys docs-writer, and twin
    // twice: the later record decides.
    skill(at(".claude/skills/twin"));
    skill(at(".gemini/skills/twin"));
    // OpenCode's servers directly under "mcp" and under "mcp"."servers", with comments.
    testing::write_file(at(".config/opencode/opencode.json"), R"({
        // the servers
        "mcp": {"github": {"type": "local"}, "servers": {"fetch": {},},},
    })");
    // Codex's "mcp_servers" as a string fails Codex.
    testing::write_file(at(".codex/config.toml"), "mcp_servers = \"github\"\n");
    // Exactly 8 MiB is read; one byte more fails Cursor.
    const std::string servers = R"({"mcpServers": {"memory": {}}})";
    // Trailing spaces keep the JSON valid, so size is the one thing that differs from a small
    // file. The servers text is 30 bytes, and 30 plus (limit - 30) gives exactly the limit.
    testing::write_file(at(".gemini/settings.json"),
                        servers + std::string(mcp_file_limit - servers.size(), ' '));
    // The same text with one more space, so Cursor's failure can come from nothing but the length.
    testing::write_file(at(".cursor/mcp.json"),
                        servers + std::string(mcp_file_limit + 1 - servers.size(), ' '));
    // Byte order marks alone, and white space alone, are no failure. The record of "browser"
    // names a server that was removed from the file by hand.
    testing::write_file(at(".claude.json"), "\xEF\xBB\xBF\xEF\xBB\xBF \n");
    testing::write_file(at(".mcp.json"), " \t\n ");

    // The first record replaces a key: the folder docs-writer would give "k:docs-writer", but its
    // record names the item "real", so "k:real-thing" appears in its place. The two twin records
    // give one key between them, and Gemini's stands because it comes second.
    const InventoryScan result =
        scan({}, {record("real", "codex", at(".agents/skills/docs-writer")),
                  record("twin", "claude", at(".claude/skills/twin")),
                  record("twin", "gemini", at(".gemini/skills/twin")),
                  record("browser", "Claude Code", at(".claude.json"), "mcp", "browser")});

    // Codex appears here and among the failed agents as well: an unusable config.toml does not
    // take away the skill recorded for it.
    EXPECT_EQ(result.inventory, (Inventory{
                                    {"k:fetch", found("opencode")},
                                    {"k:github", found("opencode")},
                                    {"k:memory", found("gemini")},
                                    {"k:pdf-tools", found("claude")},
                                    {"k:pi-skill", found("pi")},
                                    {"k:real-thing", installed("codex")},
                                    {"k:twin", installed("gemini")},
                                }));
    EXPECT_EQ(result.failed_agents, (Agents{"codex", "cursor"}));
}

// Three records point to the same file, and one survives. "browser" is a server in the file,
// "fetch" is not there, and the "github" record has no key to look for.
TEST_F(InventoryScanTest, AnMcpRecordCountsWhileItsServerIsInTheFile) {
    testing::write_file(at(".claude.json"), R"({"mcpServers": {"browser": {}}})");
    const auto records =
        std::vector{record("browser", "claude", at(".claude.json"), "mcp", "browser"),
                    record("fetch", "claude", at(".claude.json"), "mcp", "fetch"),
                    record("github", "claude", at(".claude.json"), "mcp")};
    // The server is in the file and in a record; the record wins, so the channel is the app's and
    // not "elsewhere".
    EXPECT_EQ(scan({}, records).inventory, (Inventory{{"k:browser", installed("claude")}}));
    // The record of a known agent only; a live item's slug is its key.
    skill(at(".claude/skills/live-one"));
    // Neither record counts: the first names an unknown agent, the second a folder that does not
    // exist. The folder live-one has no catalogue key, so without a record it gives nothing, and
    // "browser" falls back to a plain find because no record names it in this scan.
    EXPECT_EQ(scan({}, {record("zuv-live:live-one", "nobody", at(".claude/skills/live-one")),
                        record("zuv-live:live-one", "claude", at(".claude/skills/missing"))})
                  .inventory,
              (Inventory{{"k:browser", found("claude")}}));
    // With the right agent and an existing folder the record counts. The key is what follows
    // "zuv-live:" in the item id, here "k:live-one".
    EXPECT_EQ(
        scan({}, {record("zuv-live:live-one", "claude", at(".claude/skills/live-one"))}).inventory,
        (Inventory{{"k:browser", found("claude")}, {"k:live-one", installed("claude")}}));
}

// The home folder stays empty, so every key expected here has to come from the project.
TEST_F(InventoryScanTest, ProjectsAddTheirSkillFoldersAndMcpFilesAndLinksAreFollowed) {
    const testing::TempDir project;
    skill(project / ".qwen/skills/docs-writer");
    testing::write_file(project / "target.json", R"({"mcpServers": {"context7": {}}})");
    // An MCP file may be a link, unlike a SKILL.md: the servers are read from its target, and the
    // agent is chosen by the link's own name, .mcp.json.
    fs::create_symlink(project / "target.json", project / ".mcp.json");
    testing::write_file(project / ".cursor/mcp.json", R"({"mcpServers": {"fetch": {}}})");
    // The member names have no quotes, which strict JSON refuses; this file is expected to be read
    // all the same.
    testing::write_file(project / "opencode.jsonc", R"({mcp: {github: {}}})");
    const InventoryScan result = scan({project.path()});
    EXPECT_EQ(result.inventory, (Inventory{{"k:context7", found("claude")},
                                           {"k:docs-writer", found("qwen")},
                                           {"k:fetch", found("cursor")},
                                           {"k:github", found("opencode")}}));
    EXPECT_TRUE(result.failed_agents.empty());
}

// Opening a FIFO for reading normally waits until something opens it for writing. Nothing does so
// here, so a scan that opened it that way would hang the test and not merely fail it.
TEST_F(InventoryScanTest, AFifoFailsOnlyItsAgentWithoutWaitingOnIt) {
    skill(at(".claude/skills/pdf-tools"));
    const testing::TempDir project;
    // The owner may read and write it, so the failure comes from the kind of file and not from its
    // permissions. Without the FIFO the test would prove nothing, hence the assertion.
    ASSERT_EQ(::mkfifo((project / ".mcp.json").c_str(), 0600), 0);
    testing::write_file(project / ".cursor/mcp.json", R"({"mcpServers": {"fetch": {}}})");
    const InventoryScan result = scan({project.path()});
    // Claude keeps the skill from the home folder although its project file failed, and Cursor's
    // file in the same project is still read.
    EXPECT_EQ(result.inventory,
              (Inventory{{"k:fetch", found("cursor")}, {"k:pdf-tools", found("claude")}}));
    EXPECT_EQ(result.failed_agents, (Agents{"claude"}));
}

TEST_F(InventoryScanTest, FoldersThatCannotBeListedOrLookedInto) {
    // A file where a parent folder should be: nothing, and no failure.
    testing::write_file(at(".vibe"), "x");
    // A folder that cannot be opened (a link to itself): its agent fails.
    fs::create_directories(at(".grok"));
    // The target is relative, so .grok/skills resolves to itself and opening it ends in a link
    // loop error.
    fs::create_symlink("skills", at(".grok/skills"));
    // A SKILL.md that cannot be looked at abandons its whole folder, names found before it too.
    skill(at(".goose/skills/docs-writer"));
    // A link to itself among the skill folders: looking for loop/SKILL.md gives an error, not a
    // plain "does not exist". Listing order is not fixed, so there are good skills created both
    // before and after it.
    fs::create_symlink("loop", at(".goose/skills/loop"));
    skill(at(".goose/skills/pdf-tools"));
    // A healthy agent beside the failing ones shows that the scan goes on after a failure.
    skill(at(".crush/skills/twin"));
    const InventoryScan result = scan();
    EXPECT_EQ(result.inventory, (Inventory{{"k:twin", found("crush")}}));
    EXPECT_EQ(result.failed_agents, (Agents{"goose", "grok"}));
}

// Each case overwrites the same Gemini file and scans again. The two flags are checked apart,
// because a file without servers is no failure, while a broken file must both fail and give no
// server.
TEST_F(InventoryScanTest, McpFilesThatFailTheirAgent) {
    struct Case {
        const char* name;
        std::string text;
        bool fails;
        bool has_memory;
    };
    // A fault anywhere in the file discards its servers, even those that were complete before it,
    // as with "tru" after a valid "mcpServers". An empty file passes, but a file holding nothing
    // but a comment fails. Of repeated members the last decides, whether it is good or bad.
    const Case cases[] = {
        {"servers", R"({"mcpServers": {"memory": {}}})", false, true},
        {"marks and blanks",
         "\xEF\xBB\xBF \n"
         R"({"mcpServers": {"memory": {}}})"
         "\n\t",
         false, true},
        {"no servers member", R"({"other": {}})", false, false},
        {"empty", "", false, false},
        {"servers not an object", R"({"mcpServers": ["memory"]})", true, false},
        {"top level not an object", R"(["memory"])", true, false},
        {"only a comment", "// nothing", true, false},
        {"does not parse", R"({"mcpServers": {"memory": )", true, false},
        {"not UTF-8", "{\"mcpServers\": {\"memory\": {}}, \"x\": \"\xFF\"}", true, false},
        {"trailing text", R"({"mcpServers": {"memory": {}}} x)", true, false},
        {"a bracket that does not close after the servers",
         R"({"mcpServers": {"memory": {}}, "x": [1,})", true, false},
        {"broken value after the servers", R"({"mcpServers": {"memory": {}}, "x": tru})", true,
         false},
        {"the last of repeated members", R"({"mcpServers": [], "mcpServers": {"memory": {}}})",
         false, true},
        {"repeated, the last not an object", R"({"mcpServers": {"memory": {}}, "mcpServers": 1})",
         true, false},
    };
    for (const Case& c : cases) {
        testing::write_file(at(".gemini/settings.json"), c.text);
        const InventoryScan result = scan();
        EXPECT_EQ(result.failed_agents.contains("gemini"), c.fails) << c.name;
        EXPECT_EQ(result.inventory.contains("k:memory"), c.has_memory) << c.name;
    }
    // A folder in the file's place fails its agent.
    fs::remove(at(".gemini/settings.json"));
    // The file had to be removed first, since a folder cannot be created where a file of that name
    // stands.
    fs::create_directories(at(".gemini/settings.json"));
    EXPECT_EQ(scan().failed_agents, (Agents{"gemini"}));
}

// OpenCode has two levels to read, and they fail differently. A wrong "mcp" fails the agent, while
// a wrong "servers" inside it merely adds nothing.
TEST_F(InventoryScanTest, OpenCodeServersAndTheirNestedServers) {
    struct Case {
        const char* text;
        bool fails;
        std::vector<std::string> keys;
    };
    // In the second case the later "servers": 1 replaces the object before it, so "fetch" is lost
    // but "github" stays. In the third, the whole first "mcp" gives way to the second.
    // "mcpServers", which other agents' files use, is ignored here.
    const Case cases[] = {
        {R"({"mcp": {"github": {}, "servers": {"fetch": {}}}})", false, {"k:fetch", "k:github"}},
        {R"({"mcp": {"github": {}, "servers": {"fetch": {}}, "servers": 1}})", false, {"k:github"}},
        {R"({"mcp": {"servers": []}, "mcp": {"fetch": {}}})", false, {"k:fetch"}},
        {R"({"mcpServers": {"github": {}}})", false, {}},
        {R"({"mcp": "github"})", true, {}},
    };
    for (const Case& c : cases) {
        testing::write_file(at(".config/opencode/opencode.json"), c.text);
        const InventoryScan result = scan();
        EXPECT_EQ(result.failed_agents.contains("opencode"), c.fails) << c.text;
        std::vector<std::string> keys;
        // The map is walked in key order, so the expected lists have to be written sorted:
        // "k:fetch" before "k:github".
        for (const auto& [key, entry] : result.inventory) {
            keys.push_back(key);
        }
        EXPECT_EQ(keys, c.keys) << c.text;
    }
}

TEST_F(InventoryScanTest, CodexTomlServers) {
    struct Case {
        const char* text;
        bool fails;
        bool has_github;
    };
    // A table header and an inline table must give the same server. A file without "mcp_servers"
    // is fine, but a value that is no table, or text that is not valid TOML, fails Codex.
    const Case cases[] = {
        {"[mcp_servers.github]\ncommand = \"x\"\n", false, true},
        {"mcp_servers = { github = { command = \"x\" } }\n", false, true},
        {"model = \"x\"\n", false, false},
        {"mcp_servers = \"github\"\n", true, false},
        {"[mcp_servers\n", true, false},
    };
    for (const Case& c : cases) {
        testing::write_file(at(".codex/config.toml"), c.text);
        const InventoryScan result = scan();
        EXPECT_EQ(result.failed_agents.contains("codex"), c.fails) << c.text;
        EXPECT_EQ(result.inventory.contains("k:github"), c.has_github) << c.text;
    }
}

} // namespace
} // namespace zuv::reports::measurement
