/*
 * Checks the agents listed for a home folder, how environment variables move their folders, the
 * path helpers used along with them, and the JSON written for one agent. The fixture supplies an
 * empty temporary home and unsets the variables; a test then sets the ones it is about and builds
 * the registry anew. The paths are plain values in the returned agents, so variables and files
 * must be in place before the registry is built. The tests of the helpers and of the JSON need no
 * fixture and work on literal values.
 */
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "agents/agent_registry.hpp"
#include "json/record.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::agents {
namespace {

using std::filesystem::path;
using testing::ScopedEnv;

// The registry with none of its four variables set.
class AgentRegistry : public ::testing::Test {
protected:
    // The result refers into the vector passed in. With a temporary registry it lasts only to the
    // end of the full expression, which is why the tests copy the agent into a value or read a
    // member at once.
    const Agent& agent(const std::vector<Agent>& agents, const std::string& id) {
        for (const Agent& candidate : agents) {
            if (candidate.id == id) {
                return candidate;
            }
        }
        // There is no agent to refer to for an unknown id, so the exception ends the test with the
        // id in its message.
        throw std::runtime_error("no agent " + id);
    }

    zuv::testing::TempDir home;
    // A variable set in the shell that runs the tests would move the expected folders, so these
    // are unset for the whole of each test. A test that needs a value lays its own guard over
    // them.
    ScopedEnv no_codex_home{"CODEX_HOME", std::nullopt};
    ScopedEnv no_pi_config_dir{"PI_CONFIG_DIR", std::nullopt};
    ScopedEnv no_pi_agent_dir{"PI_CODING_AGENT_DIR", std::nullopt};
    ScopedEnv no_xdg_config_home{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnv no_claude_config_dir{"CLAUDE_CONFIG_DIR", std::nullopt};
};

TEST_F(AgentRegistry, SevenAgentsInTheirOrderUnderTheHomeFolder) {
    struct Expected {
        const char* id;
        const char* name;
        const char* command;
        const char* root;
        const char* skills;
        const char* config;
        const char* format; // as the agent record writes it
    };
    // The paths are relative to the home folder and the order of the rows is part of what is
    // checked. Two rows break the common pattern: Codex keeps its skills outside its root, and
    // Claude's configuration file lies beside its root, not in it.
    const std::array<Expected, 7> table = {{
        {"codex", "Codex", "codex", ".codex", ".agents/skills", ".codex/config.toml", "toml"},
        {"claude", "Claude Code", "claude", ".claude", ".claude/skills", ".claude.json", "json"},
        {"omp", "Oh My Pi", "omp", ".omp/agent", ".omp/agent/skills", ".omp/agent/mcp.json",
         "json"},
        {"cursor", "Cursor", "cursor", ".cursor", ".cursor/skills", ".cursor/mcp.json", "cursor"},
        {"opencode", "OpenCode", "opencode", ".config/opencode", ".config/opencode/skills",
         ".config/opencode/opencode.json", "opencode"},
        {"antigravity", "Antigravity", "agy", ".gemini/config", ".gemini/config/skills",
         ".gemini/config/mcp_config.json", "antigravity"},
        {"gemini", "Gemini CLI", "gemini", ".gemini", ".gemini/skills", ".gemini/settings.json",
         "json"},
    }};

    const auto agents = agent_registry(home.path());

    // The loop indexes both lists by the same number, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(agents.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Expected& want = table[i];
        const Agent& got = agents[i];
        SCOPED_TRACE(want.id);
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.command, want.command);
        EXPECT_EQ(got.root, home / want.root);
        EXPECT_EQ(got.skills, home / want.skills);
        EXPECT_EQ(got.config, home / want.config);
        EXPECT_EQ(json::to_nlohmann(got.format), want.format);
        // The registry just describes the agents. The fields about detection stay at their blank
        // values until detection has run.
        EXPECT_FALSE(got.detected);
        EXPECT_EQ(got.evidence, "");
        EXPECT_FALSE(got.binary);
        EXPECT_EQ(got.skillCount, 0U);
    }
    // Nothing was created or required: the home folder is still empty.
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

TEST_F(AgentRegistry, CodexHomeMovesTheRootButNotTheSkills) {
    {
        // An empty value counts as unset, so the root stays at its default under the home folder.
        ScopedEnv empty{"CODEX_HOME", ""};
        const Agent codex = agent(agent_registry(home.path()), "codex");
        EXPECT_EQ(codex.root, home / ".codex");
    }
    // The configuration path is built from the root and moves with it. The skills lie in .agents
    // under the home folder and stay there.
    ScopedEnv moved{"CODEX_HOME", "/opt/codex-home"};
    const Agent codex = agent(agent_registry(home.path()), "codex");
    EXPECT_EQ(codex.root, path("/opt/codex-home"));
    EXPECT_EQ(codex.config, path("/opt/codex-home/config.toml"));
    EXPECT_EQ(codex.skills, home / ".agents/skills");
}

TEST_F(AgentRegistry, ClaudeConfigDirMovesTheWholeConfiguration) {
    struct Case {
        std::optional<std::string> value;
        path root, skills, config;
    };
    // By default the configuration file sits beside the .claude folder, but once the variable has
    // a value it sits inside the chosen one: /srv/claude gives /srv/claude/.claude.json. Unset and
    // empty give the same result, while a single space is taken as a folder name.
    const std::array<Case, 4> cases = {{
        {std::nullopt, home / ".claude", home / ".claude/skills", home / ".claude.json"},
        {"", home / ".claude", home / ".claude/skills", home / ".claude.json"},
        // Raw and untrimmed, like the other variables.
        {" ", " ", " /skills", " /.claude.json"},
        {"/srv/claude", "/srv/claude", "/srv/claude/skills", "/srv/claude/.claude.json"},
    }};
    for (const Case& c : cases) {
        // The label keeps the unset case apart from the empty one in a failure message.
        SCOPED_TRACE(c.value.value_or("(unset)"));
        ScopedEnv variable{"CLAUDE_CONFIG_DIR", c.value};
        const Agent claude = agent(agent_registry(home.path()), "claude");
        EXPECT_EQ(claude.root, c.root);
        EXPECT_EQ(claude.skills, c.skills);
        EXPECT_EQ(claude.config, c.config);
    }
}

TEST_F(AgentRegistry, OhMyPiRootFromItsTwoVariables) {
    {
        // This variable names the folder above the root, so "agent" is added to it: /x/pi becomes
        // /x/pi/agent, and the skills and the configuration follow.
        ScopedEnv base{"PI_CONFIG_DIR", "/x/pi"};
        const Agent omp = agent(agent_registry(home.path()), "omp");
        EXPECT_EQ(omp.root, path("/x/pi/agent"));
        EXPECT_EQ(omp.config, path("/x/pi/agent/mcp.json"));
        EXPECT_EQ(omp.skills, path("/x/pi/agent/skills"));
    }
    ScopedEnv base{"PI_CONFIG_DIR", "/x/pi"};
    // This one names the root itself, so nothing is added. It wins while the other variable is set
    // too.
    ScopedEnv root{"PI_CODING_AGENT_DIR", "/y/agent-root"};
    EXPECT_EQ(agent(agent_registry(home.path()), "omp").root, path("/y/agent-root"));
}

TEST_F(AgentRegistry, VariablesAreUsedUnchanged) {
    // A single space is a value; a relative one is not made absolute.
    ScopedEnv space{"XDG_CONFIG_HOME", " "};
    ScopedEnv relative{"CODEX_HOME", "relative/codex"};
    const auto agents = agent_registry(home.path());
    // The value takes the place of the .config folder, so "/opencode" is still added after the
    // space.
    EXPECT_EQ(agent(agents, "opencode").root, path(" /opencode"));
    EXPECT_EQ(agent(agents, "codex").root, path("relative/codex"));
}

TEST_F(AgentRegistry, OpenCodeConfigurationFollowsXdgConfigHome) {
    // A second temporary folder, apart from the home, so that a path still built from the home
    // folder could not match.
    zuv::testing::TempDir config_home;
    ScopedEnv xdg{"XDG_CONFIG_HOME", config_home.path().string()};
    const Agent opencode = agent(agent_registry(home.path()), "opencode");
    EXPECT_EQ(opencode.root, config_home / "opencode");
    EXPECT_EQ(opencode.config, config_home / "opencode/opencode.json");
    EXPECT_EQ(opencode.skills, config_home / "opencode/skills");
}

TEST_F(AgentRegistry, OpenCodePrefersAnyEntryNamedJsonc) {
    const path root = home / ".config/opencode";
    std::filesystem::create_directories(root);
    std::ofstream(root / "opencode.json") << "{}";
    // With no opencode.jsonc on disk the plain name is the answer; the steps below add the other
    // name while this file stays.
    EXPECT_EQ(agent(agent_registry(home.path()), "opencode").config, root / "opencode.json");

    // A dangling link counts as present.
    std::filesystem::create_symlink(root / "nowhere", root / "opencode.jsonc");
    // opencode.json is still there, so this shows a preference and not a fallback. A check that
    // followed the link would find nothing behind it and wrongly pick the plain file.
    EXPECT_EQ(agent(agent_registry(home.path()), "opencode").config, root / "opencode.jsonc");

    // So does a folder of that name.
    std::filesystem::remove(root / "opencode.jsonc");
    // The link had to be removed first, since a folder cannot be created under a name that is
    // taken.
    std::filesystem::create_directory(root / "opencode.jsonc");
    EXPECT_EQ(agent(agent_registry(home.path()), "opencode").config, root / "opencode.jsonc");
}

TEST(EnvFolderOr, EmptyOrMissingGivesTheDefault) {
    ScopedEnv missing{"ZUV_TEST_FOLDER", std::nullopt};
    EXPECT_EQ(env_folder_or("ZUV_TEST_FOLDER", "/default"), path("/default"));
    ScopedEnv empty{"ZUV_TEST_FOLDER", ""};
    EXPECT_EQ(env_folder_or("ZUV_TEST_FOLDER", "/default"), path("/default"));
    // Paths with and without a trailing slash compare as different, so this also shows that the
    // value comes back as it was spelled.
    ScopedEnv set{"ZUV_TEST_FOLDER", "/chosen/"};
    EXPECT_EQ(env_folder_or("ZUV_TEST_FOLDER", "/default"), path("/chosen/"));
}

TEST(DedupPaths, KeepsTheFirstOfEqualPathsInOrder) {
    std::vector<path> paths = {"/a", "/b", "/a", "/c", "/b"};
    dedup_paths(paths);
    EXPECT_EQ(paths, (std::vector<path>{"/a", "/b", "/c"}));

    // Equal by components: repeated and trailing separators and inner "." do not count.
    std::vector<path> spelled = {"/x/y", "/x//y/", "/x/./y", "x/y", "/x/y/z"};
    dedup_paths(spelled);
    // Plain path comparison would treat all five spellings as different, so deduplication needs a
    // looser rule. The first three are one path and the first spelling is kept; "x/y" stays
    // because it is relative, and "/x/y/z" because it has one more component.
    EXPECT_EQ(spelled, (std::vector<path>{"/x/y", "x/y", "/x/y/z"}));
}

TEST(CollectPresentPaths, AppendsOnlyPresentCandidatesInOrder) {
    std::vector<path> target = {"/first"};
    // "/b" stands before "/a" and the target already holds an entry, so sorting or overwriting
    // would both show in the result.
    const std::array<std::optional<path>, 4> candidates = {std::nullopt, path("/b"), std::nullopt,
                                                           path("/a")};
    collect_present_paths(target, candidates);
    EXPECT_EQ(target, (std::vector<path>{"/first", "/b", "/a"}));

    const std::array<std::optional<path>, 2> absent = {std::nullopt, std::nullopt};
    collect_present_paths(target, absent);
    EXPECT_EQ(target.size(), 3U);
}

TEST(AgentJson, WritesEveryFieldInDeclarationOrderAndRefusesANonUnicodePath) {
    Agent agent{.id = "claude",
                .name = "Claude Code",
                .command = "claude",
                .root = "/h/.claude",
                .skills = "/h/.claude/skills",
                .config = "/h/.claude.json",
                .format = AgentFormat::json,
                .detected = true,
                .evidence = "PATH",
                .binary = std::nullopt,
                .skillCount = 3};
    const auto written = agent_json(agent);
    ASSERT_TRUE(written) << written.error();
    // The whole text is compared, which fixes the names, the order of the fields and the null
    // written for a missing binary.
    EXPECT_EQ(written->text, R"({"id":"claude","name":"Claude Code","command":"claude",)"
                             R"("root":"/h/.claude","skills":"/h/.claude/skills",)"
                             R"("config":"/h/.claude.json","format":"json","detected":true,)"
                             R"("evidence":"PATH","binary":null,"skillCount":3})");

    agent.binary = path("/usr/bin/claude");
    // The search text runs on into the next field's name, so it also checks that the position has
    // not changed.
    EXPECT_NE(agent_json(agent)->text.find(R"("binary":"/usr/bin/claude","skillCount")"),
              std::string::npos);

    // The byte 0xff cannot occur in UTF-8. Such a path is refused as a whole; no replacement
    // character is written.
    agent.binary = path(std::string("/usr/bin/cl\xff"));
    EXPECT_EQ(agent_json(agent).error(), "path contains invalid UTF-8 characters");
    // The binary is cleared so that the next error can come from the root alone.
    agent.binary.reset();
    // 0xc3 opens a two-byte sequence that is cut off here, a second way for a path to be invalid.
    agent.root = path(std::string("/h/\xc3"));
    EXPECT_FALSE(agent_json(agent));
}

} // namespace
} // namespace zuv::agents
