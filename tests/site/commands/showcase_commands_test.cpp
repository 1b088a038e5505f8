// Showcase pins against the fake site: the session first, then the skill's id with its live
// prefix dropped once; the body sent, the site's full showcase, and a reply that is not JSON.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "site/commands/people_commands_fixture.hpp"

namespace zuv::site::people_testing {
namespace {

using nlohmann::json;

// Pins and unpins skills through `site_people_pin` and checks the request, the answer and, through
// the profile, what the site kept. Tests that sign up take a mark in the request log afterwards,
// because signing up sends requests of its own. Pins stay on the fake site within a test, so later
// steps build on earlier ones: the expected profile and the full showcase both depend on the order
// of the calls.
const json refused_skill = invalid("gecersiz", "skill");

// Each character takes two bytes in UTF-8, which shows that the length limit counts bytes: 60 of
// them make 120 bytes and pass, 61 make 122 and are refused.
std::string two_byte_characters(std::size_t count) {
    return repeated("\u00e9", count);
}

using ShowcaseCommands = PeopleCommands;

TEST_F(ShowcaseCommands, APinSendsTheBareIdAndShowsInTheProfile) {
    sign_up("ada@example.com");
    struct Case {
        std::string skill;
        bool on;
        std::string body;
    };
    // Outer spaces go first, then one `zuv-live:` prefix, so a doubled prefix keeps its second
    // half. The prefix must match in case and include the colon. The limit of 120 applies to what
    // is left: the prefix and 120 letters are 129 characters and still pass.
    const std::vector<Case> cases = {
        {" zuv-live:abc ", true, R"({"pin":true,"skill":"abc"})"},
        {"abc", false, R"({"pin":false,"skill":"abc"})"},
        {"ZUV-LIVE:abc", true, R"({"pin":true,"skill":"ZUV-LIVE:abc"})"},
        {"zuv-live:zuv-live:x", true, R"({"pin":true,"skill":"zuv-live:x"})"},
        {"zuv-live", true, R"({"pin":true,"skill":"zuv-live"})"},
        {"zuv-live:" + std::string(120, 'a'), true,
         R"({"pin":true,"skill":")" + std::string(120, 'a') + "\"}"},
        {two_byte_characters(60), false,
         R"({"pin":false,"skill":")" + two_byte_characters(60) + "\"}"},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so that `sent_since` returns the request of this call alone.
        const std::size_t mark = sent_count();
        const shell::Answer answer = call("site_people_pin", {{"skill", c.skill}, {"on", c.on}});
        EXPECT_EQ(answer.text, "null") << c.skill;
        const auto sent = sent_since(mark);
        ASSERT_EQ(sent.size(), 1U) << c.skill;
        expect_request(sent[0], "POST", "/api/shelf", site.origin(), c.body);
        EXPECT_TRUE(sent[0].header("Cookie").value_or("").starts_with("zuv_session="));
    }
    std::vector<std::string> shown;
    const shell::Answer profile = call("site_people_profile");
    ASSERT_TRUE(profile.ok) << profile.text;
    const json picks = value_of(profile).at("picks");
    for (const json& pick : picks) {
        shown.push_back(pick.at("skill").get<std::string>());
    }
    // The profile lists the pins in the order they were made. `abc` is missing because the second
    // case unpinned it, and the two-byte id because it was sent with `on` false and never pinned.
    EXPECT_EQ(shown, (std::vector<std::string>{"ZUV-LIVE:abc", "zuv-live:x", "zuv-live",
                                               std::string(120, 'a')}));
}

TEST_F(ShowcaseCommands, AnIdThatIsEmptyOrTooLongIsRefusedUnsent) {
    sign_up("ada@example.com");
    const std::size_t mark = sent_count();
    // `zuv-live:` is not empty as given but is empty once the prefix is dropped, so the check has
    // to come after that step.
    for (const std::string& skill : std::vector<std::string>{
             "", "   ", "zuv-live:", " zuv-live: ", "zuv-live:" + std::string(121, 'a'),
             std::string(121, 'a'), two_byte_characters(61)}) {
        EXPECT_EQ(value_of(call("site_people_pin", {{"skill", skill}, {"on", true}})),
                  refused_skill)
            << skill;
    }
    // `on` must be a real boolean; 1, the text `true` and null are argument errors, not values to
    // convert.
    for (const json& on : {json(1), json("true"), json(nullptr)}) {
        const shell::Answer answer = call("site_people_pin", {{"skill", "abc"}, {"on", on}});
        EXPECT_TRUE(is_argument_error(answer, "on")) << answer.text;
    }
    EXPECT_EQ(sent_count(), mark);
}

TEST_F(ShowcaseCommands, SignedOutEvenABadIdIsUnauthenticatedAndUnsent) {
    // The session is checked before the id: `zuv-live:` would be refused as a skill when signed
    // in, but here it gets the same answer as a good id.
    for (const char* skill : {"abc", "zuv-live:"}) {
        EXPECT_EQ(value_of(call("site_people_pin", {{"skill", skill}, {"on", true}})), signed_out);
    }
    EXPECT_EQ(sent_count(), 0U);
}

TEST_F(ShowcaseCommands, AFullShowcaseIsReportedOnTheSkillAndAReplyMustBeJson) {
    sign_up("ada@example.com");
    // Six pins fill the showcase, so the seventh is a conflict. Unpinning one frees a place, and
    // the same seventh pin then succeeds.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(
            call("site_people_pin", {{"skill", "skill-" + std::to_string(i)}, {"on", true}}).ok);
    }
    EXPECT_EQ(value_of(call("site_people_pin", {{"skill", "seventh"}, {"on", true}})),
              json::parse(R"({"kind":"conflict","code":"vitrin-dolu","field":"skill"})"));
    EXPECT_EQ(call("site_people_pin", {{"skill", "skill-0"}, {"on", false}}).text, "null");
    EXPECT_EQ(call("site_people_pin", {{"skill", "seventh"}, {"on", true}}).text, "null");

    // A success status is not enough. An empty 204 and a 200 with plain text are both bad
    // responses, each reported with the status that came.
    for (const auto& [status, body] :
         std::vector<std::pair<int, std::string>>{{204, ""}, {200, "ok"}}) {
        // The showcase is full again at this point, but the forced reply answers in its place, so
        // the pin does not meet the conflict.
        site.force("/api/shelf", {.status = status, .body = body});
        EXPECT_EQ(value_of(call("site_people_pin", {{"skill", "abc"}, {"on", true}})),
                  (json{{"kind", "server"}, {"status", status}, {"code", "bad-response"}}))
            << status;
    }
    // `false` is valid JSON and that is all that is asked of the reply; its value does not turn
    // the pin into a failure.
    site.force("/api/shelf", {.status = 200, .body = "false"});
    EXPECT_EQ(call("site_people_pin", {{"skill", "abc"}, {"on", true}}).text, "null");
}

} // namespace
} // namespace zuv::site::people_testing
