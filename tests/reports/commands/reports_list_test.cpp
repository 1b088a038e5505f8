// reports_list through the program's dispatcher: the inbox is taken in first, the answer is the
// newest entries of the outbox with the limit read and cut as the page sends it, and a limit of
// the wrong form is the dispatcher's argument error.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "reports/identity.hpp"
#include "reports/outbox.hpp"
#include "reports/reports_state.hpp"
#include "support/file_text.hpp"
#include "support/temp_dir.hpp"

namespace zuv::reports {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::size_t stored = 1100;

class ReportsList : public ::testing::Test {
protected:
    void SetUp() override {
        // 1,100 stored entries whose reports are older the later they stand; every status.
        const ReportsState state = init_reports_state(home_.path(), data_.path());
        const auto now = static_cast<std::uint64_t>(unix_now_ms());
        std::vector<Entry> entries;
        for (std::size_t i = 0; i < stored; ++i) {
            Entry entry;
            entry.report = StoredReport(json{{"id", "stored-" + std::to_string(i)},
                                             {"at", static_cast<std::int64_t>(2'000'000 - i)}});
            entry.status = static_cast<EntryStatus>(i % 4);
            entry.receivedAt = now;
            entries.push_back(std::move(entry));
        }
        ASSERT_TRUE(write_outbox(state, entries, now));
        // A line an agent has just written, whose report is the newest.
        testing::write_file(reports_inbox_dir(home_.path()) / "codex-20261119.jsonl",
                            R"({"agent":"codex","outcome":"completed"})"
                            "\n");
        ASSERT_TRUE(app_.setup({.home = home_.path(), .data_dir = data_.path()}));
        ASSERT_TRUE(app_.call("report_setup").ok);
    }

    const testing::TempDir home_;
    const testing::TempDir data_;
    app::HeadlessApp app_;
};

TEST_F(ReportsList, AnswersTheNewestEntriesAfterTakingInTheInbox) {
    struct Case {
        const char* args;
        std::size_t count;
    };
    const Case cases[] = {
        {"{}", 100},
        {R"({"limit":null})", 100},
        {R"({"limit":0})", 1},
        {R"({"limit":20})", 20},
        {R"({"limit":5000})", 1000},
    };
    for (const Case& c : cases) {
        const shell::Answer answer = app_.call_text("reports_list", c.args);
        ASSERT_TRUE(answer.ok) << c.args << answer.text;
        const json entries = answer.value();
        ASSERT_EQ(entries.size(), c.count) << c.args;
        // The inbox's report first, then the stored ones newest first.
        EXPECT_EQ(entries[0].at("report").at("agent").at("name"), "codex") << c.args;
        EXPECT_EQ(entries[0].at("status"), "pending") << c.args;
        for (std::size_t i = 1; i < c.count; ++i) {
            EXPECT_EQ(entries[i].at("report").at("id"), "stored-" + std::to_string(i - 1))
                << c.args;
        }
    }
    // Every call took in the inbox once: one report more than was stored.
    const ReportsState state = init_reports_state(home_.path(), data_.path());
    EXPECT_EQ(read_outbox(state).size(), stored + 1);
}

TEST_F(ReportsList, ALimitOfTheWrongFormIsRefused) {
    const std::pair<const char*, std::string> cases[] = {
        {R"({"limit":-1})", "invalid value: integer `-1`, expected u64"},
        {R"({"limit":2.5})", "invalid type: floating point `2.5`, expected u64"},
        {R"({"limit":1e2})", "invalid type: floating point `100.0`, expected u64"},
        {R"({"limit":"10"})", "invalid type: string \"10\", expected u64"},
    };
    for (const auto& [args, reason] : cases) {
        const shell::Answer answer = app_.call_text("reports_list", args);
        ASSERT_FALSE(answer.ok) << args;
        EXPECT_EQ(answer.value(), "invalid args `limit` for command `reports_list`: " + reason)
            << args;
    }
}

TEST_F(ReportsList, AnUnreadableOutboxListsNothing) {
    const fs::path outbox = data_ / "reports" / "outbox.jsonl";
    fs::remove(outbox);
    fs::create_directories(outbox);
    const shell::Answer answer = app_.call_text("reports_list", R"({"limit":20})");
    ASSERT_TRUE(answer.ok) << answer.text;
    EXPECT_EQ(answer.value(), json::array());
    EXPECT_TRUE(fs::is_directory(outbox));
}

} // namespace
} // namespace zuv::reports
