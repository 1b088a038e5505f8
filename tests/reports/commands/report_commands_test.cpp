// The report commands through the program's dispatcher on a prepared home: the switches place
// and remove the report skill's copies, an unknown agent changes nothing, a poisoned lock is
// named, the overview never waits for the lock, and agent health shows the copy.

#include <chrono>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "reports/reports_shared.hpp"
#include "reports/skill/report_skill_text.hpp"
#include "support/agent_environment.hpp"
#include "support/file_text.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::reports {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ReportCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // Codex (its root folder) and Claude Code (its folder) are detected.
        fs::create_directories(home_ / ".codex");
        fs::create_directories(home_ / ".claude");
        ASSERT_TRUE(app_.setup({.home = home_.path(), .data_dir = data_.path()}));
        // The start-up step holds the reports lock while it runs: wait for it to be done.
        ASSERT_TRUE(app_.call("report_setup").ok);
    }
    GuardedReports& reports() {
        const auto shared = app_.shell().states().get<ReportsShared>();
        if (!shared || !shared->reports) {
            throw std::logic_error("setup registered no reports state");
        }
        return *shared->reports;
    }
    fs::path copy_in(const fs::path& folder) const { return folder / "zuv-report" / "SKILL.md"; }

    const testing::DefaultAgentEnvironment environment_;
    const testing::TempDir path_folder_;
    const testing::ScopedEnv path_{"PATH", path_folder_.path().string()};
    const testing::TempDir home_;
    const testing::TempDir data_;
    app::HeadlessApp app_;
};

TEST_F(ReportCommands, ReportSetupChangesNothingBeforeTheFirstChoice) {
    const shell::Answer answer = app_.call("report_setup");
    ASSERT_TRUE(answer.ok) << answer.text;
    EXPECT_EQ(
        answer.text,
        R"({"collect":null,"off":[],"agents":[)"
        R"({"agentId":"codex","name":"Codex","enabled":false,"state":"missing","sharedWith":[]},)"
        R"({"agentId":"claude","name":"Claude Code","enabled":false,"state":"missing","sharedWith":[]}]})");
    EXPECT_FALSE(fs::exists(data_ / "reports"));
}

TEST_F(ReportCommands, TheSwitchesPlaceAndRemoveTheCopies) {
    shell::Answer answer = app_.call("set_report_collect", {{"enabled", true}});
    ASSERT_TRUE(answer.ok) << answer.text;
    const json on = answer.value();
    EXPECT_EQ(on.at("collect"), true);
    EXPECT_EQ(on.at("agents").size(), 2u);
    for (const json& status : on.at("agents")) {
        EXPECT_EQ(status.at("state"), "current") << status;
        EXPECT_EQ(status.at("enabled"), true) << status;
    }
    const std::string rendered = render_report_skill(home_.path());
    EXPECT_EQ(testing::read_file(copy_in(home_ / ".agents" / "skills")), rendered);
    EXPECT_EQ(testing::read_file(copy_in(home_ / ".claude" / "skills")), rendered);

    const shell::Answer health = app_.call("agent_health");
    ASSERT_TRUE(health.ok) << health.text;
    // Every agent that reads ~/.agents/skills or ~/.claude/skills reads a copy, detected or
    // not; Antigravity reads neither.
    for (const json& agent : health.value()) {
        const std::string expected = agent.at("id") == "antigravity" ? "missing" : "current";
        EXPECT_EQ(agent.at("reportSkill"), expected) << agent;
    }

    answer = app_.call("set_report_agent", {{"agentId", "claude"}, {"enabled", false}});
    ASSERT_TRUE(answer.ok) << answer.text;
    EXPECT_EQ(answer.value().at("off"), json::array({"claude"}));
    EXPECT_FALSE(fs::exists(home_ / ".claude" / "skills" / "zuv-report"));

    answer = app_.call("set_report_collect", {{"enabled", false}});
    ASSERT_TRUE(answer.ok) << answer.text;
    EXPECT_FALSE(fs::exists(home_ / ".agents" / "skills" / "zuv-report"));
    EXPECT_EQ(testing::read_file(data_ / "reports" / "settings.json"),
              "{\n  \"upload\": false,\n  \"collect\": false,\n  \"off_agents\": [\n    "
              "\"claude\"\n  ]\n}");
}

TEST_F(ReportCommands, AnUnknownAgentIdChangesNothing) {
    for (const char* id : {"Codex", "codex ", "nobody", ""}) {
        const shell::Answer answer =
            app_.call("set_report_agent", {{"agentId", id}, {"enabled", true}});
        ASSERT_FALSE(answer.ok) << id;
        EXPECT_EQ(answer.value(), "Ajan bulunamadı.") << id;
    }
    EXPECT_FALSE(fs::exists(data_ / "reports"));
    EXPECT_FALSE(fs::exists(home_ / ".agents" / "skills"));
}

TEST_F(ReportCommands, APoisonedLockIsNamedByEveryCommand) {
    try {
        auto held = reports().lock();
        throw std::runtime_error("a holder fails");
    } catch (const std::runtime_error&) {
    }
    for (const auto& [command, args] :
         {std::pair<std::string, json>{"report_setup", json::object()},
          {"reports_list", json::object()},
          {"set_report_collect", {{"enabled", true}}},
          {"set_report_agent", {{"agentId", "codex"}, {"enabled", true}}}}) {
        const shell::Answer answer = app_.call(command, args);
        ASSERT_FALSE(answer.ok) << command;
        EXPECT_EQ(answer.value(), "Could not access reports.") << command;
    }
    EXPECT_TRUE(app_.call("overview").ok);
}

TEST_F(ReportCommands, TheOverviewDoesNotWaitForTheReportsLock) {
    ASSERT_TRUE(app_.call("set_report_collect", {{"enabled", true}}).ok);
    fs::remove_all(home_ / ".claude" / "skills" / "zuv-report");
    {
        auto held = reports().lock();
        ASSERT_TRUE(held);
        // Answered while the lock is held: the refresh was skipped, the copy stays missing.
        EXPECT_TRUE(app_.call("overview").ok);
        EXPECT_FALSE(fs::exists(home_ / ".claude" / "skills" / "zuv-report"));
    }
    // With the lock free, the overview's refresh puts the copy back.
    EXPECT_TRUE(app_.call("overview").ok);
    EXPECT_TRUE(fs::exists(copy_in(home_ / ".claude" / "skills")));
}

// The start-up's set-up of the report skill holds the reports lock before the start-up ends, so
// no command sent at once can run ahead of it.
TEST(ReportSkillStartUp, HoldsTheLockOrIsDoneWhenTheStartUpEnds) {
    const testing::DefaultAgentEnvironment environment;
    const testing::TempDir path_folder;
    const testing::ScopedEnv path{"PATH", path_folder.path().string()};
    const testing::TempDir home;
    const testing::TempDir data;
    fs::create_directories(home.path() / ".claude");
    const fs::path copy = home.path() / ".claude" / "skills" / "zuv-report" / "SKILL.md";
    {
        app::HeadlessApp first;
        ASSERT_TRUE(first.setup({.home = home.path(), .data_dir = data.path()}));
        ASSERT_TRUE(first.call("set_report_collect", {{"enabled", true}}).ok);
    }
    for (int start = 0; start < 20; ++start) {
        fs::remove_all(copy.parent_path());
        app::HeadlessApp app;
        ASSERT_TRUE(app.setup({.home = home.path(), .data_dir = data.path()}));
        const auto shared = app.shell().states().get<ReportsShared>();
        ASSERT_TRUE(shared && shared->reports);
        if (auto held = shared->reports->try_lock()) {
            EXPECT_TRUE(fs::exists(copy)) << "start " << start << " ran no set-up before the lock";
        } else {
            EXPECT_EQ(held.error(), storage::LockFailure::Busy) << "start " << start;
        }
        ASSERT_TRUE(app.call("report_setup").ok);
        EXPECT_TRUE(fs::exists(copy)) << "start " << start;
    }
}

} // namespace
} // namespace zuv::reports
