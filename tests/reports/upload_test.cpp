// The report upload against a scripted transport and a clock the test sets: the batches and
// their signed bodies, the expiry and the forgetting, every kind of answer with its back-off,
// rejection or postponement, the lost identity, and the files a run writes.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "identity/scripted_transport.hpp"
#include "platform/key_file_store.hpp"
#include "reports/identity.hpp"
#include "reports/ids.hpp"
#include "reports/inbox_state.hpp"
#include "reports/measurement/state.hpp"
#include "reports/outbox.hpp"
#include "reports/report_settings.hpp"
#include "reports/reports_folder.hpp"
#include "reports/upload.hpp"
#include "support/temp_dir.hpp"

namespace zuv::reports::upload_test {
namespace {

using nlohmann::json;

// Runs the upload over an outbox the test has written and checks the three things it leaves
// behind: the returned report, the rewritten entries and the inbox state. The fixture saves an
// identity and turns upload on; a test then puts its entries, queues one scripted answer for each
// request it expects, and calls run. Answers are used up in order, and the transport keeps the
// requests it was given until a test clears them. Expected times are offsets from one fixed
// moment, so no test waits.
constexpr std::string_view site = "https://site.example";
// Milliseconds. The signed-body test spells out times derived from this value as literals
// (1799999940000 is a minute earlier), so changing it means changing those too.
constexpr std::int64_t now = 1'800'000'000'000;
constexpr std::uint64_t received = now - 1'000;

// The lengths, 32 and 64 characters, are those of an identity the site issues.
const Credentials good{.install = "0123456789abcdef0123456789abcdef",
                       .secret =
                           "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"};

// Pads the number to six digits, so 51 gives "report-000051". The min keeps the subtraction from
// wrapping below zero for a number of more than six digits.
std::string report_id(std::size_t n) {
    std::string digits = std::to_string(n);
    return "report-" + std::string(6 - std::min<std::size_t>(digits.size(), 6), '0') + digits;
}

json report_value(std::size_t n, std::int64_t at) {
    return {{"agent", {{"name", "claude"}, {"version", "1.0"}}},
            {"at", at},
            {"id", report_id(n)},
            {"outcome", "completed"},
            {"skills", json::array()}};
}

// Due at once, because it has no next attempt time. Tests change single fields from here, so the
// defaults keep clear of the other rules: dated a minute ago, it is far from expiry.
Entry pending(std::size_t n, std::int64_t at = now - 60'000) {
    return Entry{.report = StoredReport(report_value(n, at)),
                 .status = EntryStatus::pending,
                 .attempts = 0,
                 .receivedAt = received,
                 .nextAttemptAt = std::nullopt,
                 .sentAt = std::nullopt,
                 .error = std::nullopt};
}

// A pending entry whose report's compact text is exactly `bytes` long.
Entry sized(std::size_t n, std::size_t bytes) {
    json value = report_value(n, now - 60'000);
    // The empty field is added before measuring, so that its name, quotes and comma are already
    // counted. Each x then adds exactly one byte, as it needs no escaping.
    value["notes"] = "";
    const std::size_t bare = StoredReport(value).text().size();
    // The requested size must be at least the bare one; a smaller one would wrap the unsigned
    // subtraction.
    value["notes"] = std::string(bytes - bare, 'x');
    Entry entry = pending(n);
    entry.report = StoredReport(value);
    EXPECT_EQ(entry.report.text().size(), bytes);
    return entry;
}

std::vector<Entry> pending_entries(std::size_t count) {
    std::vector<Entry> entries;
    for (std::size_t n = 0; n < count; ++n) {
        entries.push_back(pending(n));
    }
    return entries;
}

UploadResponse answer(std::uint16_t status, std::string body = "{}",
                      std::optional<std::uint64_t> retry_after = std::nullopt) {
    return UploadResponse{.status = status, .retryAfter = retry_after, .body = std::move(body)};
}

// Adds an identity, the upload switch and a scripted transport to the reports folder fixture.
// Requests never leave the process, and the clock is the argument of run.
class Upload : public test::ReportsFolderTest {
protected:
    // With an identity in place a run goes straight to its batches. Without one the first request
    // would be a registration and would use up the first scripted answer.
    void SetUp() override {
        ASSERT_TRUE(save_install_identity(state, good, keys));
        switch_upload(true);
    }
    // The ASSERT macros need a function that returns void, and a failure ends only this helper,
    // not the test that called it.
    void switch_upload(bool on) const {
        ASSERT_TRUE(save_report_settings(
            state, ReportSettings{.upload = on, .collect = std::nullopt, .off_agents = {}}));
    }
    // Replaces the whole outbox, which lets a loop start each pass with fresh entries.
    void put(std::vector<Entry> entries) const {
        ASSERT_TRUE(write_outbox(state, entries, static_cast<std::uint64_t>(now)));
    }
    std::vector<Entry> stored() const { return read_outbox(state); }
    std::expected<SyncReport, std::string> run(std::int64_t at = now) {
        return upload_reports(state, transport, site, at, keys);
    }
    // Counts the reports in each results request, in sending order. Registrations go to another
    // address and are left out.
    std::vector<std::size_t> batch_sizes() const {
        std::vector<std::size_t> sizes;
        for (const SentUpload& sent : transport.sent) {
            if (sent.url == std::string(site) + "/benchmarkresults") {
                sizes.push_back(json::parse(sent.body).at("reports").size());
            }
        }
        return sizes;
    }

    // Must come before the key store, which is built from this folder's path.
    zuv::testing::TempDir config;
    platform::KeyFileStore keys{config.path()};
    ScriptedTransport transport;
};

// The wait is 60,000 ms doubled once per attempt: 8 attempts give 15,360,000, and the ninth
// doubling, 30,720,000, is held at 21,600,000. The largest 32-bit count must give the cap too, so
// the doubling may not overflow.
TEST(ReportBackoff, DoublesFromTwoMinutesUpToSixHours) {
    const std::int64_t expected[] = {60'000,     120'000,    240'000,    480'000,    960'000,
                                     1'920'000,  3'840'000,  7'680'000,  15'360'000, 21'600'000,
                                     21'600'000, 21'600'000, 21'600'000, 21'600'000};
    for (std::uint32_t attempts = 0; attempts < std::size(expected); ++attempts) {
        EXPECT_EQ(report_backoff_ms(attempts), expected[attempts]) << attempts;
    }
    EXPECT_EQ(report_backoff_ms(4'294'967'295U), 21'600'000);
}

// An entry is due when it is pending and its time is absent or not after now. Entry 4, due exactly
// now, is taken; entry 5 becomes due one millisecond later.
TEST(DueEntries, PendingOnesWhoseTimeHasCome) {
    std::vector<Entry> entries = pending_entries(6);
    entries[1].status = EntryStatus::sent;
    entries[2].status = EntryStatus::rejected;
    entries[3].status = EntryStatus::local;
    entries[4].nextAttemptAt = now;
    entries[5].nextAttemptAt = now + 1;
    EXPECT_EQ(select_due_entries(entries, now), (std::vector<std::size_t>{0, 4}));
    EXPECT_EQ(select_due_entries(entries, now + 1), (std::vector<std::size_t>{0, 4, 5}));
    EXPECT_TRUE(select_due_entries({}, now).empty());
}

// One outbox, given by the text sizes of its reports, and the number of reports expected in each
// request.
struct BatchCase {
    std::string name;
    std::vector<std::size_t> report_bytes; // 0: a small report
    std::vector<std::size_t> batches;
};

class Batches : public Upload, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(Batches, AtMostFiftyReportsWithinTheSizeEstimate) {
    const BatchCase& c = GetParam();
    std::vector<Entry> entries;
    for (std::size_t n = 0; n < c.report_bytes.size(); ++n) {
        entries.push_back(c.report_bytes[n] == 0 ? pending(n) : sized(n, c.report_bytes[n]));
    }
    put(entries);
    // One good answer per expected batch; the sizes compared below show whether the split was a
    // different one.
    for (std::size_t i = 0; i < c.batches.size(); ++i) {
        transport.answer(answer(200));
    }
    const auto report = run();
    ASSERT_TRUE(report) << report.error();
    EXPECT_EQ(batch_sizes(), c.batches);
    EXPECT_EQ(report->attempted, entries.size());
    EXPECT_EQ(report->sent, entries.size());
    EXPECT_EQ(report->pending, 0U);
    EXPECT_EQ(report->error, std::nullopt);
    for (const Entry& entry : stored()) {
        EXPECT_EQ(entry.status, EntryStatus::sent) << entry.report.id();
        EXPECT_EQ(entry.attempts, 1U);
        EXPECT_EQ(entry.sentAt, static_cast<std::uint64_t>(now));
    }
    // Every report went out once, in outbox order.
    std::vector<std::string> ids;
    for (const SentUpload& sent : transport.sent) {
        const json body = json::parse(sent.body);
        for (const json& sent_report : body.at("reports")) {
            ids.push_back(sent_report.at("id"));
        }
    }
    ASSERT_EQ(ids.size(), entries.size());
    for (std::size_t n = 0; n < ids.size(); ++n) {
        EXPECT_EQ(ids[n], report_id(n));
    }
}

// The estimate is 64 bytes plus each report's text and one more byte, up to 245,760. Two reports
// of 100,000 come to 200,066 and a third would pass the limit. Two of 122,848 come to 245,762, so
// they are split. A report too large for any batch is still sent, alone, instead of blocking the
// ones behind it.
INSTANTIATE_TEST_SUITE_P(
    Upload, Batches,
    ::testing::Values(BatchCase{"FiftyOneSmall", std::vector<std::size_t>(51, 0), {50, 1}},
                      BatchCase{"ThreeOfAHundredKilobytes", {100'000, 100'000, 100'000}, {2, 1}},
                      // 64 + 122,848 + 122,848 = 245,760: exactly at the limit.
                      BatchCase{"TwoThatFillTheLimitExactly", {122'847, 122'847, 0}, {2, 1}},
                      BatchCase{"TwoJustOverTheLimit", {122'848, 122'848}, {1, 1}},
                      BatchCase{"OneLargerThanTheLimitGoesAlone", {300'000, 0}, {1, 1}}),
    [](const ::testing::TestParamInfo<BatchCase>& param) { return param.param.name; });

// The signature covers the body as sent, so any change to the text after signing, even in spacing
// or key order, would make the two disagree. The appended line also has no attempts or times, and
// still counts as a due entry.
TEST_F(Upload, TheBodyIsCompactSortedAndSignedOverItsExactBytes) {
    put(pending_entries(1));
    // A line whose members are out of order (as another version may have written it) is sent
    // in key order at every level.
    std::ofstream(file("outbox.jsonl"), std::ios::app)
        << R"({"status":"pending","receivedAt":1799999999000,"report":{"tokens":{"output":2,"input":1},)"
           R"("id":"report-000001","at":1799999940000,"agent":{"version":"1.0","name":"claude"}}})"
        << '\n';
    transport.answer(answer(200));
    ASSERT_TRUE(run());
    ASSERT_EQ(transport.sent.size(), 1U);
    const SentUpload& sent = transport.sent[0];
    EXPECT_EQ(sent.url, "https://site.example/benchmarkresults");
    EXPECT_EQ(
        sent.body,
        R"({"reports":[{"agent":{"name":"claude","version":"1.0"},"at":1799999940000,"id":"report-000000","outcome":"completed","skills":[]},)"
        R"({"agent":{"name":"claude","version":"1.0"},"at":1799999940000,"id":"report-000001","tokens":{"input":1,"output":2}}],)"
        R"("schema":"zuv.benchmark-result/1"})");
    // Recomputes the signature from the recorded body, so it holds only if the signed bytes are
    // the sent bytes. The install header comes first.
    EXPECT_EQ(sent.headers,
              (UploadHeaders{{"x-zuv-install", good.install},
                             {"x-zuv-imza", hmac_sha256_hex(good.secret, sent.body)}}));
}

// The limit is 603,000,000 ms, which is 6 days, 23 hours and 30 minutes, counted from the report's
// own date. A report exactly that old is still sent; one millisecond more rejects it, without
// counting an attempt.
TEST_F(Upload, AReportOlderThanTheExpiryIsRejectedWithoutARequest) {
    put({pending(0, now - 603'000'000), pending(1, now - 603'000'001)});
    transport.answer(answer(200));
    const auto report = run();
    ASSERT_TRUE(report) << report.error();
    EXPECT_EQ(batch_sizes(), std::vector<std::size_t>{1});
    EXPECT_EQ(json::parse(transport.sent[0].body)["reports"][0]["id"], report_id(0));
    EXPECT_EQ(report->rejected, 1U);
    EXPECT_EQ(report->sent, 1U);
    const std::vector<Entry> after = stored();
    EXPECT_EQ(after[0].status, EntryStatus::sent);
    EXPECT_EQ(after[1].status, EntryStatus::rejected);
    EXPECT_EQ(after[1].error, "expired");
    EXPECT_EQ(after[1].attempts, 0U);

    // Only expired ones: no request at all, not even a registration.
    ASSERT_TRUE(remove_install_identity(state));
    // Drops the request recorded above, so that an empty list proves the second run sent nothing.
    transport.sent.clear();
    put({pending(2, now - 700'000'000)});
    const auto alone = run();
    ASSERT_TRUE(alone) << alone.error();
    EXPECT_TRUE(transport.sent.empty());
    EXPECT_EQ(alone->rejected, 1U);
    EXPECT_EQ(alone->attempted, 0U);
}

// The wait follows the count after the failure, not before it: an entry with no attempts goes to 1
// and waits 120,000 ms. A 503 does not reject the entry here even after 13 attempts.
TEST_F(Upload, EveryFailureBacksOffByTheAttemptsItBrings) {
    // Index 0 is not used; it only lines the table up with the attempt count.
    const std::int64_t after_attempt[] = {
        0,         120'000,    240'000,    480'000,    960'000,    1'920'000,  3'840'000,
        7'680'000, 15'360'000, 21'600'000, 21'600'000, 21'600'000, 21'600'000, 21'600'000};
    for (std::uint32_t attempts = 1; attempts < std::size(after_attempt); ++attempts) {
        Entry entry = pending(0);
        entry.attempts = attempts - 1;
        put({entry});
        transport.answer(answer(503));
        const auto report = run();
        ASSERT_TRUE(report) << report.error();
        const Entry after = stored().at(0);
        EXPECT_EQ(after.status, EntryStatus::pending) << attempts;
        EXPECT_EQ(after.attempts, attempts);
        EXPECT_EQ(after.nextAttemptAt, now + after_attempt[attempts]) << attempts;
        EXPECT_EQ(after.error, "site.example answered 503.");
        EXPECT_EQ(report->pending, 1U);
    }
}

// These statuses allow seven failures and reject on the eighth. Both entries travel in one batch,
// yet each is judged by its own count: one goes from 6 to 7 and waits 60,000 * 2^7 = 7,680,000 ms,
// the other goes from 7 to 8 and is rejected.
TEST_F(Upload, TheEighthPermanentFailureRejectsTheEntry) {
    for (const std::uint16_t status : {400, 413, 422}) {
        Entry seventh = pending(0);
        seventh.attempts = 6;
        Entry eighth = pending(1);
        eighth.attempts = 7;
        put({seventh, eighth});
        transport.answer(answer(status));
        const auto report = run();
        ASSERT_TRUE(report) << report.error();
        const std::vector<Entry> after = stored();
        const std::string message = "site.example answered " + std::to_string(status) + ".";
        EXPECT_EQ(after[0].status, EntryStatus::pending) << status;
        EXPECT_EQ(after[0].attempts, 7U);
        EXPECT_EQ(after[0].nextAttemptAt, now + 7'680'000);
        EXPECT_EQ(after[0].error, message);
        EXPECT_EQ(after[1].status, EntryStatus::rejected) << status;
        EXPECT_EQ(after[1].attempts, 8U);
        EXPECT_EQ(after[1].error, message);
        EXPECT_EQ(report->rejected, 1U);
        EXPECT_EQ(report->pending, 1U);
        EXPECT_EQ(report->error, message);
    }
}

// The 413 concerns only the first 50 reports, so the run goes on to the second batch. The 50 wait
// as after a first failure, and the last one is sent.
TEST_F(Upload, APermanentFailureLetsTheRunGoOnAndItsErrorStays) {
    put(pending_entries(51));
    transport.answer(answer(413));
    transport.answer(answer(200, R"({"accepted":1,"duplicate":0})"));
    const auto report = run();
    ASSERT_TRUE(report) << report.error();
    EXPECT_EQ(batch_sizes(), (std::vector<std::size_t>{50, 1}));
    EXPECT_EQ(report->attempted, 51U);
    EXPECT_EQ(report->sent, 1U);
    EXPECT_EQ(report->pending, 50U);
    EXPECT_EQ(report->accepted, 1U);
    // The later good batch does not clear the failure.
    EXPECT_EQ(report->error, "site.example answered 413.");
    const std::vector<Entry> after = stored();
    EXPECT_EQ(after[0].status, EntryStatus::pending);
    EXPECT_EQ(after[0].nextAttemptAt, now + 120'000);
    EXPECT_EQ(after[50].status, EntryStatus::sent);
    EXPECT_EQ(after[50].error, std::nullopt);
}

// An answer that ends the run early, with the waits it leaves for the entries that were sent and
// for those that were not reached.
struct StopCase {
    std::string name;
    std::optional<UploadResponse> answer; // none: the request failed
    std::int64_t batch_wait;              // the tried batch's nextAttemptAt - now
    std::int64_t untried_wait;            // the untried due entries'
    std::string error;
};

class Stops : public Upload, public ::testing::WithParamInterface<StopCase> {};

// Of the 102 entries, 0 to 49 are tried, 50 to 100 are due but not reached, and 101 is not yet
// due. Only the tried ones gain an attempt and an error; the unreached ones just get a later time,
// so the next run does not begin with them at once.
TEST_P(Stops, TheTriedBatchWaitsAndTheUntriedDueEntriesArePostponed) {
    const StopCase& c = GetParam();
    std::vector<Entry> entries = pending_entries(102);
    // Not due: it keeps its own time.
    entries[101].nextAttemptAt = now + 36'000'000;
    put(entries);
    if (c.answer) {
        transport.answer(*c.answer);
    } else {
        transport.fail("site.example could not be reached.");
    }
    const auto report = run();
    ASSERT_TRUE(report) << report.error();
    // The run stopped after its first request.
    EXPECT_EQ(batch_sizes(), std::vector<std::size_t>{50});
    EXPECT_EQ(report->attempted, 50U);
    EXPECT_EQ(report->sent, 0U);
    EXPECT_EQ(report->pending, 102U);
    EXPECT_EQ(report->error, c.error);
    const std::vector<Entry> after = stored();
    for (std::size_t n = 0; n < 50; ++n) {
        EXPECT_EQ(after[n].attempts, 1U);
        EXPECT_EQ(after[n].nextAttemptAt, now + c.batch_wait) << n;
        EXPECT_EQ(after[n].error, c.error);
    }
    for (std::size_t n = 50; n < 101; ++n) {
        EXPECT_EQ(after[n].attempts, 0U);
        EXPECT_EQ(after[n].nextAttemptAt, now + c.untried_wait) << n;
        EXPECT_EQ(after[n].error, std::nullopt);
    }
    EXPECT_EQ(after[101].nextAttemptAt, now + 36'000'000);
}

// A 429 sets one wait for tried and untried alike: Retry-After in seconds times 1,000, or an hour
// without it. The other cases use the back-off, 120,000 ms for one attempt and 60,000 for none. A
// wait too long for the signed 64-bit time ends at its maximum; the expected value subtracts now
// because the test adds it back.
INSTANTIATE_TEST_SUITE_P(
    Upload, Stops,
    ::testing::Values(
        StopCase{"TooManyRequestsWaitsItsRetryAfter", answer(429, "{}", 30), 30'000, 30'000,
                 "site.example answered 429."},
        StopCase{"TooManyRequestsWithoutRetryAfterWaitsAnHour", answer(429), 3'600'000, 3'600'000,
                 "site.example answered 429."},
        StopCase{"TooManyRequestsWithRetryAfterZero", answer(429, "{}", 0), 0, 0,
                 "site.example answered 429."},
        StopCase{"AHugeRetryAfterSaturates", answer(429, "{}", 18'446'744'073'709'551'615U),
                 9'223'372'036'854'775'807 - now, 9'223'372'036'854'775'807 - now,
                 "site.example answered 429."},
        StopCase{"Unavailable", answer(503), 120'000, 60'000, "site.example answered 503."},
        StopCase{"ARedirectIsAFailure", answer(302), 120'000, 60'000, "site.example answered 302."},
        StopCase{"NoAnswer", std::nullopt, 120'000, 60'000, "site.example could not be reached."}),
    [](const ::testing::TestParamInfo<StopCase>& param) { return param.param.name; });

// The site no longer knows this install, so the next one has to report the whole inventory again.
// The 401 also ends the run, with the usual waits for tried and untried entries.
TEST_F(Upload, ARefusedIdentityIsRemovedAfterTheInventoryIsQueuedAgain) {
    measurement::MeasurementState measurement;
    measurement.enabled = true;
    measurement.inventory["k:alpha"] = {"claude", "uygulama"};
    // Everything in the inventory already counts as seen, so the install event in the queue can
    // only come from the refusal.
    measurement.seen = measurement.inventory;
    ASSERT_TRUE(measurement::save_measurement_state(state, measurement));
    put(pending_entries(51));
    transport.answer(answer(401, R"({"error":"imza"})"));
    const auto report = run();
    ASSERT_TRUE(report) << report.error();
    EXPECT_EQ(batch_sizes(), std::vector<std::size_t>{50});
    EXPECT_EQ(report->error, "site.example answered 401.");
    EXPECT_FALSE(read_measurement_status(state).registered);
    const measurement::MeasurementState after = measurement::load_measurement_state(state);
    ASSERT_EQ(after.queue.size(), 1U);
    EXPECT_EQ(after.queue[0].at("type"), "install");
    EXPECT_EQ(after.queue[0].at("skills").at(0).at("id"), "k:alpha");
    const std::vector<Entry> entries = stored();
    EXPECT_EQ(entries[0].nextAttemptAt, now + 120'000);
    EXPECT_EQ(entries[50].nextAttemptAt, now + 60'000);
}

TEST_F(Upload, ARefusedIdentityWithMeasurementOffIsRemovedAndTheNextRunRegisters) {
    put(pending_entries(1));
    // Any 401 counts, whatever its body.
    transport.answer(answer(401, "denied"));
    ASSERT_TRUE(run());
    EXPECT_FALSE(read_measurement_status(state).registered);
    // With no measurement state saved there is nothing to queue, and the refusal must not create
    // the file.
    EXPECT_FALSE(std::filesystem::exists(file(measurement::measurement_file)));

    // Differs from the first identity, so the header of the next batch shows which of the two was
    // used.
    const Credentials issued{.install = "fedcba9876543210fedcba9876543210",
                             .secret = std::string(64, 'e')};
    transport.sent.clear();
    // The order matters: the registration takes the first answer and the batch the second.
    transport.answer(answer(201, credentials_json(issued)));
    transport.answer(answer(200));
    // Exactly the time the refused entry was told to wait for, so it is due again.
    const auto later = run(now + 120'000);
    ASSERT_TRUE(later) << later.error();
    ASSERT_EQ(transport.sent.size(), 2U);
    EXPECT_EQ(transport.sent[0].url, "https://site.example/api/olcum/kayit");
    EXPECT_EQ(transport.sent[1].headers.at(0).second, issued.install);
    EXPECT_EQ(later->sent, 1U);
}

// An entry may be sent only if it was both dated and received later than the forgetting; being
// equal on either count keeps it here. Entry 0 fails by its date, 1 by an equal date and 3 by an
// equal receipt time, so only 2 goes out.
TEST_F(Upload, EntriesFromBeforeTheLastForgettingStayOnThisComputer) {
    constexpr std::int64_t forgotten_at = now - 30'000;
    measurement::MeasurementState measurement;
    measurement.forgotten_at = forgotten_at;
    ASSERT_TRUE(measurement::save_measurement_state(state, measurement));
    std::vector<Entry> entries{pending(0, now - 60'000), pending(1, forgotten_at),
                               pending(2, now - 10'000)};
    entries[0].receivedAt = forgotten_at + 1; // received after, dated before
    entries[1].receivedAt = forgotten_at + 5; // dated exactly then
    // A time already past keeps the entry due, and makes it visible that turning it local clears
    // the field.
    entries[1].nextAttemptAt = now - 1;
    entries[2].receivedAt = forgotten_at + 10; // after on both counts
    Entry received_before = pending(3, now - 10'000);
    received_before.receivedAt = static_cast<std::uint64_t>(forgotten_at);
    entries.push_back(received_before);
    put(entries);
    transport.answer(answer(200));
    const auto report = run();
    ASSERT_TRUE(report) << report.error();
    EXPECT_EQ(batch_sizes(), std::vector<std::size_t>{1});
    EXPECT_EQ(json::parse(transport.sent[0].body)["reports"][0]["id"], report_id(2));
    const std::vector<Entry> after = stored();
    for (const std::size_t n : {0, 1, 3}) {
        EXPECT_EQ(after[n].status, EntryStatus::local) << n;
        EXPECT_EQ(after[n].nextAttemptAt, std::nullopt) << n;
    }
    EXPECT_EQ(after[2].status, EntryStatus::sent);
    // Staying local is not a rejection and is not counted as one.
    EXPECT_EQ(report->rejected, 0U);
}

// Each count is judged alone, so a bad one becomes 0 and the other is kept. 2.0 and 1e2 are parsed
// as floating point, as is 18446744073709551616, which no longer fits 64 bits. The status alone
// decides that the reports were sent, so even an unreadable body leaves both marked as sent.
TEST_F(Upload, TheAnswerCountsOnlyNonNegativeIntegers) {
    struct Case {
        std::string body;
        std::uint64_t accepted;
        std::uint64_t duplicate;
    };
    const Case cases[] = {
        {R"({"accepted":3,"duplicate":-1})", 3, 0},
        {"", 0, 0},
        {"not json", 0, 0},
        {R"([3,1])", 0, 0},
        {R"({"accepted":2.0,"duplicate":"1"})", 0, 0},
        {R"({"accepted":1e2,"duplicate":18446744073709551616})", 0, 0},
        {R"({"duplicate":4})", 0, 4},
    };
    for (const Case& c : cases) {
        put(pending_entries(2));
        transport.answer(answer(200, c.body));
        const auto report = run();
        ASSERT_TRUE(report) << report.error();
        EXPECT_EQ(report->accepted, c.accepted) << c.body;
        EXPECT_EQ(report->duplicate, c.duplicate) << c.body;
        EXPECT_EQ(report->sent, 2U) << c.body;
    }
}

// The first batch already brings the largest 64-bit value, so adding 5 must stay there instead of
// wrapping to 4. The 299 shows that success is not limited to 200.
TEST_F(Upload, TheAnswersCountsSaturate) {
    put(pending_entries(51));
    transport.answer(answer(200, R"({"accepted":18446744073709551615})"));
    transport.answer(answer(299, R"({"accepted":5})"));
    const auto report = run();
    ASSERT_TRUE(report) << report.error();
    EXPECT_EQ(report->accepted, 18'446'744'073'709'551'615U);
    EXPECT_EQ(report->sent, 51U);
}

// The identity is removed so that a needless registration would show up as a request. The entry
// due one millisecond later still counts as pending, while the sent one does not.
TEST_F(Upload, NothingDueSendsNothingButStoresTheRun) {
    ASSERT_TRUE(remove_install_identity(state));
    Entry later = pending(0);
    later.nextAttemptAt = now + 1;
    Entry sent = pending(1);
    sent.status = EntryStatus::sent;
    put({later, sent});
    const auto report = run();
    ASSERT_TRUE(report) << report.error();
    EXPECT_TRUE(transport.sent.empty());
    const SyncReport expected{.at = now,
                              .attempted = 0,
                              .sent = 0,
                              .rejected = 0,
                              .pending = 1,
                              .accepted = 0,
                              .duplicate = 0,
                              .error = std::nullopt};
    EXPECT_EQ(*report, expected);
    EXPECT_EQ(load_inbox_state(state).lastSync, expected);
}

// A failed registration is no attempt at sending: the due entry keeps zero attempts and no wait,
// unlike after a failed batch. The expiry does not depend on an identity, so the old entry is
// rejected all the same.
TEST_F(Upload, NoIdentityIsTheRunsErrorAndTheFilesAreStillWritten) {
    ASSERT_TRUE(remove_install_identity(state));
    put({pending(0), pending(1, now - 700'000'000)});
    transport.fail("site.example could not be reached.");
    const auto report = run();
    ASSERT_TRUE(report) << report.error();
    ASSERT_EQ(transport.sent.size(), 1U);
    EXPECT_EQ(transport.sent[0].url, "https://site.example/api/olcum/kayit");
    EXPECT_EQ(report->error, "site.example could not be reached.");
    EXPECT_EQ(report->attempted, 0U);
    EXPECT_EQ(report->rejected, 1U);
    EXPECT_EQ(report->pending, 1U);
    const std::vector<Entry> after = stored();
    EXPECT_EQ(after[0].attempts, 0U);
    EXPECT_EQ(after[0].nextAttemptAt, std::nullopt);
    EXPECT_EQ(after[1].status, EntryStatus::rejected);
    EXPECT_EQ(load_inbox_state(state).lastSync, *report);
}

// The run shares this file with the ingest. Losing the offsets or counts while storing the last
// sync would lose the ingest's place, so the whole state is compared with only that one field
// replaced.
TEST_F(Upload, KeepsTheRestOfInboxJson) {
    InboxState inbox;
    inbox.offsets["codex-1.jsonl"] = 42;
    inbox.invalid = 3;
    inbox.lastIngest = IngestStats{.added = 1, .duplicate = 0, .invalid = 3, .ignored = 0};
    ASSERT_TRUE(save_inbox_state(state, inbox));
    put(pending_entries(1));
    transport.answer(answer(200));
    const auto report = run();
    ASSERT_TRUE(report) << report.error();
    inbox.lastSync = *report;
    EXPECT_EQ(load_inbox_state(state), inbox);
}

// Either reason alone is enough: the switch being off, or a deletion still pending while it is on.
// The refusal is the call's error, not a report, and comes before any request or write.
TEST_F(Upload, RefusedWhenNotAllowedAndNothingChanges) {
    put(pending_entries(1));
    const std::string outbox = read("outbox.jsonl");
    for (const bool deletion_pending : {false, true}) {
        if (deletion_pending) {
            // Turned on again, so that the second pass can be refused only because of the pending
            // deletion.
            switch_upload(true);
            measurement::MeasurementState measurement;
            measurement.deletion_pending = true;
            ASSERT_TRUE(measurement::save_measurement_state(state, measurement));
        } else {
            switch_upload(false);
        }
        const auto report = run();
        ASSERT_FALSE(report);
        EXPECT_EQ(report.error(), "Report upload is turned off.");
        EXPECT_TRUE(transport.sent.empty());
        EXPECT_EQ(read("outbox.jsonl"), outbox);
        EXPECT_FALSE(read_if("inbox.json"));
    }
}

// The bytes are not valid UTF-8. Taking such a file for an empty outbox and writing it back would
// lose its contents, so the run stops and the file stays byte for byte as it was.
TEST_F(Upload, AnUnreadableOutboxFailsTheRunAndWritesNothing) {
    plant("outbox.jsonl", "\xff\xfe not text\n");
    const auto report = run();
    ASSERT_FALSE(report);
    EXPECT_EQ(report.error(), "The report outbox could not be read. Nothing was changed.");
    EXPECT_TRUE(transport.sent.empty());
    EXPECT_EQ(read("outbox.jsonl"), "\xff\xfe not text\n");
    EXPECT_FALSE(read_if("inbox.json"));
}

// The outbox is written before the inbox state, so the reports the site has taken are marked as
// sent even when the second write fails, and a later run does not send them again.
TEST_F(Upload, AnInboxStateThatCannotBeSavedIsTheAnswerAfterTheOutboxIsWritten) {
    put(pending_entries(1));
    // A folder in its place: nothing can be written there.
    std::filesystem::create_directories(file("inbox.json") / "held");
    transport.answer(answer(200));
    const auto report = run();
    ASSERT_FALSE(report);
    EXPECT_FALSE(report.error().empty());
    EXPECT_EQ(stored().at(0).status, EntryStatus::sent);
}

} // namespace
} // namespace zuv::reports::upload_test
