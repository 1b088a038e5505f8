// The measurement upload through the real upload client against the fake site, which checks
// each signature over the raw body: registration, a verified batch, a signature the site
// refuses, and the deletion that makes it forget the installation.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/key_file_store.hpp"
#include "reports/identity.hpp"
#include "reports/ids.hpp"
#include "reports/measurement/state.hpp"
#include "reports/measurement/sync.hpp"
#include "reports/upload/upload_transport.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/temp_dir.hpp"
#include "upload_site_fixture.hpp"

namespace zuv::reports::measurement {
namespace {

// Runs sync_measurement against the fake site and checks both ends, the state left on disk and
// what the site recorded. A test stores its starting state with put_on_with_events and then calls
// pass, which registers an installation when there is none and sends the queue. The state lasts
// between calls, so a second pass shows what follows a refusal or a deletion. Time moves only when
// a test hands pass a later value.
constexpr std::int64_t now = 1'800'000'000'000;

class MeasurementOnSite : public test::UploadSiteTest {
protected:
    // A count of 0 is valid: a pass then has no events to send but still registers, which gives a
    // test real credentials to sign with.
    void put_on_with_events(int count) const {
        MeasurementState measurement;
        measurement.enabled = true;
        measurement.inventory["s:a"] = {"claude-code", "uygulama"};
        // With seen equal to the inventory, the queue starts with just the events added below, so
        // a count of 3 must arrive as exactly 3.
        measurement.seen = measurement.inventory;
        for (int i = 0; i < count; ++i) {
            auto event = make_measurement_event("install", "s:a", {"claude-code", "uygulama"}, now,
                                                random_event_ids());
            ASSERT_TRUE(event);
            measurement.queue.push_back(std::move(*event));
        }
        ASSERT_TRUE(save_measurement_state(state, measurement));
    }
    std::expected<SyncOutcome, std::string> pass(std::int64_t at = now) {
        return sync_measurement(state, *client, client->base_url(), at, keys);
    }
    std::size_t count(std::string_view path) const { return site.count_of(path); }
};

TEST_F(MeasurementOnSite, RegistersAndTheSiteVerifiesTheSignedBatch) {
    put_on_with_events(3);
    EXPECT_EQ(pass(), SyncOutcome::finished);
    const auto installs = site.measurement_installs();
    ASSERT_EQ(installs.size(), 1U);
    const auto batches = site.measurement_batches();
    ASSERT_EQ(batches.size(), 1U);
    EXPECT_EQ(batches[0].install, installs[0].install);
    EXPECT_EQ(nlohmann::json::parse(batches[0].events).size(), 3U);
    EXPECT_TRUE(load_measurement_state(state).queue.empty());
}

TEST_F(MeasurementOnSite, AnIdentityTheSiteDoesNotKnowIsReplacedAndTheInventorySentAgain) {
    const Credentials unknown{.install = "0123456789abcdef0123456789abcdef",
                              .secret = std::string(64, 'a')};
    ASSERT_TRUE(save_install_identity(state, unknown, keys));
    put_on_with_events(1);
    // The refusal drops the stored identity but does not register a new one in the same pass,
    // hence unfinished and not registered.
    EXPECT_EQ(pass(), SyncOutcome::unfinished);
    EXPECT_TRUE(site.measurement_batches().empty());
    EXPECT_FALSE(read_measurement_status(state).registered);
    // The queue's own install names the only inventory key, so nothing more is added.
    EXPECT_EQ(load_measurement_state(state).queue.size(), 1U);

    // The retry runs at the time the failed pass stored, so the test does not depend on the length
    // of the delay. This pass registers and sends the batch under the new installation.
    EXPECT_EQ(pass(load_measurement_state(state).next_attempt_at), SyncOutcome::finished);
    ASSERT_EQ(site.measurement_installs().size(), 1U);
    ASSERT_EQ(site.measurement_batches().size(), 1U);
    EXPECT_EQ(site.measurement_batches()[0].install, site.measurement_installs()[0].install);
}

TEST_F(MeasurementOnSite, TheSiteRefusesABodyChangedAfterSigning) {
    put_on_with_events(0);
    ASSERT_EQ(pass(), SyncOutcome::finished);
    const zuv::testing::MeasurementInstall issued = site.measurement_installs().at(0);
    const std::string body = R"({"events":[]})";
    // The signature is made over body, but other bytes are sent with it. The second request uses
    // the same secret and the signed bytes, so its 200 shows that the changed body alone caused
    // the refusal.
    auto answer = client->post_upload_request(
        site.origin() + "/api/olcum", R"({"events":[{}]})",
        {{"x-zuv-install", issued.install}, {"x-zuv-imza", hmac_sha256_hex(issued.secret, body)}});
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_TRUE(is_signature_rejected(answer->status, answer->body));
    auto good = client->post_upload_request(
        site.origin() + "/api/olcum", body,
        {{"x-zuv-install", issued.install}, {"x-zuv-imza", hmac_sha256_hex(issued.secret, body)}});
    ASSERT_TRUE(good) << good.error();
    EXPECT_EQ(good->status, 200);
}

TEST_F(MeasurementOnSite, TheDeletionMakesTheSiteForgetTheInstallation) {
    put_on_with_events(2);
    ASSERT_EQ(pass(), SyncOutcome::finished);
    ASSERT_EQ(site.measurement_batches().size(), 1U);
    // This call only marks the deletion in the local state; the site hears of it in the next pass.
    ASSERT_TRUE(forget_measurement(state, now));
    EXPECT_TRUE(read_measurement_status(state).deletionPending);

    EXPECT_EQ(pass(), SyncOutcome::finished);
    EXPECT_EQ(count("/api/olcum/sil"), 1U);
    // The fake site still lists the installation it issued, so the deleted id can be compared with
    // it although the batches are gone.
    EXPECT_EQ(site.measurement_deletions(),
              std::vector<std::string>{site.measurement_installs().at(0).install});
    EXPECT_TRUE(site.measurement_batches().empty());
    EXPECT_EQ(read_measurement_status(state), MeasurementStatus{});
}

TEST_F(MeasurementOnSite, AForcedUnavailableSiteBacksOffAndKeepsTheEvents) {
    put_on_with_events(2);
    site.force("/api/olcum", {.status = 503, .body = "{}"});
    EXPECT_EQ(pass(), SyncOutcome::unfinished);
    // A failed send must leave both events queued, since this queue is what the next attempt
    // sends.
    EXPECT_EQ(load_measurement_state(state).queue.size(), 2U);
    EXPECT_EQ(load_measurement_state(state).attempt, 1U);
    EXPECT_TRUE(site.measurement_batches().empty());
}

} // namespace
} // namespace zuv::reports::measurement
