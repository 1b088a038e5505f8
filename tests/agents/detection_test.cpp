/*
 * Checks which agents are reported as detected, on what evidence, and how many skill folders they
 * have. The fixture points PATH at one temporary folder and the home at another, so that neither
 * the commands nor the settings of the machine reach the results. Each test first lays out files,
 * folders and links, then runs the registry and the detection together through one helper. Two
 * tests record the home tree before and after to show that looking leaves it unchanged.
 */
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "agents/agent_registry.hpp"
#include "agents/detection.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::agents {
namespace {

using std::filesystem::path;
using testing::ScopedEnv;

// Missing parent folders are created too, so one call can also bring an agent's root into being.
// An existing file is overwritten.
void write(const path& file, const std::string& text = "x") {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A file created through a stream has no execute permission. chmod sets the exact mode, whatever
// the umask is.
void write_executable(const path& file) {
    write(file, "#!/bin/sh\n");
    ::chmod(file.c_str(), 0755);
}

// Every entry below `root` with its kind and content, to show that detection changed nothing.
std::map<std::string, std::string> tree_of(const path& root) {
    // The iterator does not descend into linked folders by default, so a link appears as one entry
    // and its target is listed at its own place.
    std::map<std::string, std::string> tree;
    for (auto it = std::filesystem::recursive_directory_iterator(root);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        const auto relative = std::filesystem::relative(it->path(), root).string();
        // Links are asked about first because is_regular_file follows them and would record a link
        // to a file as the file itself.
        if (it->is_symlink()) {
            tree[relative] = "link:" + std::filesystem::read_symlink(it->path()).string();
        } else if (it->is_regular_file()) {
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            tree[relative] = "file:" + content.str();
        } else {
            // Folders and pipes end up here unopened; reading a pipe that has no writer would
            // block.
            tree[relative] = "other";
        }
    }
    return tree;
}

class Detection : public ::testing::Test {
protected:
    // The result refers into the vector passed in, so callers that pass a temporary copy the agent
    // before the statement ends.
    const Agent& find(const std::vector<Agent>& agents, const std::string& id) {
        for (const Agent& candidate : agents) {
            if (candidate.id == id) {
                return candidate;
            }
        }
        throw std::runtime_error("no agent " + id);
    }
    std::vector<Agent> detect() { return detect_agents(agent_registry(home.path()), home.path()); }

    zuv::testing::TempDir home;
    zuv::testing::TempDir bin;
    // Members are initialised in the order they are declared, so the folder must stand above the
    // variable that takes its path. The value replaces PATH entirely, which hides the commands
    // installed on the machine.
    ScopedEnv path_variable{"PATH", bin.path().string()};
    ScopedEnv no_codex_home{"CODEX_HOME", std::nullopt};
    ScopedEnv no_pi_config_dir{"PI_CONFIG_DIR", std::nullopt};
    ScopedEnv no_pi_agent_dir{"PI_CODING_AGENT_DIR", std::nullopt};
    ScopedEnv no_xdg_config_home{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnv no_claude_config_dir{"CLAUDE_CONFIG_DIR", std::nullopt};
};

TEST_F(Detection, EvidenceOfEachKind) {
    write_executable(bin / "claude"); // command found, root folder missing
    std::filesystem::create_directories(home / ".cursor");
    write(home / ".config/opencode"); // the root is a file: not a folder
    std::filesystem::create_directories(home / ".gemini/antigravity"); // Antigravity's old folder
    std::filesystem::create_directories(home / "elsewhere");
    std::filesystem::create_directory_symlink(home / "elsewhere", home / ".omp");
    std::filesystem::create_directories(home / ".omp/agent"); // through the link

    struct Expected {
        const char* id;
        bool detected;
        const char* evidence;
        std::optional<path> binary;
    };
    // Either kind of evidence is enough alone: Claude has a command and no root, Cursor a root and
    // no command. Oh My Pi's root is reached through a link and counts. Antigravity's own root,
    // .gemini/config, is missing here, and its older folder is accepted instead.
    const Expected table[] = {
        {"codex", false, evidence_not_found, std::nullopt},
        {"claude", true, evidence_command_found, bin / "claude"},
        {"omp", true, evidence_configuration_found, std::nullopt},
        {"cursor", true, evidence_configuration_found, std::nullopt},
        {"opencode", false, evidence_not_found, std::nullopt},
        {"antigravity", true, evidence_configuration_found, std::nullopt},
        // ~/.gemini exists now (Antigravity's folder is inside it), so Gemini CLI counts too.
        {"gemini", true, evidence_configuration_found, std::nullopt},
    };
    // Taken after the layout is finished, so any difference found at the end comes from the
    // detection.
    const auto before = tree_of(home.path());
    const auto agents = detect();
    ASSERT_EQ(agents.size(), std::size(table));
    for (std::size_t i = 0; i < agents.size(); ++i) {
        SCOPED_TRACE(table[i].id);
        EXPECT_EQ(agents[i].id, table[i].id);
        EXPECT_EQ(agents[i].detected, table[i].detected);
        EXPECT_EQ(agents[i].evidence, table[i].evidence);
        EXPECT_EQ(agents[i].binary, table[i].binary);
    }
    EXPECT_EQ(tree_of(home.path()), before);
}

TEST_F(Detection, AntigravityIsLookedUpAsAgy) {
    write_executable(bin / "agy");
    const Agent antigravity = find(detect(), "antigravity");
    EXPECT_EQ(antigravity.evidence, evidence_command_found);
    // The command's name differs from the agent's id, and "agy" is the one file in the PATH
    // folder.
    EXPECT_EQ(antigravity.binary, bin / "agy");
}

TEST_F(Detection, SkillFoldersAreEntriesHoldingARegularSkillFile) {
    const path skills = home / ".claude/skills";
    write(skills / "a/SKILL.md");
    std::filesystem::create_directories(skills / "b");
    write(skills / "c.md");
    std::filesystem::create_directories(skills / "d/SKILL.md"); // a folder, not a file
    write(skills / ".hidden/SKILL.md");
    // The real folder lies outside the skills folder, so it can be counted only through the link,
    // and then under the link's name "linked".
    write(home / "kept/SKILL.md");
    std::filesystem::create_directory_symlink(home / "kept", skills / "linked");
    std::filesystem::create_directories(skills / "dangling");
    std::filesystem::create_symlink(home / "nowhere", skills / "dangling/SKILL.md");
    std::filesystem::create_directories(skills / "fifo");
    // Opening a pipe without a writer blocks, so a check that opened SKILL.md to look at it would
    // hang here.
    ASSERT_EQ(::mkfifo((skills / "fifo/SKILL.md").c_str(), 0600), 0);

    const auto before = tree_of(home.path());
    std::unordered_set<std::string> names;
    count_skill_folders(skills, names);
    // Three of the eight entries count. The others lack SKILL.md, are a loose file, or have a
    // folder, a broken link or a pipe under that name.
    EXPECT_EQ(names, (std::unordered_set<std::string>{"a", ".hidden", "linked"}));
    EXPECT_EQ(find(detect(), "claude").skillCount, 3U);
    EXPECT_EQ(tree_of(home.path()), before);
}

TEST_F(Detection, CodexCountsBothItsFoldersByName) {
    write(home / ".agents/skills/x/SKILL.md");
    write(home / ".codex/skills/x/SKILL.md");
    write(home / ".codex/skills/y/SKILL.md");
    // Three skill files but two names: "x" is in both folders and the set of names holds it once.
    EXPECT_EQ(find(detect(), "codex").skillCount, 2U);
}

TEST_F(Detection, UnlistableFoldersCountNothing) {
    std::unordered_set<std::string> names;
    // Neither a missing folder nor a plain file in its place raises an error; the set is left as
    // it was.
    count_skill_folders(home / "missing", names);
    write(home / "file");
    count_skill_folders(home / "file", names);
    EXPECT_TRUE(names.empty());
}

TEST_F(Detection, NonUnicodeFolderNamesStillDetect) {
    // On Linux a file name may hold bytes that are not valid UTF-8. Counting must cope with such a
    // name even though it cannot be written as JSON text.
    const std::string odd = "skill-\xff";
    write(home / ".cursor/skills" / odd / "SKILL.md");
    const Agent cursor = find(detect(), "cursor");
    EXPECT_TRUE(cursor.detected);
    EXPECT_EQ(cursor.skillCount, 1U);
}

} // namespace
} // namespace zuv::agents
