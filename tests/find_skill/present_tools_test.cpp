// What a project and the agents already have: skills folders and MCP configuration files in
// temporary project and home folders.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "find_skill/present/present_tools.hpp"
#include "support/agent_environment.hpp"
#include "support/file_text.hpp"
#include "support/temp_dir.hpp"

namespace zuv::find_skill {
namespace {

using std::filesystem::path;
using Files = std::map<std::string, std::string>; // relative to the project, or "~/" for home

using zuv::testing::write_file;

// Builds a project folder and a home folder out of small text tables, collects the skills and MCP
// servers found there, and compares two sets of normalized names. The tables pass through one
// helper, which writes the files, adds the links and runs the collection while the temporary
// folders still exist. Name normalization is checked by itself here, since the expected sets
// further down are written in normalized form. Two cases about file size meet at the read limit:
// one byte over it gives nothing, and exactly at it the server is found.
TEST(NormalizeName, MapsEachCharacterOnce) {
    // A character counts once whatever its length in bytes: the four-byte emoji in the middle
    // gives one dash, so x and y end up as "x-y". Dashes at the ends are dropped, which is why
    // "___" becomes empty and the accented first letter leaves "lan". Inner runs stay as they are
    // ("a--b"), and a slash is kept even at the end.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"My Server", "my-server"},
        {"@scope/pkg", "scope/pkg"},
        {"postgres_MCP", "postgres-mcp"},
        {"\xC3\x89lan", "lan"},
        {"___", ""},
        {"a--b", "a--b"},
        {"x\xF0\x9F\x98\x80y", "x-y"},
        {"", ""},
        {"Ab9/", "ab9/"},
    };
    for (const auto& [text, normalized] : cases) {
        EXPECT_EQ(normalize_name(text), normalized) << text;
    }
}

// Skills and servers stay in separate sets, so a name that lands in the wrong one fails the
// comparison.
struct Collected {
    NameSet skills;
    NameSet mcp;
};

// The agent is passed on unchanged, and std::nullopt means that no agent was chosen. Links are
// pairs of link and target, both relative to the project.
Collected collect(const Files& files, const std::optional<std::string>& agent,
                  const std::vector<std::pair<std::string, std::string>>& links = {}) {
    // Declared before the folders, so it is destroyed after them and is in place for the whole
    // collection.
    const testing::DefaultAgentEnvironment environment;
    const testing::TempDir project;
    const testing::TempDir home;
    for (const auto& [name, text] : files) {
        // The first two characters are cut from a home entry: "~/.codex/config.toml" is written as
        // .codex/config.toml under the home folder.
        write_file(name.starts_with("~/") ? home / name.substr(2) : project / name, text);
    }
    for (const auto& [link, target] : links) {
        // Creating a symlink fails when its parent folder is missing, so the parent is made first.
        // The target is joined to the project path and so does not depend on the working
        // directory.
        std::filesystem::create_directories((project / link).parent_path());
        std::filesystem::create_symlink(project / target, project / link);
    }
    PresentTools present = collect_present_tools(home.path(), project.path(), agent);
    // The sets are moved into the result before the temporary folders are destroyed.
    return {std::move(present.skills), std::move(present.mcp)};
}

TEST(PresentTools, SourcesAndTheirRules) {
    struct Case {
        const char* name;
        Files files;
        std::optional<std::string> agent;
        NameSet skills;
        NameSet mcp;
        // Has a default so that a row without links can leave it out.
        std::vector<std::pair<std::string, std::string>> links = {};
    };
    std::string big = R"({"mcpServers":{"big":{}}})";
    // The padding is spaces after the closing brace, which JSON allows. The text would parse, so
    // its size is what keeps "big" out. The 25 bytes of JSON are filled up to the limit plus one.
    big.append(tool_config_read_limit + 1 - big.size(), ' ');
    const std::vector<Case> cases = {
        {"a skill folder and a folder without SKILL.md",
         {{".agents/skills/Pdf Tools/SKILL.md", "x"},
          {".agents/skills/notes/README", "x"},
          {".agents/skills/loose.md", "x"}},
         std::nullopt,
         {"pdf-tools"},
         {}},
        {"project .mcp.json with comments and a trailing comma",
         {{".mcp.json",
           "{ // servers\n \"mcpServers\": {\"GitHub\": {}, \"postgres_MCP\": {},},}"}},
         std::nullopt,
         {},
         {"github", "postgres-mcp"}},
        {"opencode servers member wins",
         {{"opencode.json", R"({"mcp":{"servers":{"alpha":{}},"beta":{}}})"}},
         std::nullopt,
         {},
         {"alpha"}},
        {"opencode mcp members without servers",
         {{"opencode.jsonc", "{\"mcp\":{\"alpha\":{},\"beta\":{}} /* c */}"}},
         "opencode",
         {},
         {"alpha", "beta"}},
        {"project codex config",
         {{".codex/config.toml", "[mcp_servers.Context7]\ncommand = \"x\"\n"}},
         std::nullopt,
         {},
         {"context7"}},
        {"home codex config",
         {{"~/.codex/config.toml", "[mcp_servers.Linear]\nurl = \"x\"\n"}},
         "codex",
         {},
         {"linear"}},
        {"qwen reads its folders and no agent's configuration",
         {{".qwen/skills/Q1/SKILL.md", "x"},
          {"~/.qwen/skills/q2/SKILL.md", "x"},
          {".claude/skills/c/SKILL.md", "x"},
          {".codex/config.toml", "[mcp_servers.codexsrv]\n"},
          {".mcp.json", R"({"mcpServers":{"proj":{}}})"}},
         "qwen",
         {"q1", "q2"},
         {"proj"}},
        {"claude reads its folders and its configuration",
         {{".claude/skills/c1/SKILL.md", "x"},
          {"~/.claude/skills/c2/SKILL.md", "x"},
          {"~/.claude.json", R"({"mcpServers":{"Sentry":{}}})"},
          {".qwen/skills/q/SKILL.md", "x"}},
         "claude",
         {"c1", "c2"},
         {"sentry"}},
        {"cursor and gemini project files",
         {{".cursor/mcp.json", R"({"mcpServers":{"cur":{}}})"},
          {".gemini/settings.json", R"({"mcpServers":{"gem":{}}})"}},
         std::nullopt,
         {},
         {"cur", "gem"}},
        {"a member of the wrong kind and a file that does not parse",
         {{".mcp.json", R"({"mcpServers":["a"]})"}, {".cursor/mcp.json", "{not json"}},
         std::nullopt,
         {},
         {}},
        {"a configuration of 2,097,153 bytes", {{".mcp.json", big}}, std::nullopt, {}, {}},
        {"a linked configuration",
         {{"real.json", R"({"mcpServers":{"linked":{}}})"}},
         std::nullopt,
         {},
         {},
         {{".mcp.json", "real.json"}}},
    };
    for (const Case& c : cases) {
        const Collected got = collect(c.files, c.agent, c.links);
        // Both sets are compared in full, so an empty expected set also shows that nothing came in
        // from a source the row's agent should not read, such as the codex server in the qwen row.
        EXPECT_EQ(got.skills, c.skills) << c.name;
        EXPECT_EQ(got.mcp, c.mcp) << c.name;
    }
}

TEST(PresentTools, ConfigurationOfExactlyTheLimitIsRead) {
    std::string text = R"({"mcpServers":{"edge":{}}})";
    // Fills the text to the limit itself, one byte less than the oversized row in the table above,
    // which pins the comparison as inclusive.
    text.append(tool_config_read_limit - text.size(), ' ');
    const Collected got = collect({{".mcp.json", text}}, std::nullopt);
    EXPECT_EQ(got.mcp, NameSet{"edge"});
}

} // namespace
} // namespace zuv::find_skill
