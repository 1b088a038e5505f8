// The commands that share task reports and show them, through the program's dispatcher against
// the fake site: the upload switch and its refusal during a measurement deletion, a sync that is
// refused before it reads anything, a sync that takes the inbox in and sends it signed, the
// summary that takes new inbox lines in first, and a poisoned lock.

#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "reports/reports_shared.hpp"
#include "support/agent_environment.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/file_text.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::reports {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ReportSharingCommands : public ::testing::Test {
protected:
    void SetUp() override {
        app::SetupOptions options{
            .home = home_.path(), .data_dir = data_.path(), .reportsWorker = std::nullopt};
        options.peers.site = site_.origin();
        ASSERT_TRUE(app_.setup(options));
        // The start-up step holds the reports lock while it runs: wait for it to be done.
        ASSERT_TRUE(app_.call("report_setup").ok);
    }
    fs::path private_file(std::string_view name) const {
        return data_ / "reports" / std::string(name);
    }
    void report_line(const std::string& file, const std::string& outcome = "completed") const {
        testing::write_file(reports_inbox_dir(home_.path()) / file,
                            R"({"agent":"codex","outcome":")" + outcome +
                                R"(","rating":4})"
                                "\n");
    }
    shell::Answer switch_upload(bool enabled) {
        return app_.call("set_report_upload", {{"enabled", enabled}});
    }

    const testing::DefaultAgentEnvironment environment_;
    // The identity is sealed with a key file of the test's own; no Secret Service is asked.
    const testing::TempDir config_;
    const testing::ScopedEnv config_home_{"XDG_CONFIG_HOME", config_.path().string()};
    const testing::ScopedEnv no_bus_{"DBUS_SESSION_BUS_ADDRESS",
                                     "unix:path=/nonexistent/zuv-test-bus"};
    const testing::TempDir home_;
    const testing::TempDir data_;
    zuv::testing::FakeSite site_;
    app::HeadlessApp app_;
};

TEST_F(ReportSharingCommands, TheSwitchIsStoredAndAnsweredBack) {
    EXPECT_EQ(app_.call("get_report_upload").text, "false");
    shell::Answer answer = switch_upload(true);
    ASSERT_TRUE(answer.ok) << answer.text;
    EXPECT_EQ(answer.text, "true");
    EXPECT_EQ(app_.call("get_report_upload").text, "true");
    EXPECT_EQ(testing::read_file(private_file("settings.json")), "{\n  \"upload\": true\n}");
    answer = switch_upload(false);
    ASSERT_TRUE(answer.ok) << answer.text;
    EXPECT_EQ(answer.text, "false");
    EXPECT_EQ(app_.call("get_report_upload").text, "false");
}

TEST_F(ReportSharingCommands, APendingDeletionRefusesSwitchingOnAndTheSync) {
    ASSERT_TRUE(switch_upload(true).ok);
    testing::write_file(private_file("measurement.json"), R"({"deletion_pending": true})");
    // Stored on, but not allowed while the deletion is pending.
    EXPECT_EQ(app_.call("get_report_upload").text, "false");
    const shell::Answer refused = switch_upload(true);
    ASSERT_FALSE(refused.ok);
    EXPECT_EQ(refused.value(), "Wait for the measurement deletion to finish.");
    const shell::Answer sync = app_.call("reports_sync");
    ASSERT_FALSE(sync.ok);
    EXPECT_EQ(sync.value(), "Report upload is turned off.");
    // Switching off is never refused.
    const shell::Answer off = switch_upload(false);
    ASSERT_TRUE(off.ok) << off.text;
    EXPECT_EQ(off.text, "false");
}

TEST_F(ReportSharingCommands, ASyncWithUploadOffReadsNothing) {
    report_line("codex-1.jsonl");
    const shell::Answer answer = app_.call("reports_sync");
    ASSERT_FALSE(answer.ok);
    EXPECT_EQ(answer.value(), "Report upload is turned off.");
    EXPECT_FALSE(fs::exists(private_file("outbox.jsonl")));
    EXPECT_FALSE(fs::exists(private_file("inbox.json")));
    EXPECT_TRUE(site_.requests().empty());
}

TEST_F(ReportSharingCommands, ASyncTakesTheInboxInAndSendsItSigned) {
    ASSERT_TRUE(switch_upload(true).ok);
    report_line("codex-1.jsonl");
    shell::Answer answer = app_.call("reports_sync");
    ASSERT_TRUE(answer.ok) << answer.text;
    json sync = answer.value();
    ASSERT_TRUE(sync.at("at").is_number_integer()) << sync;
    sync.erase("at");
    EXPECT_EQ(sync, (json{{"attempted", 1},
                          {"sent", 1},
                          {"rejected", 0},
                          {"pending", 0},
                          {"accepted", 1},
                          {"duplicate", 0}}));
    // The compact record, keys in their order, no error.
    EXPECT_TRUE(answer.text.starts_with(R"({"at":)")) << answer.text;
    EXPECT_TRUE(answer.text.ends_with(R"(,"attempted":1,"sent":1,"rejected":0,"pending":0,)"
                                      R"("accepted":1,"duplicate":0})"))
        << answer.text;
    ASSERT_EQ(site_.benchmark_results().size(), 1U);
    const json reports = json::parse(site_.benchmark_results()[0].reports);
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].at("agent").at("name"), "codex");
    EXPECT_EQ(reports[0].at("outcome"), "completed");

    // A new line that the site cannot take now: it stays pending, the run names the answer
    // and its counters are stored.
    report_line("codex-2.jsonl", "failed");
    site_.force("/benchmarkresults", {.status = 503, .body = R"({"error":"bakim"})"});
    answer = app_.call("reports_sync");
    ASSERT_TRUE(answer.ok) << answer.text;
    sync = answer.value();
    EXPECT_EQ(sync.at("attempted"), 1);
    EXPECT_EQ(sync.at("pending"), 1);
    EXPECT_EQ(sync.at("error"), "127.0.0.1 answered 503.");
    const json inbox = json::parse(testing::read_file(private_file("inbox.json")));
    EXPECT_EQ(inbox.at("lastSync"), sync);
}

TEST_F(ReportSharingCommands, TheSummaryTakesNewInboxLinesInFirst) {
    testing::write_file(reports_inbox_dir(home_.path()) / "codex-1.jsonl",
                        R"({"agent":"codex","outcome":"completed","rating":4})"
                        "\n"
                        R"({"agent":"codex","outcome":"failed","rating":5})"
                        "\n");
    shell::Answer answer = app_.call("reports_summary");
    ASSERT_TRUE(answer.ok) << answer.text;
    json summary = answer.value();
    EXPECT_EQ(summary.at("uploadEnabled"), false);
    EXPECT_EQ(summary.at("registered"), false);
    EXPECT_EQ(summary.at("inbox"), reports_inbox_dir(home_.path()).string());
    EXPECT_EQ(summary.at("total"), 2);
    EXPECT_EQ(summary.at("pending"), 2);
    EXPECT_EQ(summary.at("lastIngest"),
              (json{{"added", 2}, {"duplicate", 0}, {"invalid", 0}, {"ignored", 0}}));
    EXPECT_EQ(summary.at("lastSync"), nullptr);
    const json codex = {
        {"key", "codex"}, {"reports", 2}, {"success", 50}, {"rating", 4.5}, {"tokens", nullptr}};
    EXPECT_EQ(summary.at("agents"), json::array({codex}));
    EXPECT_TRUE(answer.text.find(R"("overall":{"key":"all","reports":2,"success":50,"rating":4.5,)"
                                 R"("tokens":null})") != std::string::npos)
        << answer.text;

    // Lines written since: counted by the next call; the upload switch shows at once.
    report_line("codex-2.jsonl");
    ASSERT_TRUE(switch_upload(true).ok);
    answer = app_.call("reports_summary");
    ASSERT_TRUE(answer.ok) << answer.text;
    summary = answer.value();
    EXPECT_EQ(summary.at("total"), 3);
    EXPECT_EQ(summary.at("uploadEnabled"), true);
    EXPECT_EQ(summary.at("lastIngest").at("added"), 1);
}

TEST_F(ReportSharingCommands, APoisonedLockIsNamedByEveryCommand) {
    try {
        const auto shared = app_.shell().states().get<ReportsShared>();
        if (!shared || !shared->reports) {
            throw std::logic_error("setup registered no reports state");
        }
        auto held = shared->reports->lock();
        throw std::runtime_error("a holder fails");
    } catch (const std::runtime_error&) {
    }
    for (const auto& [command, args] :
         {std::pair<std::string, json>{"reports_sync", json::object()},
          {"get_report_upload", json::object()},
          {"reports_summary", json::object()},
          {"set_report_upload", {{"enabled", true}}}}) {
        const shell::Answer answer = app_.call(command, args);
        ASSERT_FALSE(answer.ok) << command;
        EXPECT_EQ(answer.value(), "Could not access reports.") << command;
    }
}

} // namespace
} // namespace zuv::reports
