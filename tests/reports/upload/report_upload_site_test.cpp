// The report upload through the real upload client against the fake site, which checks each
// signature over the raw body and counts the reports by their ids: the request as it goes out,
// a duplicate on the second send, an answer cut at 64 KiB, a refused identity replaced, and a
// 429's retry-after read from the wire.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/key_file_store.hpp"
#include "reports/identity.hpp"
#include "reports/ids.hpp"
#include "reports/inbox_state.hpp"
#include "reports/outbox.hpp"
#include "reports/report_settings.hpp"
#include "reports/upload.hpp"
#include "reports/upload/upload_transport.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/temp_dir.hpp"
#include "upload_site_fixture.hpp"

namespace zuv::reports {
namespace {

using nlohmann::json;

// Runs upload_reports against the fake site and checks the returned SyncReport, the outbox left
// behind and the request as logged. SetUp turns upload on, put stores entries and run sends them,
// registering an installation first when none is stored. Outbox, identity and inbox state last
// from one run to the next, so tests with two runs can follow duplicates and retries. Answers
// forced on the site stand in for its own where a failure is needed.
constexpr std::int64_t now = 1'800'000'000'000;

// The members of tokens are given with output first, while the expected body has input first: the
// order sent comes from the writer, not from this initializer. The time is now less 60,000 ms,
// which is the 1799999940000 in the expected body.
Entry pending(const std::string& id) {
    return Entry{.report = StoredReport(json{{"agent", {{"name", "codex"}, {"version", "0.5"}}},
                                             {"at", now - 60'000},
                                             {"id", id},
                                             {"outcome", "completed"},
                                             {"rating", 4},
                                             {"tokens", {{"output", 20}, {"input", 100}}}}),
                 .status = EntryStatus::pending,
                 .attempts = 0,
                 .receivedAt = static_cast<std::uint64_t>(now - 1'000),
                 .nextAttemptAt = std::nullopt,
                 .sentAt = std::nullopt,
                 .error = std::nullopt};
}

class ReportUploadOnSite : public test::UploadSiteTest {
protected:
    void SetUp() override {
        // The base class has to run first, because saving the settings needs the state it
        // prepares. Without saved settings upload is off.
        UploadSiteTest::SetUp();
        ASSERT_TRUE(save_report_settings(
            state, ReportSettings{.upload = true, .collect = std::nullopt, .off_agents = {}}));
    }
    void put(std::vector<Entry> entries) const {
        ASSERT_TRUE(write_outbox(state, entries, static_cast<std::uint64_t>(now)));
    }
    std::expected<SyncReport, std::string> run(std::int64_t at = now) {
        return upload_reports(state, *client, client->base_url(), at, keys);
    }
    // The log also holds the registration request, so the uploads are picked out by their target
    // before they are counted.
    std::vector<zuv::testing::LoggedRequest> uploads() const {
        std::vector<zuv::testing::LoggedRequest> found;
        for (const auto& logged : site.requests()) {
            if (logged.target == "/benchmarkresults") {
                found.push_back(logged);
            }
        }
        return found;
    }
};

TEST_F(ReportUploadOnSite, RegistersAndTheSiteVerifiesTheSignedSortedBody) {
    put({pending("report-aaaa0001"), pending("report-aaaa0002")});
    const auto report = run();
    ASSERT_TRUE(report) << report.error();
    EXPECT_EQ(report->sent, 2U);
    EXPECT_EQ(report->accepted, 2U);
    EXPECT_EQ(report->duplicate, 0U);
    EXPECT_EQ(report->error, std::nullopt);

    const auto installs = site.measurement_installs();
    ASSERT_EQ(installs.size(), 1U);
    const auto results = site.benchmark_results();
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results[0].install, installs[0].install);

    const auto sent = uploads();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].method, "POST");
    // The capital N occurs once in this text, in the id, so replacing the first one found gives
    // each report its own last digit.
    const std::string report_text =
        R"({"agent":{"name":"codex","version":"0.5"},"at":1799999940000,"id":"report-aaaa000N",)"
        R"("outcome":"completed","rating":4,"tokens":{"input":100,"output":20}})";
    std::string first = report_text;
    std::string second = report_text;
    first.replace(first.find('N'), 1, "1");
    second.replace(second.find('N'), 1, "2");
    // The reports follow in outbox order, and the outer members are sorted too, with reports
    // before schema. The text must match byte for byte because the signature covers these bytes.
    EXPECT_EQ(sent[0].body,
              R"({"reports":[)" + first + "," + second + R"(],"schema":"zuv.benchmark-result/1"})");
    // Content-Type, then the installation, then the signature of the bytes sent.
    std::vector<std::string> names;
    for (const auto& [name, value] : sent[0].headers) {
        names.push_back(name);
    }
    // Gives the place of a header, or the number of headers when it is absent. The assertion that
    // follows rules that out for the signature, and the exact step of one from x-zuv-install then
    // proves that header present too.
    const auto at = [&](std::string_view name) {
        return std::ranges::find(names, name) - names.begin();
    };
    ASSERT_LT(at("x-zuv-imza"), static_cast<long>(names.size()));
    EXPECT_LT(at("Content-Type"), at("x-zuv-install"));
    EXPECT_EQ(at("x-zuv-install") + 1, at("x-zuv-imza"));
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    EXPECT_EQ(sent[0].header("x-zuv-install"), installs[0].install);
    // Computed again from the body the site received, so a body written a second time after
    // signing, with any byte different, would fail here.
    EXPECT_EQ(sent[0].header("x-zuv-imza"), hmac_sha256_hex(installs[0].secret, sent[0].body));

    for (const Entry& entry : read_outbox(state)) {
        EXPECT_EQ(entry.status, EntryStatus::sent);
    }
    // What the caller gets and what is stored for the summary must be the same record.
    EXPECT_EQ(load_inbox_state(state).lastSync, *report);
}

TEST_F(ReportUploadOnSite, AReportSentAgainIsCountedAsADuplicate) {
    put({pending("report-bbbb0001")});
    ASSERT_TRUE(run());
    // The first report goes back as pending although the site already has its id. Both are sent,
    // so sent is 2, but the site accepts only the new one.
    put({pending("report-bbbb0001"), pending("report-bbbb0002")});
    const auto again = run();
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(again->sent, 2U);
    EXPECT_EQ(again->accepted, 1U);
    EXPECT_EQ(again->duplicate, 1U);
    // The site keeps one result for each upload, not for each report, so two runs give 2 although
    // three reports were sent.
    EXPECT_EQ(site.benchmark_results().size(), 2U);
}

TEST_F(ReportUploadOnSite, AnAnswerLongerThan64KiBIsCutAndCountsNothing) {
    put({pending("report-cccc0001")});
    ASSERT_TRUE(run());
    // Read whole, this body would count 5: cut at 65,536 bytes it is no JSON at all.
    const std::string long_body =
        R"({"accepted":5,"duplicate":0,"padding":")" + std::string(70'000, 'x') + R"("})";
    site.force("/benchmarkresults", {.status = 200, .body = long_body});
    put({pending("report-cccc0002")});
    const auto report = run();
    ASSERT_TRUE(report) << report.error();
    // The 200 status alone settles the reports as sent. An answer that can't be read leaves the
    // accepted count at 0 and is not an error.
    EXPECT_EQ(report->sent, 1U);
    EXPECT_EQ(report->accepted, 0U);
    EXPECT_EQ(report->error, std::nullopt);
}

TEST_F(ReportUploadOnSite, AnIdentityTheSiteRefusesIsReplacedByTheNextRun) {
    const Credentials unknown{.install = "0123456789abcdef0123456789abcdef",
                              .secret = std::string(64, 'a')};
    ASSERT_TRUE(save_install_identity(state, unknown, keys));
    put({pending("report-dddd0001")});
    const auto refused = run();
    ASSERT_TRUE(refused) << refused.error();
    // The message names the host without its port, so it stays the same whichever port the fake
    // site listens on.
    EXPECT_EQ(refused->error, "127.0.0.1 answered 401.");
    EXPECT_FALSE(read_measurement_status(state).registered);
    EXPECT_TRUE(site.benchmark_results().empty());

    // Two minutes later the wait after the refusal is over and the report is due again. With no
    // identity stored, this run registers first and then sends under the new installation.
    const auto later = run(now + 120'000);
    ASSERT_TRUE(later) << later.error();
    EXPECT_EQ(later->sent, 1U);
    ASSERT_EQ(site.measurement_installs().size(), 1U);
    ASSERT_EQ(site.benchmark_results().size(), 1U);
    EXPECT_EQ(site.benchmark_results()[0].install, site.measurement_installs()[0].install);
}

TEST_F(ReportUploadOnSite, TooManyRequestsWaitsTheSecondsTheSiteAsks) {
    put({pending("report-eeee0001")});
    site.force("/benchmarkresults",
               {.status = 429, .body = R"({"error":"cok"})", .headers = {{"Retry-After", "30"}}});
    const auto report = run();
    ASSERT_TRUE(report) << report.error();
    EXPECT_EQ(report->error, "127.0.0.1 answered 429.");
    const std::vector<Entry> after = read_outbox(state);
    ASSERT_EQ(after.size(), 1U);
    EXPECT_EQ(after[0].status, EntryStatus::pending);
    // Retry-After is in seconds and the outbox keeps milliseconds, so 30 becomes now + 30,000. The
    // report stays pending and is not rejected.
    EXPECT_EQ(after[0].nextAttemptAt, static_cast<std::uint64_t>(now + 30'000));
}

TEST_F(ReportUploadOnSite, TheSiteRefusesABodyChangedAfterSigning) {
    put({});
    // Registers without uploading anything, so the test has a secret the site knows and can build
    // both requests by hand.
    ASSERT_TRUE(ensure_install_identity(state, *client, client->base_url(), now, keys));
    const zuv::testing::MeasurementInstall issued = site.measurement_installs().at(0);
    const std::string body = R"({"reports":[],"schema":"zuv.benchmark-result/1"})";
    // Both requests share these headers, signed over body, so the sent bytes are the only
    // difference between the 401 and the 200.
    const UploadHeaders headers{{"x-zuv-install", issued.install},
                                {"x-zuv-imza", hmac_sha256_hex(issued.secret, body)}};
    auto changed = client->post_upload_request(
        site.origin() + "/benchmarkresults",
        R"({"reports":[{"id":"x"}],"schema":"zuv.benchmark-result/1"})", headers);
    ASSERT_TRUE(changed) << changed.error();
    EXPECT_EQ(changed->status, 401);
    EXPECT_EQ(changed->body, R"({"error":"imza"})");
    auto good = client->post_upload_request(site.origin() + "/benchmarkresults", body, headers);
    ASSERT_TRUE(good) << good.error();
    EXPECT_EQ(good->status, 200);
    // An empty list of reports is a valid upload, and both counts come back as 0.
    EXPECT_EQ(json::parse(good->body), (json{{"accepted", 0}, {"duplicate", 0}}));
}

} // namespace
} // namespace zuv::reports
