// The measurement upload against a scripted transport and a clock the test sets: the batches,
// the back-off rules, the dropped batches, the lost identity and the deletion.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../identity/scripted_transport.hpp"
#include "platform/key_file_store.hpp"
#include "reports/identity.hpp"
#include "reports/ids.hpp"
#include "reports/measurement/state.hpp"
#include "reports/measurement/sync.hpp"
#include "reports/reports_folder.hpp"
#include "support/temp_dir.hpp"

namespace zuv::reports::measurement::sync_test {
namespace {

constexpr std::string_view site = "https://site.example";
constexpr std::int64_t now = 1'800'000'000'000;
// In milliseconds: 6 * 3,600 * 1,000.
constexpr std::int64_t six_hours = 21'600'000;

// The identity that SetUp stores. It differs from the one below, which the scripted registration
// hands out, so a test can tell from the headers which of the two signed a request.
const Credentials good{.install = "0123456789abcdef0123456789abcdef",
                       .secret =
                           "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"};
const Credentials issued{.install = "fedcba9876543210fedcba9876543210",
                         .secret =
                             "ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100"};

MeasurementEvent event(std::string type, std::string key, std::int64_t at, int n = 0) {
    // The nested braces make "skills" an array holding one object. With one pair fewer, the JSON
    // library would build a different shape.
    return MeasurementEvent{{"agent", "claude-code"},
                            {"at", at},
                            {"id", "e" + std::to_string(n)},
                            {"skills", {{{"id", key}, {"installed_via", "uygulama"}}}},
                            {"type", type}};
}

// retry_after is in seconds, unlike the times of the state, which are in milliseconds.
UploadResponse answer(std::uint16_t status, std::string body = "{}",
                      std::optional<std::uint64_t> retry_after = std::nullopt) {
    return UploadResponse{.status = status, .retryAfter = retry_after, .body = std::move(body)};
}

std::string registration_body(const Credentials& credentials) {
    return credentials_json(credentials);
}

// A key store that can be told to fail, as the Secret Service does for a while at login.
class FlakyKeys final : public platform::UserKeyStore {
public:
    // The real store keeps its key in the given folder. While failing is set it is not touched, so
    // the key is still there once the flag is cleared.
    explicit FlakyKeys(const std::filesystem::path& dir) : inner_(dir) {}
    std::expected<std::optional<platform::UserKey>, std::string> find_key() override {
        if (failing) {
            // An error, not an empty optional: the store could not be asked, which is a different
            // answer from having no key.
            return std::unexpected(std::string("key store not answering"));
        }
        return inner_.find_key();
    }
    std::expected<platform::UserKey, std::string> obtain_key() override {
        if (failing) {
            return std::unexpected(std::string("key store not answering"));
        }
        return inner_.obtain_key();
    }
    bool failing = false;

private:
    platform::KeyFileStore inner_;
};

// SetUp seals a good identity with the key store, so tests start out registered. Those that need a
// first registration or a broken identity remove or overwrite the file themselves.
class Sync : public test::ReportsFolderTest {
protected:
    void SetUp() override { ASSERT_TRUE(save_install_identity(state, good, keys)); }

    void put(const MeasurementState& measurement) const {
        ASSERT_TRUE(save_measurement_state(state, measurement));
    }
    // Only builds the state; put saves it. The result depends on nothing but the count, so a test
    // can call it again to get the expected queue for comparison.
    MeasurementState on_with(std::size_t events) const {
        MeasurementState measurement;
        measurement.enabled = true;
        for (std::size_t i = 0; i < events; ++i) {
            measurement.queue.push_back(
                event("install", "k" + std::to_string(i), now - 1000, static_cast<int>(i)));
        }
        return measurement;
    }
    std::expected<SyncOutcome, std::string> pass(std::int64_t at = now) {
        return sync_measurement(state, transport, site, at, keys, ids);
    }
    // Reads the file anew, so the checks see what a pass has saved and not what it held in memory.
    MeasurementState stored() const { return load_measurement_state(state); }
    // The transport's next answer; none: the request fails.
    void script(const std::optional<UploadResponse>& next) {
        if (next) {
            transport.answer(*next);
        } else {
            transport.fail("site.example could not be reached.");
        }
    }
    std::vector<std::size_t> batch_sizes() const {
        std::vector<std::size_t> sizes;
        for (const SentUpload& sent : transport.sent) {
            // The whole address is compared, since the registration and deletion addresses begin
            // with the same text and must not be counted as batches.
            if (sent.url == std::string(site) + "/api/olcum") {
                sizes.push_back(nlohmann::json::parse(sent.body)["events"].size());
            }
        }
        return sizes;
    }

    // Declared before keys because members are built in this order and the key store takes its
    // folder from here.
    zuv::testing::TempDir config;
    FlakyKeys keys{config.path()};
    ScriptedTransport transport;
    int next_id = 0;
    EventIds ids = [this]() -> std::expected<std::string, std::string> {
        return "new-" + std::to_string(next_id++);
    };
};

TEST_F(Sync, SendsAtMostAHundredEventsABatchSignedOverTheExactBody) {
    put(on_with(250));
    // One answer for each expected batch: 250 events make 100 + 100 + 50.
    for (int i = 0; i < 3; ++i) {
        transport.answer(answer(200));
    }
    EXPECT_EQ(pass(), SyncOutcome::finished);
    EXPECT_EQ(batch_sizes(), (std::vector<std::size_t>{100, 100, 50}));
    EXPECT_TRUE(stored().queue.empty());
    EXPECT_EQ(stored().batch_len, 0U);
    for (const SentUpload& sent : transport.sent) {
        // The opening text is exactly 11 characters long, so the events come first in the body.
        EXPECT_EQ(sent.body.substr(0, 11), R"({"events":[)");
        ASSERT_EQ(sent.headers.size(), 2U);
        EXPECT_EQ(sent.headers[0],
                  (std::pair<std::string, std::string>{"x-zuv-install", good.install}));
        EXPECT_EQ(sent.headers[1].first, "x-zuv-imza");
        // The signature is computed again from the recorded body. Signing one text and sending
        // another, even with only the spacing changed, would fail here.
        EXPECT_EQ(sent.headers[1].second, hmac_sha256_hex(good.secret, sent.body));
    }
    const auto first = nlohmann::json::parse(transport.sent[0].body)["events"];
    EXPECT_EQ(first[0]["id"], "e0");
    EXPECT_EQ(first[99]["id"], "e99");
}

TEST_F(Sync, SendsTenBatchesAPassAndLeavesTheRest) {
    // Ten batches of 100 take 1,000 of the 1,050 events. The other 50 stay stored, and the pass
    // reports unfinished although every request succeeded.
    put(on_with(1'050));
    for (int i = 0; i < 10; ++i) {
        transport.answer(answer(200));
    }
    EXPECT_EQ(pass(), SyncOutcome::unfinished);
    EXPECT_EQ(batch_sizes().size(), 10U);
    EXPECT_EQ(stored().queue.size(), 50U);
}

TEST_F(Sync, RegistersFirstWhenThereIsNoIdentityEvenWithAnEmptyQueue) {
    ASSERT_TRUE(remove_install_identity(state));
    put(on_with(0));
    transport.answer(answer(201, registration_body(issued)));
    EXPECT_EQ(pass(), SyncOutcome::finished);
    // With nothing queued, registration is the only request; no empty batch follows it.
    ASSERT_EQ(transport.sent.size(), 1U);
    EXPECT_EQ(transport.sent[0].url, "https://site.example/api/olcum/kayit");
    EXPECT_EQ(load_install_identity(state, keys), issued);
}

TEST_F(Sync, AFailedRegistrationBacksOff) {
    ASSERT_TRUE(remove_install_identity(state));
    put(on_with(3));
    transport.answer(answer(503));
    EXPECT_EQ(pass(), SyncOutcome::unfinished);
    EXPECT_EQ(stored().attempt, 1U);
    // The first failure waits 60,000 ms. Registration uses the same attempt and next_attempt_at
    // fields as the batches, and the queue stays whole because no batch was tried.
    EXPECT_EQ(stored().next_attempt_at, now + 60'000);
    EXPECT_EQ(stored().queue.size(), 3U);
}

struct BatchAnswerCase {
    std::string name;
    std::optional<UploadResponse> answer; // none: the request failed
    bool dropped;                         // the batch left the queue
    // Milliseconds added to the time of the pass.
    std::int64_t delay;                   // with attempt 1; 0 for none
};

class BatchAnswers : public Sync, public ::testing::WithParamInterface<BatchAnswerCase> {};

TEST_P(BatchAnswers, KeepOrDropTheBatchAndBackOff) {
    const BatchAnswerCase& c = GetParam();
    put(on_with(5));
    script(c.answer);
    const auto outcome = pass();
    ASSERT_TRUE(outcome);
    const MeasurementState after = stored();
    if (c.dropped) {
        EXPECT_EQ(*outcome, SyncOutcome::finished);
        EXPECT_TRUE(after.queue.empty());
        EXPECT_EQ(after.attempt, 0U);
        EXPECT_EQ(after.batch_len, 0U);
        // A dropped batch counts as progress even when the service refused it: the back-off is
        // cleared just as after a 200.
        EXPECT_EQ(after.next_attempt_at, 0);
    } else {
        EXPECT_EQ(*outcome, SyncOutcome::unfinished);
        EXPECT_EQ(after.queue, on_with(5).queue);
        // The batch length stays recorded beside the untouched queue, so the next try can send the
        // same five events even if more are queued by then.
        EXPECT_EQ(after.batch_len, 5U);
        EXPECT_EQ(after.attempt, 1U);
        EXPECT_EQ(after.next_attempt_at, now + c.delay);
    }
    // Holds for the 401 rows too: only the signature error, which none of these bodies carries,
    // costs the identity.
    EXPECT_TRUE(read_measurement_status(state).registered);
}

// A Retry-After of 86,400 s becomes 86,400,000 ms, well past the six-hour cap, so the cap does not
// apply to it. It counts for status 429 alone; the same header on a 503 leaves the ordinary 60,000
// ms.
INSTANTIATE_TEST_SUITE_P(
    Sync, BatchAnswers,
    ::testing::Values(
        BatchAnswerCase{"Accepted", answer(200), true, 0},
        BatchAnswerCase{"BadRequest", answer(400), true, 0},
        BatchAnswerCase{"TooLarge", answer(413), true, 0},
        BatchAnswerCase{"WrongType", answer(415), true, 0},
        BatchAnswerCase{"Unavailable", answer(503), false, 60'000},
        BatchAnswerCase{"NoAnswer", std::nullopt, false, 60'000},
        BatchAnswerCase{"TooManyWithRetryAfter", answer(429, "{}", 86'400), false, 86'400'000},
        BatchAnswerCase{"TooManyWithout", answer(429), false, 60'000},
        BatchAnswerCase{"RetryAfterOnAnotherStatus", answer(503, "{}", 86'400), false, 60'000},
        BatchAnswerCase{"UnauthorisedOtherwise", answer(401, R"({"error":"oturum"})"), false,
                        60'000},
        BatchAnswerCase{"UnauthorisedNotJson", answer(401, "imza"), false, 60'000}),
    [](const auto& param_info) { return param_info.param.name; });

TEST_F(Sync, NothingIsSentBeforeTheNextAttemptIsDue) {
    put(on_with(5));
    transport.answer(answer(503));
    ASSERT_TRUE(pass());
    // One millisecond early nothing is sent, and no answer is scripted for this pass. At exactly
    // 60,000 ms the request goes out, so the due time itself counts as due.
    EXPECT_EQ(pass(now + 59'999), SyncOutcome::unfinished);
    EXPECT_EQ(transport.sent.size(), 1U);
    transport.answer(answer(200));
    EXPECT_EQ(pass(now + 60'000), SyncOutcome::finished);
    EXPECT_EQ(transport.sent.size(), 2U);
}

TEST_F(Sync, TheDelayDoublesToTheSixHourCapAndStays) {
    put(on_with(1));
    std::int64_t at = now;
    std::vector<std::int64_t> delays;
    for (int i = 0; i < 12; ++i) {
        transport.answer(answer(503));
        ASSERT_TRUE(pass(at));
        delays.push_back(stored().next_attempt_at - at);
        // Moving the clock to the exact due time lets each pass make its request; any earlier and
        // it would return without one.
        at = stored().next_attempt_at;
    }
    EXPECT_EQ(delays[0], 60'000);
    EXPECT_EQ(delays[1], 120'000);
    // The ninth delay is 60,000 * 256 = 15,360,000 ms. Doubling once more would give 30,720,000,
    // above the cap of 21,600,000, so the tenth is cut to six hours. The attempt count itself goes
    // on rising to 12.
    EXPECT_EQ(delays[8], 60'000LL << 8);
    EXPECT_EQ(delays[9], six_hours);
    EXPECT_EQ(delays[11], six_hours);
    EXPECT_EQ(stored().attempt, 12U);
}

TEST(BackOff, SaturatesTheAttemptAndTheTime) {
    MeasurementState measurement;
    measurement.attempt = std::numeric_limits<std::uint32_t>::max();
    // Adding any usual delay to a time 10 ms below the maximum would overflow a signed integer,
    // and one more attempt would wrap the counter to 0. Both must stop at their maximum.
    back_off(measurement, std::numeric_limits<std::int64_t>::max() - 10);
    EXPECT_EQ(measurement.attempt, std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(measurement.next_attempt_at, std::numeric_limits<std::int64_t>::max());

    const UploadResponse huge = answer(429, "{}", std::numeric_limits<std::uint64_t>::max());
    back_off(measurement, 0, &huge);
    // This is the largest 64-bit time cut down to whole seconds: 9,223,372,036,854,775 s times
    // 1,000. The seconds must be limited before the multiplication, which would overflow
    // otherwise.
    EXPECT_EQ(measurement.next_attempt_at, 9'223'372'036'854'775'000);
}

TEST(BuildEventBatch, StopsBeforeTheEventThatWouldPassTheSizeLimit) {
    MeasurementState measurement;
    // Two events come to a little over 200,000 bytes and fit under the limit of 262,144; a third
    // would pass 300,000.
    const std::string padding(100'000, 'x');
    for (int i = 0; i < 3; ++i) {
        measurement.queue.push_back(MeasurementEvent{{"pad", padding}, {"type", "install"}});
    }
    const auto batch = build_event_batch(measurement);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->count, 2U);
    EXPECT_LE(batch->body.size(), batch_body_limit);
    EXPECT_EQ(nlohmann::json::parse(batch->body)["events"].size(), 2U);
}

TEST(BuildEventBatch, TheEnvelopeAndSeparatorsAreCountedExactly) {
    // One event whose compact form fills the body to the byte: 13 + length + 1 == 262,144.
    MeasurementState measurement;
    const std::string skeleton = MeasurementEvent{{"pad", ""}}.dump();
    // The 13 bytes are the envelope around the events and the 1 is a separator, counted even for a
    // lone event. The skeleton is 10 bytes, so fill is 262,144 - 13 - 1 - 10 = 262,120.
    const std::size_t fill = batch_body_limit - 13 - 1 - skeleton.size();
    measurement.queue.push_back(MeasurementEvent{{"pad", std::string(fill, 'x')}});
    ASSERT_TRUE(build_event_batch(measurement));
    measurement.queue[0]["pad"] = std::string(fill + 1, 'x');
    // One byte more and the first event can no longer fit. The result is an error and not a batch
    // of zero events.
    EXPECT_EQ(build_event_batch(measurement).error(), "A measurement event is too large.");
}

TEST(BuildEventBatch, KeepsTheSizeOfTheBatchInFlight) {
    MeasurementState measurement;
    for (int i = 0; i < 10; ++i) {
        measurement.queue.push_back(event("install", "k", 1, i));
    }
    // All ten events would fit, but a batch of four is already under way, and its length decides
    // over what would fit.
    measurement.batch_len = 4;
    EXPECT_EQ(build_event_batch(measurement)->count, 4U);
}

TEST_F(Sync, AnEventTooLargeEndsEveryPassBeforeAnythingIsSent) {
    MeasurementState measurement = on_with(0);
    measurement.queue.push_back(MeasurementEvent{{"pad", std::string(batch_body_limit, 'x')}});
    put(measurement);
    // The error comes from building the batch, before the transport is used. The event stays at
    // the head of the queue, so a later pass meets it again.
    EXPECT_EQ(pass().error(), "A measurement event is too large.");
    EXPECT_TRUE(transport.sent.empty());
    EXPECT_EQ(stored().queue.size(), 1U);
}

// Three things must hold together: status 401, a body that parses as a JSON object, and "error"
// equal to "imza". Further members do no harm; an array or a body cut short does not count.
TEST(SignatureRejected, OnlyA401WithErrorImza) {
    EXPECT_TRUE(is_signature_rejected(401, R"({"error":"imza"})"));
    EXPECT_TRUE(is_signature_rejected(401, R"({"error":"imza","more":1})"));
    EXPECT_FALSE(is_signature_rejected(403, R"({"error":"imza"})"));
    EXPECT_FALSE(is_signature_rejected(401, R"({"error":"oturum"})"));
    EXPECT_FALSE(is_signature_rejected(401, R"(["imza"])"));
    EXPECT_FALSE(is_signature_rejected(401, R"({"error":"imza")"));
}

TEST_F(Sync, ALostIdentityRequeuesTheInventoryAndRegistersAnewNextPass) {
    MeasurementState measurement = on_with(0);
    measurement.inventory = {
        {"a", {"claude-code", "uygulama"}}, {"b", {"codex", "elle"}}, {"c", {"codex", "otonom"}}};
    measurement.seen = measurement.inventory;
    // "d" has been seen but is not in the inventory, so the installs must be drawn from the seen
    // items too.
    measurement.seen["d"] = {"cursor", "elle"};
    const std::int64_t long_ago = now - 30LL * 24 * 3'600'000;
    // The queue decides who needs an install: "b" already has a use in front, while the first
    // event of "d" is a vote, and the install queued after it does not help.
    measurement.queue = {event("task_end", "b", long_ago, 1), event("feedback", "d", now, 2),
                         event("install", "d", now, 3)};
    put(measurement);
    transport.answer(answer(401, R"({"error":"imza"})"));
    EXPECT_EQ(pass(), SyncOutcome::unfinished);
    // The rejected identity is given up at once, but the new one is requested only by the next due
    // pass.
    EXPECT_FALSE(read_measurement_status(state).registered);

    const MeasurementState after = stored();
    EXPECT_EQ(after.attempt, 1U);
    // The three new events in front shift the queue, so the length recorded for the rejected batch
    // no longer describes the same events.
    EXPECT_EQ(after.batch_len, 0U);
    EXPECT_EQ(after.next_attempt_at, now + 60'000);
    // a, c and d (its first event is a vote) as installs in front, in key order, dated no
    // earlier than seven days less a minute ago; b's use stands.
    ASSERT_EQ(after.queue.size(), 6U);
    std::vector<std::string> front;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(after.queue[i]["type"], "install");
        // The oldest queued time, 30 days back, is too old and is replaced by the limit:
        // 604,800,000 - 60,000 = 604,740,000 ms before now.
        EXPECT_EQ(after.queue[i]["at"], now - 604'740'000);
        front.push_back(after.queue[i]["skills"][0]["id"]);
    }
    EXPECT_EQ(front, (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(after.queue[2]["agent"], "cursor");
    EXPECT_EQ(after.queue[3]["id"], "e1");

    transport.answer(answer(201, registration_body(issued)));
    transport.answer(answer(200));
    EXPECT_EQ(pass(now + 60'000), SyncOutcome::finished);
    // The rejected batch, the registration, then the batch again, all six events under the new
    // identity.
    ASSERT_EQ(transport.sent.size(), 3U);
    EXPECT_EQ(transport.sent[1].url, "https://site.example/api/olcum/kayit");
    const auto sent = nlohmann::json::parse(transport.sent[2].body)["events"];
    ASSERT_EQ(sent.size(), 6U);
    EXPECT_EQ(sent[0]["skills"][0]["id"], "a");
    EXPECT_EQ(transport.sent[2].headers[0].second, issued.install);
    EXPECT_EQ(transport.sent[2].headers[1].second,
              hmac_sha256_hex(issued.secret, transport.sent[2].body));
}

TEST(RequeueInventoryInstalls, UsesTheOldestQueuedTimeWhenRecentAndNowWhenNone) {
    MeasurementState measurement;
    measurement.inventory = {{"a", {"claude-code", "uygulama"}}};
    int n = 0;
    const EventIds ids = [&n]() -> std::expected<std::string, std::string> {
        return "id" + std::to_string(n++);
    };
    // With an empty queue there is no older event to be dated by, so the install takes the current
    // time.
    ASSERT_TRUE(requeue_inventory_installs(measurement, now, ids));
    EXPECT_EQ(measurement.queue.at(0)["at"], now);

    measurement.queue = {event("uninstall", "z", now - 5000, 9)};
    ASSERT_TRUE(requeue_inventory_installs(measurement, now, ids));
    // The queued event is 5 seconds old and within the limit, so the install in front takes that
    // same time. It would otherwise be newer than the event it precedes.
    EXPECT_EQ(measurement.queue.at(0)["at"], now - 5000);
}

class Deletion : public Sync {
protected:
    // Sharing is off in this state, so whatever a pass sends is owed to the pending deletion
    // alone. A starting attempt stands for passes that failed before.
    void pending(std::uint32_t attempt = 0) const {
        MeasurementState measurement;
        measurement.deletion_pending = true;
        measurement.attempt = attempt;
        put(measurement);
    }
};

struct DeletionAnswerCase {
    std::string name;
    std::optional<UploadResponse> answer;
    bool confirmed;
};

class DeletionAnswers : public Deletion,
                        public ::testing::WithParamInterface<DeletionAnswerCase> {};

TEST_P(DeletionAnswers, FinishOnlyWhenConfirmed) {
    const DeletionAnswerCase& c = GetParam();
    pending();
    script(c.answer);
    const auto outcome = pass();
    ASSERT_TRUE(outcome);
    ASSERT_EQ(transport.sent.size(), 1U);
    EXPECT_EQ(transport.sent[0].url, "https://site.example/api/olcum/sil");
    EXPECT_EQ(transport.sent[0].body, "{}");
    // The deletion body is the fixed text "{}", and it is signed like a batch.
    EXPECT_EQ(transport.sent[0].headers[1].second, hmac_sha256_hex(good.secret, "{}"));
    const MeasurementStatus status = read_measurement_status(state);
    // The identity and the pending mark go together: both are cleared on confirmation and both
    // stay without it, since the next try has to sign with the same identity.
    EXPECT_EQ(status.registered, !c.confirmed);
    EXPECT_EQ(status.deletionPending, !c.confirmed);
    EXPECT_EQ(*outcome, c.confirmed ? SyncOutcome::finished : SyncOutcome::unfinished);
    EXPECT_EQ(stored().attempt, c.confirmed ? 0U : 1U);
}

// Only a 200 whose "ok" is the boolean true confirms, or the signature rejection. The text "true"
// does not, nor does a good body under status 500.
INSTANTIATE_TEST_SUITE_P(
    Sync, DeletionAnswers,
    ::testing::Values(DeletionAnswerCase{"Ok", answer(200, R"({"ok":true})"), true},
                      DeletionAnswerCase{"SignatureRejected", answer(401, R"({"error":"imza"})"),
                                         true},
                      DeletionAnswerCase{"EmptyObject", answer(200, "{}"), false},
                      DeletionAnswerCase{"OkFalse", answer(200, R"({"ok":false})"), false},
                      DeletionAnswerCase{"OkAsText", answer(200, R"({"ok":"true"})"), false},
                      DeletionAnswerCase{"ServerError", answer(500, R"({"ok":true})"), false},
                      DeletionAnswerCase{"NoAnswer", std::nullopt, false}),
    [](const auto& param_info) { return param_info.param.name; });

TEST_F(Deletion, WithoutAnIdentityFileFinishesWithoutARequest) {
    ASSERT_TRUE(remove_install_identity(state));
    pending(3);
    EXPECT_EQ(pass(), SyncOutcome::finished);
    EXPECT_TRUE(transport.sent.empty());
    // The earlier attempt count of 3 is gone as well: the stored state is back to its defaults.
    EXPECT_EQ(stored(), MeasurementState{});
}

TEST_F(Deletion, AnUnusableIdentityBacksOffNineTimesThenIsLetGo) {
    plant(install_bin_file, "not a sealed identity");
    pending();
    std::int64_t at = now;
    // Nine passes fail to open the identity and each waits for its due time. The tenth gives it up
    // and finishes with no request sent, as there is nothing to sign with.
    for (std::uint32_t attempt = 1; attempt <= 9; ++attempt) {
        EXPECT_EQ(pass(at), SyncOutcome::unfinished);
        ASSERT_EQ(stored().attempt, attempt);
        EXPECT_TRUE(read_measurement_status(state).registered);
        at = stored().next_attempt_at;
    }
    EXPECT_EQ(pass(at), SyncOutcome::finished);
    EXPECT_TRUE(transport.sent.empty());
    EXPECT_EQ(read_measurement_status(state), MeasurementStatus{});
}

TEST_F(Deletion, AKeyStoreThatRecoversInTimeSendsTheDeletion) {
    keys.failing = true;
    pending();
    std::int64_t at = now;
    // Eight failures stay inside the nine that are allowed. A key store error counts like an
    // unreadable identity, but the file stays in place, so the ninth pass can open it and sign.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(pass(at), SyncOutcome::unfinished);
        at = stored().next_attempt_at;
    }
    EXPECT_TRUE(transport.sent.empty());
    EXPECT_TRUE(read_measurement_status(state).registered);
    keys.failing = false;
    transport.answer(answer(200, R"({"ok":true})"));
    EXPECT_EQ(pass(at), SyncOutcome::finished);
    ASSERT_EQ(transport.sent.size(), 1U);
    EXPECT_EQ(transport.sent[0].headers[0].second, good.install);
    EXPECT_EQ(read_measurement_status(state), MeasurementStatus{});
}

TEST_F(Deletion, AGoodIdentityIsNeverLetGoWithoutConfirmation) {
    // Twenty attempts are far past the nine allowed for an unusable identity. That limit does not
    // apply here: the identity opens and the request is sent, so a failure only raises the count
    // to 21.
    pending(20);
    transport.answer(answer(500));
    EXPECT_EQ(pass(), SyncOutcome::unfinished);
    EXPECT_TRUE(read_measurement_status(state).registered);
    EXPECT_EQ(stored().attempt, 21U);
}

TEST_F(Sync, OffWithNothingPendingTouchesNothing) {
    put(MeasurementState{});
    // Taken after put, so the comparison below shows that the pass rewrote nothing. Being switched
    // off is reported as unfinished, not as an error.
    const std::string before = read(measurement_file);
    EXPECT_EQ(pass(), SyncOutcome::unfinished);
    EXPECT_TRUE(transport.sent.empty());
    EXPECT_EQ(read(measurement_file), before);
}

} // namespace
} // namespace zuv::reports::measurement::sync_test
