/*
 * Checks which skill folders are listed for each agent in a report, and in what order. The fixture
 * builds the registry for a fixed home path with the variables unset and collects the lists by
 * agent id. An agent's own folder comes first, the folders it shares with others follow, and a
 * path that turns up twice is listed once.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "agents/agent_registry.hpp"
#include "agents/report_skill_folders.hpp"
#include "support/scoped_env.hpp"

namespace zuv::agents {
namespace {

using std::filesystem::path;
using testing::ScopedEnv;

class ReportSkillFolders : public ::testing::Test {
protected:
    std::map<std::string, std::vector<path>> all() {
        std::map<std::string, std::vector<path>> folders;
        // The registry is built on each call, so variables that a test sets beforehand take
        // effect.
        for (const Agent& agent : agent_registry(home)) {
            folders[agent.id] = list_report_skill_folders(agent, home);
        }
        return folders;
    }

    // A literal path that the tests never create, since the lists are compared as paths.
    const path home = "/home/u";
    ScopedEnv no_codex_home{"CODEX_HOME", std::nullopt};
    ScopedEnv no_pi_config_dir{"PI_CONFIG_DIR", std::nullopt};
    ScopedEnv no_pi_agent_dir{"PI_CODING_AGENT_DIR", std::nullopt};
    ScopedEnv no_xdg_config_home{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnv no_claude_config_dir{"CLAUDE_CONFIG_DIR", std::nullopt};
};

TEST_F(ReportSkillFolders, EachAgentsOwnFolderThenTheSharedOnes) {
    const std::map<std::string, std::vector<path>> expected = {
        {"codex", {"/home/u/.agents/skills", "/home/u/.codex/skills"}},
        {"claude", {"/home/u/.claude/skills"}},
        {"omp", {"/home/u/.omp/agent/skills", "/home/u/.agents/skills"}},
        {"cursor",
         {"/home/u/.cursor/skills", "/home/u/.agents/skills", "/home/u/.claude/skills",
          "/home/u/.codex/skills"}},
        {"opencode",
         {"/home/u/.config/opencode/skills", "/home/u/.agents/skills", "/home/u/.claude/skills"}},
        {"antigravity", {"/home/u/.gemini/config/skills"}},
        {"gemini", {"/home/u/.gemini/skills", "/home/u/.agents/skills"}},
    };
    // The agents are compared by id, but the order of the folders within each list counts.
    EXPECT_EQ(all(), expected);
}

TEST_F(ReportSkillFolders, CursorFollowsTheMovedCodexRootAndRepeatsGo) {
    ScopedEnv codex_home{"CODEX_HOME",
                         "/home/u/.claude"}; // Codex's skills are now ~/.claude/skills
    ScopedEnv pi{"PI_CODING_AGENT_DIR", "/home/u/.agents"}; // Oh My Pi's own = the shared folder
    const auto folders = all();
    // The moved Codex folder now equals Claude's, so Cursor's usual four entries shrink to three
    // and the earlier place is kept.
    EXPECT_EQ(folders.at("cursor"),
              (std::vector<path>{"/home/u/.cursor/skills", "/home/u/.agents/skills",
                                 "/home/u/.claude/skills"}));
    EXPECT_EQ(folders.at("omp"), (std::vector<path>{"/home/u/.agents/skills"}));
}

TEST_F(ReportSkillFolders, AnUnknownAgentHasOnlyItsOwnFolder) {
    Agent other;
    other.id = "other";
    other.skills = "/x/skills";
    // The id matches none of the registry's agents, so no shared folder is added.
    EXPECT_EQ(list_report_skill_folders(other, home), (std::vector<path>{"/x/skills"}));
}

} // namespace
} // namespace zuv::agents
