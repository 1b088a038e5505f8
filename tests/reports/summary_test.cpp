// The reports summary over planted files: the usage rows with their rounding and the written
// form of their figures, the order of the agent and skill rows, the status counts, the flags,
// the stored counters, and the files that are missing, unreadable or not UTF-8.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/record.hpp"
#include "reports/ids.hpp"
#include "reports/inbox_state.hpp"
#include "reports/measurement/state.hpp"
#include "reports/outbox.hpp"
#include "reports/report_settings.hpp"
#include "reports/reports_folder.hpp"
#include "reports/stored_report_text.hpp"
#include "reports/summary.hpp"

namespace zuv::reports::summary_test {
namespace {

using nlohmann::json;

// Feeds report texts to the summary code and compares the rows and the written JSON with exact
// values. The row tests touch no outbox: row_of reads each text into SummaryMembers and hands
// pointers to build_usage_row, and row_text dumps the result. The folder tests go the long way,
// with entries stored by write_outbox and read back by build_reports_summary, so a test must plant
// its files before it builds the summary. The fixed now stamps the entries and the stored sync
// record.
constexpr std::int64_t now = 1'800'000'000'000;

// Goes through stored_report_of so that numbers keep the form they were written in: a rating of
// 4.0 stays a float and can be told from 4, which a case below depends on. A text that does not
// read records a failure and joins the group as a default report, so the row is still built.
UsageRow row_of(const std::vector<std::string>& texts) {
    std::vector<SummaryMembers> reports;
    for (const std::string& text : texts) {
        reports.push_back(summary_members(test::stored_report_of(text)));
    }
    // The pointers are taken in a second loop, once reports has stopped growing. Taken while it
    // was being filled, they would dangle as soon as a push_back moved the elements.
    std::vector<const SummaryMembers*> group;
    for (const SummaryMembers& report : reports) {
        group.push_back(&report);
    }
    return build_usage_row("k", group);
}

// Comparing the dumped text also checks member order, nulls and decimals, which comparing numbers
// would miss: 4.0 and 4 are equal as values but not as text.
std::string row_text(const std::vector<std::string>& texts) {
    return zuv::json::dump(row_of(texts));
}

TEST(UsageRows, TheWorkedExample) {
    // Two of three completed is 66.67, written 67. The ratings give 13 / 3 = 4.33. The token
    // totals are 1000 and 1500 + 501 = 2001; the third report has no tokens and stays out of the
    // divisor, so the mean is 3001 / 2 = 1500.5, rounded to 1501.
    EXPECT_EQ(
        row_text({R"({"outcome":"completed","rating":5,"tokens":{"input":1000}})",
                  R"({"outcome":"completed","rating":4,"tokens":{"input":1500,"output":501}})",
                  R"({"outcome":"partial","rating":4})"}),
        R"({"key":"k","reports":3,"success":67,"rating":4.33,"tokens":1501})");
}

TEST(UsageRows, FiguresAndTheirWrittenForm) {
    struct Case {
        std::string name;
        std::vector<std::string> reports;
        std::string row;
    };
    // The success share divides by all reports of the group, while each mean divides only by the
    // reports that carry a usable figure. In the cache case the totals are 400 and 0, because
    // cache_read adds nothing but its tokens object still counts: 400 / 2 = 200, not 400 / 3. A
    // rating counts only as an unsigned integer, so 4.5, 4.0 and -1 all drop out and leave null
    // instead of 0.
    const Case cases[] = {
        {"an empty group: every figure null",
         {},
         R"({"key":"k","reports":0,"success":null,"rating":null,"tokens":null})"},
        {"a whole mean rating keeps one decimal",
         {R"({"outcome":"completed","rating":4})", R"({"outcome":"failed","rating":4})"},
         R"({"key":"k","reports":2,"success":50,"rating":4.0,"tokens":null})"},
        {"halves round away from zero",
         {R"({"outcome":"completed","rating":4,"tokens":{"input":1}})",
          R"({"outcome":"failed","rating":4,"tokens":{"input":2}})", R"({"rating":4})",
          R"({"rating":4})", R"({"rating":4})", R"({"rating":4})", R"({"rating":4})",
          R"({"rating":5})"},
         // 12.5 % -> 13; 4.125 -> 4.13; 1.5 tokens -> 2
         R"({"key":"k","reports":8,"success":13,"rating":4.13,"tokens":2})"},
        {"outcomes are compared byte for byte",
         {R"({"outcome":"Completed"})", R"({"outcome":" completed"})",
          R"({"outcome":["completed"]})", R"({"outcome":"completed"})"},
         R"({"key":"k","reports":4,"success":25,"rating":null,"tokens":null})"},
        {"ratings that do not count leave the rating null",
         {R"({"outcome":"completed","rating":4.5})", R"({"outcome":"failed","rating":4.0})",
          R"({"outcome":"failed","rating":-1})"},
         R"({"key":"k","reports":3,"success":33,"rating":null,"tokens":null})"},
        {"cache counts alone pull the token mean down",
         {R"({"tokens":{"input":300,"output":100}})", R"({"tokens":{"cache_read":9000}})",
          R"({"outcome":"completed"})"},
         R"({"key":"k","reports":3,"success":33,"rating":null,"tokens":200})"},
        {"huge counts saturate",
         {R"({"rating":18446744073709551615,"tokens":{"input":18446744073709551615}})",
          R"({"rating":18446744073709551615,"tokens":{"input":18446744073709551615}})"},
         // The sums stay at 2^64 - 1, so each mean is half of it.
         R"({"key":"k","reports":2,"success":0,"rating":9.223372036854776e18,"tokens":9223372036854775808})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(row_text(c.reports), c.row) << c.name;
    }
}

// Overwrites any id in the text with one made from n, so the entries of one outbox never share an
// id: n = 0 gives report-100000. The text passes through json::parse here, not through the
// stored-report reader, so what is stored is the value written again and not the text as typed.
Entry entry_of(const std::string& report_text, EntryStatus status, std::size_t n) {
    json report = json::parse(report_text);
    report["id"] = "report-" + std::to_string(100'000 + n);
    return Entry{.report = StoredReport(report),
                 .status = status,
                 .attempts = 0,
                 .receivedAt = static_cast<std::uint64_t>(now - 1'000),
                 .nextAttemptAt = std::nullopt,
                 .sentAt = std::nullopt,
                 .error = std::nullopt};
}

// Uses the real outbox writer and the real summary builder on the state from the base fixture, so
// these tests also fail when the stored form and the code that reads it drift apart.
class Summary : public test::ReportsFolderTest {
protected:
    // Each report text with its status, in outbox order.
    void put(const std::vector<std::pair<std::string, EntryStatus>>& reports) const {
        std::vector<Entry> entries;
        for (const auto& [text, status] : reports) {
            // The size is read before the push, so it is the place of the entry being added,
            // starting at 0.
            entries.push_back(entry_of(text, status, entries.size()));
        }
        // A failed assertion in a helper returns from the helper alone; the calling test goes on
        // and its own checks then see no stored reports.
        ASSERT_TRUE(write_outbox(state, entries, static_cast<std::uint64_t>(now)));
    }
    // Keeps the order of the rows, so one comparison covers the sorting as well as the counts. The
    // other figures are left out and need their own checks.
    static std::vector<std::pair<std::string, std::uint64_t>>
    keys_and_counts(const std::vector<UsageRow>& rows) {
        std::vector<std::pair<std::string, std::uint64_t>> shown;
        for (const UsageRow& row : rows) {
            shown.emplace_back(row.key, row.reports);
        }
        return shown;
    }
};

TEST_F(Summary, NothingStoredGivesAnEmptySummary) {
    // With nothing planted, upload is off, the last runs are null and the counters are 0. The
    // overall row is still present with null figures, while the agent and skill lists are empty,
    // since a group exists only through a report that names it. The inbox path is pasted into the
    // expected text as it is, which matches as long as it holds no character that JSON escapes.
    const ReportsSummary summary = build_reports_summary(state);
    EXPECT_EQ(
        zuv::json::dump(summary),
        R"({"uploadEnabled":false,"registered":false,"inbox":")" +
            (home.path() / ".zuv" / "reports" / "inbox").string() +
            R"(","total":0,"pending":0,"sent":0,"rejected":0,"local":0,"invalidLines":0,)"
            R"("lastIngest":null,"lastSync":null,)"
            R"("overall":{"key":"all","reports":0,"success":null,"rating":null,"tokens":null},)"
            R"("agents":[],"skills":[]})");
}

TEST_F(Summary, EveryStatusCountsInTheRowsAndTheTotal) {
    // The last report is the odd one: its agent is a plain string and its skills a single object.
    // It must still count in the total, under local and in the overall row, but add nothing to
    // codex and create no k:c row.
    put({{R"({"agent":{"name":"claude"},"outcome":"completed","rating":5,"skills":[{"id":"k:a"},{"id":"k:b"}]})",
          EntryStatus::pending},
         {R"({"agent":{"name":"claude"},"outcome":"failed","skills":[{"id":"k:a"}]})",
          EntryStatus::sent},
         {R"({"agent":{"name":"other"},"outcome":"completed","skills":[]})", EntryStatus::local},
         {R"({"agent":{"name":"codex"},"outcome":"completed"})", EntryStatus::rejected},
         {R"({"agent":"codex","outcome":"completed","skills":{"id":"k:c"}})", EntryStatus::local}});
    const ReportsSummary summary = build_reports_summary(state);
    EXPECT_EQ(summary.total, 5U);
    EXPECT_EQ(summary.pending, 1U);
    EXPECT_EQ(summary.sent, 1U);
    EXPECT_EQ(summary.rejected, 1U);
    EXPECT_EQ(summary.local, 2U);
    // Four of the five are completed, whatever their status, which gives 80. Only one report has a
    // rating, so the mean is that rating.
    EXPECT_EQ(summary.overall,
              (UsageRow{.key = "all", .reports = 5, .success = 80, .rating = 5.0, .tokens = {}}));
    // An agent that is no object with a name, and skills that are no list, join no group.
    EXPECT_EQ(keys_and_counts(summary.agents), (std::vector<std::pair<std::string, std::uint64_t>>{
                                                   {"claude", 2}, {"codex", 1}, {"other", 1}}));
    EXPECT_EQ(keys_and_counts(summary.skills),
              (std::vector<std::pair<std::string, std::uint64_t>>{{"k:a", 2}, {"k:b", 1}}));
    // One completed and one failed report name k:a, so its share is 50 although the overall one is
    // 80.
    EXPECT_EQ(summary.skills[0].success, 50U);
}

TEST_F(Summary, RowsWithMoreReportsComeFirstThenByKeyBytes) {
    std::vector<std::pair<std::string, EntryStatus>> reports;
    // Each call adds identical reports that pair one agent with one skill, so a count in one list
    // has its twin in the other.
    const auto add = [&](const std::string& agent, const std::string& skill, int times) {
        for (int i = 0; i < times; ++i) {
            reports.emplace_back(R"({"agent":{"name":")" + agent + R"("},"skills":[{"id":")" +
                                     skill + R"("}]})",
                                 EntryStatus::pending);
        }
    };
    // The input follows neither expected order. The group of 4 is added fifth but must lead, and
    // codex comes in before claude with the same count of 3, so only the key can put claude first.
    // Agent Zed is paired with k:z and zed with K:z, so the two lists must settle their ties
    // separately.
    add("codex", "k:ab", 3);
    add("émile", "k:é", 1);
    add("claude", "k:a", 3);
    add("zed", "K:z", 1);
    add("pi", "k:p", 4);
    add("Zed", "k:z", 1);
    put(reports);
    const ReportsSummary summary = build_reports_summary(state);
    // Upper case before lower, bytes past ASCII after both.
    EXPECT_EQ(keys_and_counts(summary.agents),
              (std::vector<std::pair<std::string, std::uint64_t>>{
                  {"pi", 4}, {"claude", 3}, {"codex", 3}, {"Zed", 1}, {"zed", 1}, {"émile", 1}}));
    // A key that is a prefix of another comes first.
    EXPECT_EQ(keys_and_counts(summary.skills),
              (std::vector<std::pair<std::string, std::uint64_t>>{
                  {"k:p", 4}, {"k:a", 3}, {"k:ab", 3}, {"K:z", 1}, {"k:z", 1}, {"k:é", 1}}));
}

TEST_F(Summary, AReportCountsOnceInASkillRowItNamesTwice) {
    // Counting mentions instead of reports would give k:a a 2. The other three elements, an id
    // that is a number, an object without an id and a bare string, are passed over without making
    // the whole list unusable.
    put({{R"({"skills":[{"id":"k:a"},{"id":"k:a"},{"id":7},{"name":"k:b"},"k:c"]})",
          EntryStatus::pending}});
    const ReportsSummary summary = build_reports_summary(state);
    EXPECT_EQ(keys_and_counts(summary.skills),
              (std::vector<std::pair<std::string, std::uint64_t>>{{"k:a", 1}}));
}

TEST_F(Summary, KeysWithEscapesAreGroupedByTheirText) {
    // The two reports spell the same names with different escapes. Once stored, both have the
    // writer's form, which still holds backslashes, so the summary has to decode them: the
    // expected key is the plain text with its quote, backslash and tab, in one row of 2.
    put({{R"({"agent":{"name":"a\"b\\c"},"skills":[{"id":"k:tab\there"}]})", EntryStatus::pending},
         {R"({"agent":{"name":"a\u0022b\\c"},"skills":[{"id":"k:tab\u0009here"}]})",
          EntryStatus::pending}});
    const ReportsSummary summary = build_reports_summary(state);
    EXPECT_EQ(keys_and_counts(summary.agents),
              (std::vector<std::pair<std::string, std::uint64_t>>{{"a\"b\\c", 2}}));
    EXPECT_EQ(keys_and_counts(summary.skills),
              (std::vector<std::pair<std::string, std::uint64_t>>{{"k:tab\there", 2}}));
}

TEST_F(Summary, TheFlagsAndTheStoredCounters) {
    ASSERT_TRUE(save_report_settings(
        state, ReportSettings{.upload = true, .collect = std::nullopt, .off_agents = {}}));
    InboxState inbox;
    // The stored total of 7 differs from the 3 invalid lines of the last ingest, so a summary that
    // took invalidLines from the wrong place would be caught.
    inbox.invalid = 7;
    inbox.lastIngest = IngestStats{.added = 2, .duplicate = 1, .invalid = 3, .ignored = 4};
    inbox.lastSync = SyncReport{.at = now,
                                .attempted = 2,
                                .sent = 1,
                                .rejected = 0,
                                .pending = 1,
                                .accepted = 1,
                                .duplicate = 0,
                                .error = "site.example answered 503."};
    ASSERT_TRUE(save_inbox_state(state, inbox));
    plant("install.json", "{}");
    ReportsSummary summary = build_reports_summary(state);
    EXPECT_TRUE(summary.uploadEnabled);
    // Only existence counts, even of a legacy file.
    EXPECT_TRUE(summary.registered);
    EXPECT_EQ(summary.invalidLines, 7U);
    EXPECT_EQ(summary.lastIngest, inbox.lastIngest);
    EXPECT_EQ(summary.lastSync, inbox.lastSync);
    // The struct comparisons above say nothing about member names, their order or the nesting, so
    // the written form is checked as well.
    const std::string written = zuv::json::dump(summary);
    EXPECT_NE(
        written.find(
            R"("invalidLines":7,"lastIngest":{"added":2,"duplicate":1,"invalid":3,"ignored":4},)"
            R"("lastSync":{"at":1800000000000,"attempted":2,"sent":1,"rejected":0,"pending":1,)"
            R"("accepted":1,"duplicate":0,"error":"site.example answered 503."},)"),
        std::string::npos)
        << written;

    // A pending deletion turns upload off; a folder named install.bin is no identity.
    measurement::MeasurementState measurement;
    // The saved settings still have upload on, so the flag can change only through the pending
    // deletion.
    measurement.deletion_pending = true;
    ASSERT_TRUE(measurement::save_measurement_state(state, measurement));
    // The file has to go before the folder is tried, or its mere existence would keep registered
    // true.
    std::filesystem::remove(file("install.json"));
    std::filesystem::create_directories(file("install.bin"));
    // A summary is a snapshot of the files at the time of the call, so it is built anew after they
    // change.
    summary = build_reports_summary(state);
    EXPECT_FALSE(summary.uploadEnabled);
    EXPECT_FALSE(summary.registered);
}

TEST_F(Summary, AnUnreadableOutboxCountsAsEmpty) {
    // The byte 0xFF can't occur in UTF-8, so the outbox line can't be read, and the inbox state is
    // no JSON. Neither stops the summary: the counts fall back to 0 and the last ingest to none.
    plant("outbox.jsonl", "\xff\n");
    plant("inbox.json", "not json");
    const ReportsSummary summary = build_reports_summary(state);
    EXPECT_EQ(summary.total, 0U);
    EXPECT_EQ(summary.overall.reports, 0U);
    EXPECT_EQ(summary.lastIngest, std::nullopt);
    EXPECT_EQ(summary.invalidLines, 0U);
}

TEST(SummaryCommand, AnInboxPathThatIsNotUtf8FailsTheAnswer) {
    const zuv::testing::TempDir root;
    // Only the home carries the bad byte. The inbox path is built below the home, and JSON text
    // must be UTF-8, so that path can't be written.
    const std::filesystem::path home = root / "home-\xff";
    const ReportsState state = init_reports_state(home, root / "data");
    // Unlike build_reports_summary, this call returns an expected, so the path problem arrives as
    // an error message and not as a summary with a damaged path.
    const auto summary = reports_summary(state, SkillKeyContext{}, now);
    ASSERT_FALSE(summary);
    EXPECT_EQ(summary.error(), "path contains invalid UTF-8 characters");
}

} // namespace
} // namespace zuv::reports::summary_test
