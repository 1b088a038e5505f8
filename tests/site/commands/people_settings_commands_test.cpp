// The people settings against the fake site: reading them, each changeable setting at the
// bounds of its values, the patch's own refusals before anything is sent, the sorted body, and
// how a reply is read.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "site/commands/people_commands_fixture.hpp"

namespace zuv::site::people_testing {
namespace {

using nlohmann::json;

// One refusal serves a value out of its range, an unknown key and an empty patch alike. It names
// the field settings and not the key at fault, and the tests compare the whole object, so its
// kind, code and field must all match.
const json refused_patch = invalid("gecersiz", "settings");

// The reading of a fresh account, kept as raw text so that the order of the keys counts in the
// comparison. The last two keys hold booleans and the other eight hold integers.
constexpr char site_defaults[] =
    R"({"profile_public":1,"discoverable":1,"allow_connect":2,"allow_message":2,)"
    R"("show_activity":15,"notify_app":127,"notify_mail":0,"mail_news":0,)"
    R"("verified":false,"publisher":false})";

using PeopleSettingsCommands = PeopleCommands;

TEST_F(PeopleSettingsCommands, TheReadingAnswersTheTenSettingsInTheirOrder) {
    EXPECT_EQ(value_of(call("site_people_settings")), signed_out);
    EXPECT_EQ(sent_count(), 0U);

    sign_up("ada@example.com");
    const std::size_t mark = sent_count();
    const shell::Answer answer = call("site_people_settings");
    ASSERT_TRUE(answer.ok) << answer.text;
    // The text is compared and not the parsed value, because equal JSON objects may have been
    // written in different key orders and a parsed comparison would not notice.
    EXPECT_EQ(answer.text, site_defaults);
    const auto sent = sent_since(mark);
    ASSERT_EQ(sent.size(), 1U);
    expect_request(sent[0], "GET", "/api/settings", site.origin());
    EXPECT_TRUE(sent[0].header("Cookie").value_or("").starts_with("zuv_session="));
}

TEST_F(PeopleSettingsCommands, EachSettingIsSentWithinItsValuesAndRefusedUnsentOutsideThem) {
    sign_up("ada@example.com");
    struct Bounds {
        const char* key;
        std::vector<std::int64_t> taken;
        std::vector<std::int64_t> refused;
    };
    // The refused values lie just outside each end of the range. allow_connect also has a gap: 0
    // and 2 are taken, while the 1 between them is refused. INT64_MIN is still an integer, so it
    // must give the range refusal and not an argument error.
    const std::vector<Bounds> settings = {
        {"profile_public", {0, 1}, {-1, 2}},   {"discoverable", {0, 1}, {-1, 2}},
        {"allow_connect", {0, 2}, {-1, 1, 3}}, {"allow_message", {0, 1, 2}, {-1, 3}},
        {"show_activity", {0, 15}, {-1, 16}},  {"notify_app", {0, 127}, {-1, 128}},
        {"notify_mail", {0, 127}, {-1, 128}},  {"mail_news", {0, 1}, {-1, 2, INT64_MIN}},
    };
    for (const Bounds& setting : settings) {
        for (const std::int64_t value : setting.taken) {
            const std::size_t mark = sent_count();
            const shell::Answer answer =
                call("site_people_settings_update", {{"patch", {{setting.key, value}}}});
            ASSERT_TRUE(answer.ok) << setting.key << " " << value << ": " << answer.text;
            EXPECT_EQ(value_of(answer).at(setting.key), value);
            const auto sent = sent_since(mark);
            ASSERT_EQ(sent.size(), 1U);
            // The body holds just the one key that was patched, so a change to one setting does
            // not resend the others.
            expect_request(sent[0], "POST", "/api/settings", site.origin(),
                           json{{setting.key, value}}.dump());
        }
        for (const std::int64_t value : setting.refused) {
            const std::size_t mark = sent_count();
            EXPECT_EQ(
                value_of(call("site_people_settings_update", {{"patch", {{setting.key, value}}}})),
                refused_patch)
                << setting.key << " " << value;
            EXPECT_EQ(sent_count(), mark);
        }
    }
}

TEST_F(PeopleSettingsCommands, APatchIsRefusedWholeOrSentWholeInByteOrder) {
    sign_up("ada@example.com");
    std::size_t mark = sent_count();
    // verified and publisher appear in the reading but cannot be patched. One bad entry stops the
    // rest: discoverable 1 is a good value, yet beside verified 0 nothing is sent. The last patch
    // shows that keys are matched by case.
    for (const json& patch :
         {json::object(), json{{"verified", 1}}, json{{"publisher", 0}}, json{{"theme", 1}},
          json{{"discoverable", 1}, {"verified", 0}}, json{{"allow_connect", 1}, {"mail_news", 1}},
          json{{"Discoverable", 1}}}) {
        EXPECT_EQ(value_of(call("site_people_settings_update", {{"patch", patch}})), refused_patch)
            << patch.dump();
    }
    EXPECT_EQ(sent_count(), mark);

    const shell::Answer answer =
        call("site_people_settings_update",
             {{"patch", {{"profile_public", 0}, {"allow_message", 1}, {"discoverable", 0}}}});
    ASSERT_TRUE(answer.ok) << answer.text;
    const auto sent = sent_since(mark);
    ASSERT_EQ(sent.size(), 1U);
    expect_request(sent[0], "POST", "/api/settings", site.origin(),
                   R"({"allow_message":1,"discoverable":0,"profile_public":0})");
    // A reading straight after the change gives the same text, so the update answers the complete
    // settings and not just the three it changed.
    EXPECT_EQ(answer.text, call("site_people_settings").text);
    EXPECT_EQ(value_of(answer).at("allow_message"), 1);
}

TEST_F(PeopleSettingsCommands, AValueThatIsNoIntegerIsAnArgumentError) {
    sign_up("ada@example.com");
    const std::size_t mark = sent_count();
    // These fail by type and not by range, so the error is an argument error on patch even when
    // the wrong value sits inside it. 1e30 is a floating-point number, and the last three patches
    // are not objects.
    for (const json& patch :
         {json{{"mail_news", 1.5}}, json{{"mail_news", "1"}}, json{{"mail_news", true}},
          json{{"mail_news", nullptr}}, json{{"mail_news", json::object()}},
          json{{"mail_news", 1e30}}, json(nullptr), json::array({1}), json("patch")}) {
        const shell::Answer answer = call("site_people_settings_update", {{"patch", patch}});
        EXPECT_TRUE(is_argument_error(answer, "patch")) << answer.text;
    }
    // A json object holds one value per key, so a repeated key can reach the command only as raw
    // text.
    const shell::Answer twice =
        app.call_text("site_people_settings_update", R"({"patch":{"mail_news":1,"mail_news":0}})");
    EXPECT_TRUE(is_argument_error(twice, "patch")) << twice.text;
    EXPECT_TRUE(is_argument_error(call("site_people_settings_update"), "patch"));
    EXPECT_EQ(sent_count(), mark);
}

TEST_F(PeopleSettingsCommands, AReplyIsReadLenientlyButOnceAKeyRepeatsItIsABadResponse) {
    sign_up("ada@example.com");
    // The forced reply has to serve two calls, the reading and the update below. Its text "3" is
    // read as 3, 2.9 is cut to 2 and the number 1 becomes true; absent keys become 0 or false, and
    // extra is dropped.
    site.force("/api/settings",
               {.status = 200,
                .body = R"({"notify_app":"3","show_activity":2.9,"verified":1,)"
                        R"("extra":5})"},
               2);
    const std::string lenient =
        R"({"profile_public":0,"discoverable":0,"allow_connect":0,"allow_message":0,)"
        R"("show_activity":2,"notify_app":3,"notify_mail":0,"mail_news":0,)"
        R"("verified":true,"publisher":false})";
    EXPECT_EQ(call("site_people_settings").text, lenient);
    EXPECT_EQ(call("site_people_settings_update", {{"patch", {{"mail_news", 1}}}}).text, lenient);

    // Leniency ends at a repeated key: the status is 200 and both values are in range, but the
    // reply does not say which one holds.
    site.force("/api/settings", {.status = 200, .body = R"({"mail_news":1,"mail_news":0})"});
    EXPECT_EQ(value_of(call("site_people_settings")),
              json::parse(R"({"kind":"server","status":200,"code":"bad-response"})"));
}

TEST_F(PeopleSettingsCommands, SignedOutAChangeIsSentAndTheSitesRefusalAnswered) {
    const shell::Answer answer =
        call("site_people_settings_update", {{"patch", {{"mail_news", 1}}}});
    EXPECT_EQ(value_of(answer), signed_out);
    // Unlike the reading, which stops before the network when signed out, the change goes out
    // without a cookie and the site decides. No account was made in this test, so counting from 0
    // finds this single request.
    const auto sent = sent_since(0);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].header("Cookie"), std::nullopt);
    EXPECT_EQ(sent[0].body, R"({"mail_news":1})");
}

} // namespace
} // namespace zuv::site::people_testing
