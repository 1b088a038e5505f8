// The installation identity: sealed in install.bin, the legacy install.json sealed and then
// deleted, the registration with its back-off, removal, the status flags and forgetting.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/key_file_store.hpp"
#include "reports/identity.hpp"
#include "reports/measurement/state.hpp"
#include "reports/report_settings.hpp"
#include "reports/reports_folder.hpp"
#include "reports/upload/upload_transport.hpp"
#include "scripted_transport.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::reports {
namespace {

// A state with only these members set.
measurement::MeasurementState state_with(bool deletion_pending, std::uint32_t attempt,
                                         std::int64_t next_attempt_at, std::int64_t forgotten_at) {
    // The members not set here keep their defaults, so a test that compares a loaded state with
    // the result can also catch leftovers in the queue or the inventory.
    measurement::MeasurementState state;
    state.deletion_pending = deletion_pending;
    state.attempt = attempt;
    state.next_attempt_at = next_attempt_at;
    state.forgotten_at = forgotten_at;
    return state;
}

// Request URLs are this text with a path added, while error texts name only the host,
// "site.example".
constexpr std::string_view site = "https://site.example";

// The secret is exactly 64 hex digits, the form a registration answer must have. The registration
// tests cut or change one character of it to get an answer that is refused.
const Credentials good{.install = "0123456789abcdefABCDEF0123456789",
                       .secret =
                           "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"};
// Its secret is 30 characters and not hex. That is enough for a stored identity, though a
// registration answer with such a secret would be refused, and it differs from `good` so that a
// test can tell which file was read.
const Credentials older{.install = "ffffffffffffffffffffffffffffffff",
                        .secret = "a-stored-secret-of-some-length"};

// A key store whose key cannot be had: every sealing fails.
class NoKeys final : public platform::UserKeyStore {
public:
    // Answers an error, not an empty optional, so callers see a store that failed and not one that
    // has no key yet.
    std::expected<std::optional<platform::UserKey>, std::string> find_key() override {
        return std::unexpected(std::string("no key store"));
    }
    std::expected<platform::UserKey, std::string> obtain_key() override {
        return std::unexpected(std::string("no key store"));
    }
};

// The tests share one private folder, one key store and one scripted transport for their whole
// run, so a file saved by one call is what the next call finds.
class Identity : public test::ReportsFolderTest {
protected:
    void plant_legacy(const Credentials& credentials) const {
        plant(install_json_file, credentials_json(credentials));
    }
    // install.bin as another user's key store seals it.
    std::string sealed_with(platform::UserKeyStore& with) const {
        // The sealing goes to a private folder of its own, so the install.bin of the test's
        // `state` is not touched. A failed save is only recorded, because ASSERT cannot be used in
        // a function that returns a value.
        const ReportsState elsewhere{.inboxRoot = {}, .privateDir = other_config.path() / "r"};
        EXPECT_TRUE(save_install_identity(elsewhere, good, with));
        std::ifstream in(elsewhere.privateDir / install_bin_file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Only the clock differs between calls. It is in milliseconds: a wait of 120 seconds asked for
    // at 1'000'000 ends at 1'120'000.
    std::expected<Credentials, std::string> ensure(std::int64_t now) {
        return ensure_install_identity(state, transport, site, now, keys);
    }

    zuv::testing::TempDir config;
    zuv::testing::TempDir other_config;
    // Built from the path of `config`, so it must stay declared after it: members are initialized
    // in the order of their declaration.
    platform::KeyFileStore keys{config.path()};
    ScriptedTransport transport;
};

TEST(Credentials, ValidityRule) {
    struct Case {
        const char* name;
        Credentials credentials;
        bool valid;
    };
    const std::string hex32 = "0123456789abcdef0123456789abcdef";
    // Each refused case breaks one rule only. The secrets with a space or a tab are 16 bytes long,
    // so their length passes and the character alone decides. '!' and '~' are the first and last
    // visible ASCII characters, and both are allowed.
    const Case cases[] = {
        {"upper-case hex install",
         {"0123456789ABCDEF0123456789ABCDEF", std::string(16, 'x')},
         true},
        {"31 characters", {hex32.substr(1), std::string(16, 'x')}, false},
        {"33 characters", {hex32 + "0", std::string(16, 'x')}, false},
        {"not hex", {"g" + hex32.substr(1), std::string(16, 'x')}, false},
        {"16-byte secret", {hex32, std::string(16, '~')}, true},
        {"256-byte secret", {hex32, std::string(256, '!')}, true},
        {"15-byte secret", {hex32, std::string(15, 'x')}, false},
        {"257-byte secret", {hex32, std::string(257, 'x')}, false},
        {"secret with a space", {hex32, "sixteen chars ok"}, false},
        {"secret with a control", {hex32, "sixteen-chars\tok"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(credentials_valid(c.credentials), c.valid) << c.name;
    }
}

TEST(Credentials, JsonFormIsCompactAndReadStrictly) {
    // Neither value here would pass credentials_valid: writing and reading the JSON form looks at
    // the structure only, and validity is judged apart from it.
    EXPECT_EQ(credentials_json({"ab", "c\"d"}), R"({"install":"ab","secret":"c\"d"})");
    // Member order, surrounding white space and unknown members do not matter to the reader.
    EXPECT_EQ(read_credentials_json(R"( {"secret":"s","install":"i","other":1} )"),
              (Credentials{"i", "s"}));
    // A repeated key is refused and not settled in favour of one of the values. The lines below
    // refuse a missing member, a number as a value, text after the object and a value that is no
    // object.
    EXPECT_FALSE(read_credentials_json(R"({"install":"i","install":"j","secret":"s"})"));
    EXPECT_FALSE(read_credentials_json(R"({"install":"i"})"));
    EXPECT_FALSE(read_credentials_json(R"({"install":1,"secret":"s"})"));
    EXPECT_FALSE(read_credentials_json(R"({"install":"i","secret":"s"} x)"));
    EXPECT_FALSE(read_credentials_json("[]"));
}

TEST_F(Identity, NoFilesAtAll) {
    EXPECT_EQ(load_install_identity(state, keys), std::nullopt);
    EXPECT_EQ(read_measurement_status(state), MeasurementStatus{});
    // Asking for the identity or the status must not create the private folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists(state.privateDir));
}

TEST_F(Identity, SavedIdentityIsSealedPrivateAndReadBack) {
    ASSERT_TRUE(save_install_identity(state, good, keys));
    const auto bytes = read_if(install_bin_file);
    ASSERT_TRUE(bytes);
    // The marker is in plain sight at the start, but neither the secret nor the install id may be
    // found anywhere in the bytes.
    EXPECT_TRUE(bytes->starts_with("D1"));
    EXPECT_EQ(bytes->find(good.secret), std::string::npos);
    EXPECT_EQ(bytes->find(good.install), std::string::npos);
    EXPECT_FALSE(read_credentials_json(*bytes));
    // The file and its folder are open to their owner only.
    EXPECT_EQ(mode_of(file(install_bin_file)), 0600u);
    EXPECT_EQ(mode_of(state.privateDir), 0700u);
    EXPECT_EQ(load_install_identity(state, keys), good);
    EXPECT_TRUE(read_measurement_status(state).registered);
}

TEST_F(Identity, LegacyOnlyIsSealedThenDeleted) {
    plant_legacy(older);
    // The load itself does the move: it reads install.json, writes install.bin and only then
    // deletes the old file.
    EXPECT_EQ(load_install_identity(state, keys), older);
    EXPECT_FALSE(std::filesystem::exists(file(install_json_file)));
    ASSERT_TRUE(read_if(install_bin_file));
    EXPECT_TRUE(read_if(install_bin_file)->starts_with("D1"));
    EXPECT_EQ(load_install_identity(state, keys), older); // now from install.bin
}

TEST_F(Identity, GoodBinWinsAndLeavesTheLegacyFile) {
    ASSERT_TRUE(save_install_identity(state, good, keys));
    plant_legacy(older);
    EXPECT_EQ(load_install_identity(state, keys), good);
    // A load that succeeds from install.bin does not touch install.json, so an old file beside a
    // good one stays where it is.
    EXPECT_TRUE(std::filesystem::exists(file(install_json_file)));
}

TEST_F(Identity, UnusableBinIsReplacedByTheLegacyIdentity) {
    struct Case {
        const char* name;
        std::string bin;
    };
    platform::KeyFileStore other{other_config.path()};
    const std::string foreign = sealed_with(other);
    // The "other version" case is a genuine blob with only its first two bytes changed, and the
    // last one is intact but sealed under a key that `keys` does not have.
    const Case cases[] = {
        {"one byte", "D"},
        {"damaged blob", "D1 not a blob at all"},
        {"other version", "D0" + foreign.substr(2)},
        {"sealed under another key", foreign},
    };
    for (const Case& c : cases) {
        // Both files are planted anew in each round, since the load of the round before replaced
        // install.bin and deleted install.json.
        plant(install_bin_file, c.bin);
        plant_legacy(older);
        // Must be asked before the load, which rewrites install.bin. The flag is true although the
        // file cannot be opened.
        EXPECT_TRUE(read_measurement_status(state).registered) << c.name;
        EXPECT_EQ(load_install_identity(state, keys), older) << c.name;
        EXPECT_FALSE(std::filesystem::exists(file(install_json_file))) << c.name;
        EXPECT_NE(read_if(install_bin_file), c.bin) << c.name;
    }
}

TEST_F(Identity, UnusableBinWithoutLegacyIsNoIdentityButStillRegistered) {
    plant(install_bin_file, "D0whatever");
    // The two answers differ on purpose: there are no credentials to use, yet the file's presence
    // still counts as registered.
    EXPECT_EQ(load_install_identity(state, keys), std::nullopt);
    EXPECT_TRUE(read_measurement_status(state).registered);
}

TEST_F(Identity, SealingFailureKeepsTheLegacyFileAndWritesNothing) {
    NoKeys none;
    plant_legacy(older);
    // The identity is still answered when it cannot be sealed. Since install.json is deleted only
    // after a successful save, a failure here does not lose the only copy.
    EXPECT_EQ(load_install_identity(state, none), older);
    EXPECT_EQ(read_if(install_json_file), credentials_json(older));
    EXPECT_FALSE(std::filesystem::exists(file(install_bin_file)));

    // Called directly, the save hands the failure to its caller, where the load above went on
    // without it.
    auto saved = save_install_identity(state, good, none);
    ASSERT_FALSE(saved);
    EXPECT_FALSE(saved.error().empty());
    EXPECT_FALSE(std::filesystem::exists(file(install_bin_file)));
}

TEST_F(Identity, InvalidLegacyIsNone) {
    // An install id of five characters fails the validity rule. The file is neither sealed nor
    // deleted, because deletion follows only a successful sealing.
    plant_legacy({"short", "a-stored-secret-of-some-length"});
    EXPECT_EQ(load_install_identity(state, keys), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(file(install_json_file)));
}

TEST_F(Identity, StartUpSealsTheLegacyFile) {
    // The start seals with the system's key store, which takes a key file it finds in the
    // configuration folder before anything else.
    ASSERT_TRUE(keys.obtain_key());
    // Points the start at the folder that already holds the key file of `keys`. With another key
    // the load at the end could not open what the start sealed.
    const zuv::testing::ScopedEnv config_home("XDG_CONFIG_HOME", config.path().string());
    plant_legacy(older);
    (void)init_reports_state(home.path(), data.path());
    // Checked before the load below, which would seal and delete the file itself and so hide a
    // start that did nothing.
    EXPECT_FALSE(std::filesystem::exists(file(install_json_file)));
    EXPECT_EQ(load_install_identity(state, keys), older);
}

TEST_F(Identity, RegistrationStoresTheIssuedIdentity) {
    transport.answer({.status = 201, .retryAfter = std::nullopt, .body = credentials_json(good)});
    EXPECT_EQ(ensure(1000), good);
    ASSERT_EQ(transport.sent.size(), 1u);
    // The path is appended to the site's address, and the request carries an empty JSON object and
    // no headers, since there are no credentials to send yet.
    EXPECT_EQ(transport.sent[0].url, "https://site.example/api/olcum/kayit");
    EXPECT_EQ(transport.sent[0].body, "{}");
    EXPECT_TRUE(transport.sent[0].headers.empty());
    EXPECT_EQ(load_install_identity(state, keys), good);
    // Registered now: the next call sends nothing.
    EXPECT_EQ(ensure(2000), good);
    EXPECT_EQ(transport.sent.size(), 1u);
}

TEST_F(Identity, RegistrationAnswersThatAreNoIdentity) {
    // Both altered secrets would pass credentials_valid, which takes 16 to 256 visible characters.
    // Their refusal shows that a registration answer is held to the stricter rule of 64 hex
    // digits.
    const std::string secret63 = good.secret.substr(1);
    const std::string not_hex = "z" + good.secret.substr(1);
    for (const std::string& body :
         {R"({"install":")" + good.install + R"(","secret":")" + secret63 + "\"}",
          R"({"install":")" + good.install + R"(","secret":")" + not_hex + "\"}",
          std::string("not json"), std::string(R"({"install":"x"})")}) {
        transport.answer({.status = 201, .retryAfter = std::nullopt, .body = body});
        auto answer = ensure(1000);
        ASSERT_FALSE(answer) << body;
        EXPECT_EQ(answer.error(), unexpected_registration_text) << body;
        // Nothing is stored from a refused answer, so the next round starts unregistered and sends
        // its request again.
        EXPECT_FALSE(std::filesystem::exists(file(install_bin_file))) << body;
    }
}

TEST_F(Identity, RegistrationSaveFailureIsTheSealingsText) {
    NoKeys none;
    transport.answer({.status = 201, .retryAfter = std::nullopt, .body = credentials_json(good)});
    // The site's answer is good here, so the error must come from the save and must not blame the
    // answer.
    auto answer = ensure_install_identity(state, transport, site, 1000, none);
    ASSERT_FALSE(answer);
    EXPECT_NE(answer.error(), unexpected_registration_text);
    EXPECT_FALSE(std::filesystem::exists(file(install_bin_file)));
}

TEST_F(Identity, TooManyRequestsWaitsAsTheSiteSays) {
    struct Case {
        const char* name;
        std::optional<std::uint64_t> retry_after;
        std::string stored;
    };
    // The file holds the time of the next try in milliseconds: 1'000'000 + 120 * 1000 = 1'120'000,
    // and without a header 1'000'000 + 3'600'000 = 4'600'000. A wait too large to add stops at the
    // largest 64-bit signed value and does not wrap into the past.
    const Case cases[] = {
        {"120 seconds", 120, "1120000"},
        {"no retry-after: one hour", std::nullopt, "4600000"},
        {"capped seconds", std::numeric_limits<std::uint64_t>::max(), "9223372036854775807"},
    };
    for (const Case& c : cases) {
        // Without this the time stored by one case would hold back the request of the next, as the
        // clock stays at 1'000'000.
        std::filesystem::remove(file(registration_retry_file));
        transport.answer({.status = 429, .retryAfter = c.retry_after, .body = {}});
        auto answer = ensure(1'000'000);
        ASSERT_FALSE(answer) << c.name;
        EXPECT_EQ(answer.error(), "site.example did not register this app (429).") << c.name;
        EXPECT_EQ(read_if(registration_retry_file), c.stored) << c.name;
    }
}

TEST_F(Identity, NoRequestBeforeTheRetryTime) {
    transport.answer({.status = 429, .retryAfter = 120, .body = {}});
    ASSERT_FALSE(ensure(1'000'000));
    ASSERT_EQ(transport.sent.size(), 1u);

    // One millisecond before the stored 1'120'000 nothing is sent. At exactly that time, below,
    // the request goes out, so the bound itself no longer waits.
    auto early = ensure(1'119'999);
    ASSERT_FALSE(early);
    EXPECT_EQ(early.error(), waiting_to_register_text);
    EXPECT_EQ(transport.sent.size(), 1u);

    transport.answer({.status = 201, .retryAfter = std::nullopt, .body = credentials_json(good)});
    EXPECT_EQ(ensure(1'120'000), good);
    EXPECT_EQ(transport.sent.size(), 2u);
}

TEST_F(Identity, RetryFileThatIsNoIntegerMeansNoWait) {
    // The whole text must be one integer that fits 64 bits: a leading number as in "12.0" or "5 x"
    // is not taken, and twenty nines overflow. Each reads as 0, a time already past.
    for (const char* text : {"12.0", "1.5", "1e9", "{}", "soon", "99999999999999999999", "5 x"}) {
        plant(registration_retry_file, text);
        EXPECT_EQ(read_registration_retry(state), 0) << text;
    }
    // White space around the number is allowed, and a negative number is read as it stands.
    plant(registration_retry_file, " 5000\n");
    EXPECT_EQ(read_registration_retry(state), 5000);
    plant(registration_retry_file, "-7");
    EXPECT_EQ(read_registration_retry(state), -7);

    // Were "12.0" read as 12, a call at time 1 would still be waiting. That it registers shows the
    // text counts as no wait.
    plant(registration_retry_file, "12.0");
    transport.answer({.status = 201, .retryAfter = std::nullopt, .body = credentials_json(good)});
    EXPECT_EQ(ensure(1), good);
}

TEST_F(Identity, OtherStatusAndTransportFailure) {
    transport.answer({.status = 500, .retryAfter = std::nullopt, .body = "{}"});
    auto refused = ensure(1);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "site.example did not register this app (500).");
    // Only a 429 stores a retry time. After any other refusal the next call may send at once, as
    // the one below does at the same clock.
    EXPECT_FALSE(std::filesystem::exists(file(registration_retry_file)));

    transport.fail("site.example could not be reached.");
    auto unreachable = ensure(1);
    ASSERT_FALSE(unreachable);
    EXPECT_EQ(unreachable.error(), "site.example could not be reached.");
}

TEST_F(Identity, RemovalDeletesBothFilesAndToleratesMissingOnes) {
    // Nothing to delete counts as success, so a removal may be repeated.
    EXPECT_TRUE(remove_install_identity(state));
    ASSERT_TRUE(save_install_identity(state, good, keys));
    plant_legacy(older);
    EXPECT_TRUE(remove_install_identity(state));
    EXPECT_FALSE(std::filesystem::exists(file(install_bin_file)));
    EXPECT_FALSE(std::filesystem::exists(file(install_json_file)));
    EXPECT_FALSE(read_measurement_status(state).registered);

    // A folder in its place cannot be deleted: its text, and install.json stays.
    std::filesystem::create_directories(file(install_bin_file) / "inside");
    // install.bin is deleted first and its failure ends the removal, so install.json is not
    // reached.
    plant_legacy(older);
    EXPECT_FALSE(remove_install_identity(state));
    EXPECT_TRUE(std::filesystem::exists(file(install_json_file)));
}

TEST_F(Identity, ForgetWhileRegisteredLeavesADeletionPending) {
    ASSERT_TRUE(save_install_identity(state, good, keys));
    measurement::MeasurementState on;
    // Fills the members that forgetting must clear, with an attempt and a retry time that belong
    // to the uploads before it.
    on.enabled = true;
    on.inventory["k:a"] = {"claude", "uygulama"};
    on.queue.push_back(nlohmann::json{{"id", "x"}});
    on.batch_len = 1;
    on.attempt = 3;
    on.next_attempt_at = 99;
    ASSERT_TRUE(measurement::save_measurement_state(state, on));
    ASSERT_TRUE(measurement::set_report_upload_flag(state, true));
    plant(measurement::measurement_projects_file, "[\"/p\"]");

    auto status = forget_measurement(state, 5000);
    ASSERT_TRUE(status) << status.error();
    EXPECT_EQ(*status,
              (MeasurementStatus{.enabled = false, .deletionPending = true, .registered = true}));
    const auto fresh = measurement::load_measurement_state(state);
    // The first forgetting starts its deletion afresh: attempt 3 and retry time 99 become 0, and
    // the time of the call is recorded.
    EXPECT_EQ(fresh, state_with(true, 0, 0, 5000));
    EXPECT_FALSE(load_report_settings(state).upload);
    EXPECT_FALSE(std::filesystem::exists(file(measurement::measurement_projects_file)));
    // The identity outlives the forgetting, which is why the status above still says registered.
    EXPECT_TRUE(std::filesystem::exists(file(install_bin_file)));

    // Again while the deletion is due: its timers stay, the time moves.
    auto pending = measurement::load_measurement_state(state);
    // Stands for a deletion that has already failed some times. Forgetting again must not reset
    // its back-off, so 4 and 7777 stay and only the time goes from 5000 to 6000.
    pending.attempt = 4;
    pending.next_attempt_at = 7777;
    ASSERT_TRUE(measurement::save_measurement_state(state, pending));
    ASSERT_TRUE(forget_measurement(state, 6000));
    EXPECT_EQ(measurement::load_measurement_state(state), state_with(true, 4, 7777, 6000));
}

TEST_F(Identity, ForgetWhileNotRegisteredIsSimplyOff) {
    measurement::MeasurementState on;
    on.enabled = true;
    on.attempt = 3;
    ASSERT_TRUE(measurement::save_measurement_state(state, on));
    auto status = forget_measurement(state, 10);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, MeasurementStatus{});
    // With no identity there is no deletion to wait for. The old attempt count is cleared all the
    // same and the time is still recorded.
    EXPECT_EQ(measurement::load_measurement_state(state), state_with(false, 0, 0, 10));
}

TEST(MeasurementStatusJson, KeysInOrder) {
    // Compared as text, since a parsed comparison would not notice a changed key order.
    EXPECT_EQ(
        measurement_status_json({.enabled = true, .deletionPending = false, .registered = true}),
        R"({"enabled":true,"deletionPending":false,"registered":true})");
}

} // namespace
} // namespace zuv::reports
