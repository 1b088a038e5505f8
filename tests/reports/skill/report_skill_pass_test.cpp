// The report skill's pass over a home with the registry's agents: the worked case, a copy that
// moves when an agent is switched off, a second pass that changes nothing, removals that leave
// foreign or mixed folders alone, and created.json following the folders the pass made.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "reports/skill/report_skill_state.hpp"
#include "reports/skill/report_skill_text.hpp"
#include "reports/skill/report_skill_world.hpp"
#include "reports/skill/report_skill_writer.hpp"

namespace zuv::reports {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

const std::vector<std::string> all_seven = {"codex",    "claude",      "omp",   "cursor",
                                            "opencode", "antigravity", "gemini"};

class ReportSkillPass : public ::testing::Test, protected testing_world::ReportSkillWorld {
protected:
    ReportSkillFailures pass(const std::vector<std::string>& detected, std::optional<bool> collect,
                             std::vector<std::string> off = {}) {
        const auto listed = agents(detected);
        return report_skill_writer(listed, home.path(), data.path(), created, collect, off);
    }
    std::string rendered() const { return render_report_skill(home.path()); }
    void plant(const fs::path& folder, const std::string& text) const {
        write_file(skill_file(folder), text);
    }
    std::string outdated() const {
        return std::string("old text\n<!-- ") + std::string(report_skill_marker) + " -->\n";
    }
    fs::path shared() const { return home / ".agents" / "skills"; }
};

TEST_F(ReportSkillPass, SevenAgentsAreServedByThreeCopies) {
    EXPECT_TRUE(pass(all_seven, true).empty());
    const std::map<std::string, std::string> copies = this->copies();
    std::vector<std::string> folders;
    for (const auto& [folder, stamp] : copies) {
        folders.push_back(folder);
    }
    EXPECT_EQ(folders,
              (std::vector<std::string>{".agents/skills/zuv-report", ".claude/skills/zuv-report",
                                        ".gemini/config/skills/zuv-report"}));
    EXPECT_EQ(read_file(skill_file(shared())), rendered());
    for (const agents::Agent& agent : agents(all_seven)) {
        EXPECT_EQ(agent_report_skill_state(agent, home.path(), rendered()).state,
                  ReportSkillState::current)
            << agent.id;
    }
    // A second pass writes and removes nothing.
    EXPECT_TRUE(pass(all_seven, true).empty());
    EXPECT_EQ(this->copies(), copies);
}

TEST_F(ReportSkillPass, ACopyMovesWhenAnAgentReadingItIsSwitchedOff) {
    ASSERT_TRUE(pass({"codex", "gemini"}, true).empty());
    EXPECT_EQ(copies().size(), 1u);
    EXPECT_TRUE(fs::exists(skill_file(shared())));
    ASSERT_TRUE(pass({"codex", "gemini"}, true, {"gemini"}).empty());
    EXPECT_FALSE(fs::exists(shared() / "zuv-report"));
    EXPECT_EQ(read_file(skill_file(home / ".codex" / "skills")), rendered());
    EXPECT_EQ(copies().size(), 1u);
}

TEST_F(ReportSkillPass, AnAgentWhoseFoldersAreAllExcludedStillGetsTheSharedCandidate) {
    // Gemini and Codex are off; Oh My Pi reads only ~/.omp/agent/skills and ~/.agents/skills,
    // both of Gemini's and Codex's lists hold ~/.agents/skills: its own folder is still free.
    ASSERT_TRUE(pass({"codex", "gemini", "omp"}, true, {"codex", "gemini"}).empty());
    EXPECT_TRUE(fs::exists(skill_file(home / ".omp" / "agent" / "skills")));
    EXPECT_FALSE(fs::exists(shared() / "zuv-report"));
    // Cursor reads only folders that switched-off agents read besides its own: give it none free.
    ASSERT_TRUE(pass({"codex", "claude", "cursor"}, true, {"codex", "claude"}).empty());
    EXPECT_TRUE(fs::exists(skill_file(home / ".cursor" / "skills")));
}

TEST_F(ReportSkillPass, UnsetWritesNothingAndOffRemovesOwnCopiesEverywhere) {
    plant(shared(), outdated());
    plant(home / ".claude" / "skills", rendered());
    plant(home / ".gemini" / "skills", "someone else's skill\n");
    EXPECT_TRUE(pass(all_seven, std::nullopt).empty());
    EXPECT_EQ(copies().size(), 3u);
    // Off: even folders of undetected agents lose the program's copies; a foreign one stays.
    EXPECT_TRUE(pass({"codex"}, false).empty());
    EXPECT_FALSE(fs::exists(shared() / "zuv-report"));
    EXPECT_FALSE(fs::exists(home / ".claude" / "skills" / "zuv-report"));
    EXPECT_EQ(read_file(skill_file(home / ".gemini" / "skills")), "someone else's skill\n");
}

TEST_F(ReportSkillPass, ACopyWithCrLfLineEndsIsCurrentAndAnOlderOneIsReplaced) {
    std::string crlf;
    for (const char c : rendered()) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    plant(home / ".claude" / "skills", crlf);
    plant(shared(), outdated());
    ASSERT_TRUE(pass({"claude", "codex"}, true).empty());
    EXPECT_EQ(read_file(skill_file(home / ".claude" / "skills")), crlf); // untouched
    EXPECT_EQ(read_file(skill_file(shared())), rendered());              // refreshed
}

TEST_F(ReportSkillPass, RemovalsLeaveWhatIsNotTheProgramsOwnCopyAlone) {
    const fs::path claude = home / ".claude" / "skills";
    struct Case {
        std::string name;
        std::function<void()> plant;
        std::optional<std::string> failure; // none: the copy is removed
    };
    const std::string other_files(report_skill_other_files_text);
    const std::vector<Case> cases = {
        {"a file beside SKILL.md",
         [&] {
             plant(claude, outdated());
             write_file(claude / "zuv-report" / "notes.txt", "mine");
         },
         other_files},
        {"skill.md in lower case",
         [&] { write_file(claude / "zuv-report" / "skill.md", outdated()); }, std::nullopt},
        {"the program's own copy", [&] { plant(claude, outdated()); }, std::nullopt},
    };
    for (const Case& c : cases) {
        fs::remove_all(claude);
        c.plant();
        // Collection off for Claude: the folder must not hold a copy.
        const ReportSkillFailures failures = pass({"claude"}, false);
        if (c.failure) {
            ASSERT_EQ(failures.size(), 1u) << c.name;
            EXPECT_EQ(failures[0].first, claude) << c.name;
            EXPECT_EQ(failures[0].second, *c.failure) << c.name;
            EXPECT_TRUE(fs::exists(claude / "zuv-report")) << c.name;
        } else if (c.name == "skill.md in lower case") {
            // No SKILL.md to read: the folder is foreign and never touched.
            EXPECT_TRUE(failures.empty()) << c.name;
            EXPECT_TRUE(fs::exists(claude / "zuv-report" / "skill.md")) << c.name;
        } else {
            EXPECT_TRUE(failures.empty()) << c.name;
            EXPECT_FALSE(fs::exists(claude / "zuv-report")) << c.name;
        }
    }
}

TEST_F(ReportSkillPass, AForeignOrLinkedFolderIsNeverTouchedAndItsAgentsGetNoCopy) {
    const fs::path claude = home / ".claude" / "skills";
    fs::create_directories(claude / "zuv-report"); // empty: foreign
    ASSERT_TRUE(pass({"claude"}, true).empty());
    EXPECT_TRUE(fs::is_empty(claude / "zuv-report"));
    EXPECT_EQ(agent_report_skill_state(agents({"claude"})[1], home.path(), rendered()).state,
              ReportSkillState::foreign);

    // A link named zuv-report to the program's own copy elsewhere: removal refuses it.
    fs::remove_all(claude / "zuv-report");
    const fs::path elsewhere = home / "elsewhere";
    plant(elsewhere, outdated());
    fs::create_directory_symlink(elsewhere / "zuv-report", claude / "zuv-report");
    const ReportSkillFailures failures = pass({"claude"}, false);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].first, claude);
    EXPECT_TRUE(fs::exists(skill_file(elsewhere)));
}

TEST_F(ReportSkillPass, AFifoNamedSkillMdIsForeignAtOnce) {
    const fs::path claude = home / ".claude" / "skills";
    fs::create_directories(claude / "zuv-report");
    ASSERT_EQ(::mkfifo((claude / "zuv-report" / "SKILL.md").c_str(), 0600), 0);
    EXPECT_EQ(report_skill_state(claude, rendered()), ReportSkillState::foreign);
    EXPECT_TRUE(pass({"claude"}, true).empty());
    EXPECT_EQ(fs::status(claude / "zuv-report" / "SKILL.md").type(), fs::file_type::fifo);
}

TEST_F(ReportSkillPass, AFolderThatCannotBeWrittenFailsForItsAgentsAlone) {
    // A file where Gemini's own folder (its first, chosen on a tie) should be: the copy for
    // Gemini cannot be written there, Claude's still is.
    write_file(home / ".gemini" / "skills", "not a folder");
    const ReportSkillFailures failures = pass({"claude", "gemini"}, true, {});
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].first, home / ".gemini" / "skills");
    EXPECT_TRUE(fs::exists(skill_file(home / ".claude" / "skills")));
}

TEST_F(ReportSkillPass, TheFoldersACopyNeededAreRecordedAndGoWithIt) {
    const fs::path gemini = home / ".gemini" / "skills";
    // Gemini alone: its two folders tie, and its own comes first. Neither ~/.gemini nor its
    // skills folder exists yet.
    ASSERT_TRUE(pass({"gemini"}, true, {}).empty());
    const fs::path chosen = gemini;
    ASSERT_TRUE(fs::exists(skill_file(chosen)));
    const nlohmann::json listed = nlohmann::json::parse(read_file(data / "created.json"));
    const std::string dirs = listed.at("dirs").dump();
    EXPECT_NE(dirs.find(chosen.string()), std::string::npos) << dirs;
    EXPECT_NE(dirs.find(chosen.parent_path().string()), std::string::npos) << dirs;

    // Switched off: the copy goes, and with it the folders the program made.
    ASSERT_TRUE(pass({"gemini"}, false).empty());
    EXPECT_FALSE(fs::exists(chosen));
    EXPECT_FALSE(fs::exists(chosen.parent_path()));

    // A folder that gained a file meanwhile stays.
    ASSERT_TRUE(pass({"gemini"}, true, {}).empty());
    write_file(chosen / "another-skill" / "SKILL.md", "# Mine\n");
    ASSERT_TRUE(pass({"gemini"}, false).empty());
    EXPECT_FALSE(fs::exists(chosen / "zuv-report"));
    EXPECT_TRUE(fs::exists(chosen / "another-skill" / "SKILL.md"));
}

} // namespace
} // namespace zuv::reports
