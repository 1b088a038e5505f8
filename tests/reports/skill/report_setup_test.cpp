// The statuses of the report skill, agent by agent, and the start-up step's first-run rule.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "json/record.hpp"
#include "reports/report_settings.hpp"
#include "reports/skill/report_setup.hpp"
#include "reports/skill/report_skill_text.hpp"
#include "reports/skill/report_skill_world.hpp"

namespace zuv::reports {
namespace {

namespace fs = std::filesystem;
using testing::write_file;

class ReportSetupStatuses : public ::testing::Test, protected testing_world::ReportSkillWorld {
protected:
    ReportSetup setup_after_pass(const std::vector<std::string>& detected,
                                 std::optional<bool> collect, std::vector<std::string> off) {
        const auto listed = agents(detected);
        const auto failures =
            report_skill_writer(listed, home.path(), data.path(), created, collect, off);
        return build_report_setup(listed, home.path(), collect, off,
                                  render_report_skill(home.path()), failures);
    }
    const ReportAgentStatus& status(const ReportSetup& setup, std::string_view id) {
        for (const ReportAgentStatus& s : setup.agents) {
            if (s.agentId == id) {
                return s;
            }
        }
        throw std::runtime_error("no status for " + std::string(id));
    }
    ReportsState state = init_reports_state(home.path(), data.path());
};

TEST_F(ReportSetupStatuses, NothingChosenShowsEveryDetectedAgentMissing) {
    const ReportSetup setup = setup_after_pass({"codex", "claude"}, std::nullopt, {});
    EXPECT_EQ(
        zuv::json::dump(setup),
        R"({"collect":null,"off":[],"agents":[)"
        R"({"agentId":"codex","name":"Codex","enabled":false,"state":"missing","sharedWith":[]},)"
        R"({"agentId":"claude","name":"Claude Code","enabled":false,"state":"missing","sharedWith":[]}]})");
}

TEST_F(ReportSetupStatuses, ASharedCopyNamesTheOtherDetectedReadersOnly) {
    // Gemini off excludes ~/.agents/skills: Codex takes its root's folder, which Cursor reads
    // too; Gemini reads no copy.
    ReportSetup setup = setup_after_pass({"codex", "gemini", "cursor"}, true, {"gemini"});
    const ReportAgentStatus& codex = status(setup, "codex");
    ASSERT_TRUE(codex.path);
    EXPECT_EQ(fs::path(*codex.path), home / ".codex" / "skills" / "zuv-report");
    EXPECT_EQ(codex.sharedWith, (std::vector<std::string>{"cursor"}));
    const ReportAgentStatus& gemini = status(setup, "gemini");
    EXPECT_FALSE(gemini.enabled);
    EXPECT_EQ(gemini.state, ReportSkillState::missing);
    EXPECT_FALSE(gemini.path);
    EXPECT_TRUE(gemini.sharedWith.empty());
    for (const ReportAgentStatus& s : setup.agents) {
        EXPECT_EQ(std::ranges::count(s.sharedWith, s.agentId), 0) << s.agentId;
        EXPECT_EQ(std::ranges::count(s.sharedWith, "omp"), 0) << s.agentId; // not detected
    }
    EXPECT_EQ(setup.off, (std::vector<std::string>{"gemini"}));

    // Cursor off excludes every folder Claude reads, so Claude's own is chosen anyway; Cursor,
    // switched off, reads it and shows it.
    setup = setup_after_pass({"claude", "cursor"}, true, {"cursor"});
    const ReportAgentStatus& cursor = status(setup, "cursor");
    EXPECT_FALSE(cursor.enabled);
    EXPECT_EQ(cursor.state, ReportSkillState::current);
    EXPECT_EQ(cursor.sharedWith, (std::vector<std::string>{"claude"}));
    EXPECT_EQ(status(setup, "claude").sharedWith, (std::vector<std::string>{"cursor"}));
}

TEST_F(ReportSetupStatuses, AFolderWithOtherFilesGivesItsErrorToEveryReader) {
    write_file(home / ".agents" / "skills" / "zuv-report" / "SKILL.md",
               "x " + std::string(report_skill_marker));
    write_file(home / ".agents" / "skills" / "zuv-report" / "notes.txt", "mine");
    const ReportSetup setup = setup_after_pass({"codex", "gemini", "claude"}, false, {});
    EXPECT_EQ(status(setup, "codex").error, std::string(report_skill_other_files_text));
    EXPECT_EQ(status(setup, "gemini").error, std::string(report_skill_other_files_text));
    EXPECT_FALSE(status(setup, "claude").error);
}

TEST_F(ReportSetupStatuses, TheFirstStartTurnsCollectionOnOnlyWhenAnOwnCopyIsThere) {
    ReportSetup setup = ensure_report_skill(home.path(), data.path(), created, state).value();
    EXPECT_FALSE(setup.collect);
    EXPECT_FALSE(fs::exists(data / "reports" / "settings.json"));

    // An outdated copy in the shared folder, whose agents are none of them detected (Codex's
    // root, ~/.codex, is missing), and Claude Code detected by its folder.
    write_file(home / ".agents" / "skills" / "zuv-report" / "SKILL.md",
               "old " + std::string(report_skill_marker));
    fs::create_directories(home / ".claude");
    setup = ensure_report_skill(home.path(), data.path(), created, state).value();
    ASSERT_EQ(setup.agents.size(), 1u);
    EXPECT_EQ(setup.collect, true);
    EXPECT_EQ(load_report_settings(state).collect, true);
    const ReportAgentStatus& claude = status(setup, "claude");
    EXPECT_TRUE(claude.enabled);
    EXPECT_EQ(claude.state, ReportSkillState::current);
    // The old copy is the program's own in a folder no one is served from.
    EXPECT_FALSE(fs::exists(home / ".agents" / "skills" / "zuv-report"));
}

TEST_F(ReportSetupStatuses, AChoiceThatCannotBeStoredEndsTheStepBeforeThePass) {
    write_file(home / ".claude" / "skills" / "zuv-report" / "SKILL.md",
               "old " + std::string(report_skill_marker));
    fs::create_directories(data / "reports" / "settings.json"); // a folder where the file goes
    const auto setup = ensure_report_skill(home.path(), data.path(), created, state);
    ASSERT_FALSE(setup);
    EXPECT_FALSE(setup.error().empty());
    EXPECT_TRUE(fs::exists(home / ".claude" / "skills" / "zuv-report" / "SKILL.md"));
}

} // namespace
} // namespace zuv::reports
