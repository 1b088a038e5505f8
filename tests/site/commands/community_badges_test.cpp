// The badge commands against the fake site: the paths they ask for, who needs a session, how
// the signed-in user's own key is found, and the site's badges read back.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"
#include "site/communities/commands/badge_jobs.hpp"
#include "support/test_site_client.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;
using testing_people::SitePerson;

// Compared whole, so an answer with another kind or with an added code does not match it.
const json signed_out = {{"kind", "unauthenticated"}};

class CommunityBadgeCommands : public testing_people::OnePersonSiteTest {};

TEST_F(CommunityBadgeCommands, PathsAndSessionsOfTheThreeCommands) {
    // The id is malformed on purpose: without a session the answer is still the signed-out one, so
    // the session is looked at before the id. Further down, once Ada has signed up, a bad id gets
    // the community error instead.
    EXPECT_EQ(refusal("site_community_my_badges", {{"id", "not an id!"}}), signed_out);
    EXPECT_EQ(refusal("site_badges", json::object()), signed_out);
    // A null `user` counts as none given, so the command means the caller's own badges and needs a
    // session.
    EXPECT_EQ(refusal("site_badges", {{"user", nullptr}}), signed_out);
    // The refusals above are made by the client itself; nothing has reached the site.
    EXPECT_TRUE(site.targets().empty());

    // Named ones go out without a session.
    EXPECT_EQ(sent_by("site_community_badges", {{"id", " Agent-Lab "}}),
              std::vector<std::string>{"/api/communities/agent-lab/rozetler"});
    // The site has no such community yet, so the request goes out and its not-found answer comes
    // back. In the path the id was trimmed and put in lower case.
    EXPECT_EQ(last.value(), (json{{"kind", "notFound"}, {"code", "yok"}}));
    // A user key is trimmed too, but keeps its capitals: " Ab-c_1 " goes out as Ab-c_1.
    EXPECT_EQ(sent_by("site_badges", {{"user", " Ab-c_1 "}}),
              std::vector<std::string>{"/api/rozetler?user=Ab-c_1"});
    EXPECT_FALSE(site.requests().back().header("Cookie").has_value());

    // Two characters, 65 characters, a dot, an empty text and blanks alone. The last two are
    // refused as bad keys, not read as "no user given" the way null is.
    for (const std::string& user : {std::string("ab"), std::string(65, 'a'), std::string("a.bc"),
                                    std::string(), std::string("   ")}) {
        EXPECT_EQ(refusal("site_badges", {{"user", user}}), invalid("user")) << user;
    }
    EXPECT_EQ(refusal("site_community_badges", {{"id", "a b"}}), invalid("community"));
    // Still the two requests of the named lookups above; the refused keys and the refused id added
    // none.
    EXPECT_EQ(site.targets().size(), 2U);
    // An argument of the wrong type is answered with a plain text, not an error object.
    // `rfind(prefix, 0)` gives 0 only when the text starts with the prefix, so the rest of the
    // wording stays free.
    EXPECT_EQ(refusal("site_badges", {{"user", 5}})
                  .get<std::string>()
                  .rfind("invalid args `user` for command `site_badges`: ", 0),
              0U);

    me.sign_up("Ada");
    EXPECT_EQ(refusal("site_community_my_badges", {{"id", "a b"}}), invalid("community"));
    // The caller's own badges use the same path as the community's, with `ben=1` added, and this
    // time the cookie goes along.
    EXPECT_EQ(sent_by("site_community_my_badges", {{"id", "Agent-Lab"}}),
              std::vector<std::string>{"/api/communities/agent-lab/rozetler?ben=1"});
    EXPECT_TRUE(site.requests().back().header("Cookie").has_value());
}

TEST_F(CommunityBadgeCommands, AReplyThatDoesNotReadIsABadResponse) {
    // The error carries the HTTP status of the reply, so a 200 that cannot be read is a "server"
    // error with status 200.
    const json bad_200 = {{"kind", "server"}, {"status", 200}, {"code", "bad-response"}};
    // A progress entry must be a pair of whole numbers. 2.5 here, and the single number in the
    // next reply, each fail the whole reply; the entry is not just dropped.
    site.force("/api/communities/lab/rozetler", {.body = R"({"progress":{"k":[2.5,10]}})"});
    EXPECT_EQ(refusal("site_community_badges", {{"id", "lab"}}), bad_200);
    site.force("/api/communities/lab/rozetler", {.body = R"({"progress":{"k":[1]}})"});
    EXPECT_EQ(refusal("site_community_badges", {{"id", "lab"}}), bad_200);
    // What the reader lets pass: an empty key stays, a missing `at` or `years` becomes null, and
    // `stars` that is not a list becomes an empty one.
    site.force("/api/communities/lab/rozetler",
               {.body = R"({"community":[{"key":""}],"progress":{"a":[3,10]},"stars":"x"})"});
    EXPECT_EQ(me.call("site_community_badges", {{"id", "lab"}}).value(),
              json::parse(R"({"community":[{"key":"","at":null,"years":null}],)"
                          R"("progress":{"a":[3,10]},"stars":[]})"));
    // One row that does not read fails the whole list, and the error repeats the reply's own
    // status, 203 here.
    site.force("/api/rozetler", {.status = 203, .body = R"({"items":[{"community":null}]})"});
    EXPECT_EQ(refusal("site_badges", {{"user", "abc"}}),
              (json{{"kind", "server"}, {"status", 203}, {"code", "bad-response"}}));
    // Missing `items` is an empty list, not an error.
    site.force("/api/rozetler", {.body = "{}"});
    EXPECT_EQ(me.call("site_badges", {{"user", "abc"}}).value(), json::array());
}

// The signed-in user's own badges without `user`: the stored id when it passes the check, else
// the profile's, which must pass it too.
TEST_F(CommunityBadgeCommands, OwnBadgesFindTheirKeyFromTheSessionThenTheProfile) {
    // This test calls the job on a client of its own, so that it can set the session and the
    // stored user separately.
    auto client = zuv::testing::make_test_site_client(site.origin(), root.path() / "direct");
    ASSERT_TRUE(client);
    client->set_session(std::string(64, 'a'), 1000);
    // The badge list stays forced for the whole test. Its content does not matter here: the `user`
    // in the requested path shows which key was found.
    site.force("/api/rozetler", {.body = R"({"items":[]})"}, zuv::testing::every_answer);

    // Runs the step and returns just the requests made during it, so earlier ones do not disturb
    // the comparison.
    const auto targets_of = [&](const std::function<void()>& run) {
        const std::size_t before = site.targets().size();
        run();
        return testing_people::targets_since(site, before);
    };
    // No user stored yet: the profile names it.
    site.force("/api/profil", {.body = R"({"id":" user_1 ","name":"Ada"})"});
    // The order matters: the profile is asked first, and its id " user_1 " is trimmed before it
    // goes into the badge path.
    EXPECT_EQ(targets_of([&] {
                  const auto rows = communities::person_badges_job(*client, std::nullopt);
                  ASSERT_TRUE(rows.has_value()) << json(rows.error());
                  EXPECT_TRUE(rows->empty());
              }),
              (std::vector<std::string>{"/api/profil", "/api/rozetler?user=user_1"}));

    // A stored id that passes is used as it is.
    client->replace_user(SiteUser{.id = "stored-id",
                                  .name = "Ada",
                                  .email = "",
                                  .joined = {},
                                  .emailVerified = false,
                                  .locale = {}});
    // The result is dropped on purpose. That the profile is missing from the requests is the proof
    // that the stored id was enough.
    EXPECT_EQ(targets_of([&] { (void)communities::person_badges_job(*client, std::nullopt); }),
              std::vector<std::string>{"/api/rozetler?user=stored-id"});

    // One that does not leads to the profile, whose id must be a text that passes.
    client->replace_user(SiteUser{.id = "ab",
                                  .name = "Ada",
                                  .email = "",
                                  .joined = {},
                                  .emailVerified = false,
                                  .locale = {}});
    const SiteError bad_200 = make_bad_response_error(200);
    // A number, an id with a dot, and three replies that do hold a good key but in the wrong
    // place: under `user`, in a list, or as a bare text. Only a text `id` at the top level counts.
    for (const std::string& profile :
         std::vector<std::string>{R"({"id":5})", R"({"id":"a.b"})", R"({"user":{"id":"user_1"}})",
                                  R"(["user_1"])", R"("user_1")"}) {
        site.force("/api/profil", {.body = profile});
        // With no usable key the job stops after the profile, and no badge request follows.
        EXPECT_EQ(targets_of([&] {
                      const auto rows = communities::person_badges_job(*client, std::nullopt);
                      ASSERT_FALSE(rows.has_value()) << profile;
                      EXPECT_EQ(rows.error(), bad_200) << profile;
                  }),
                  std::vector<std::string>{"/api/profil"});
    }
    // When the profile request itself fails, its error is passed on as it is: 503 stays
    // "unavailable" and does not become a bad response.
    site.force("/api/profil", {.status = 503, .body = R"({"error":"bakim"})"});
    EXPECT_EQ(communities::person_badges_job(*client, std::nullopt).error().kind,
              SiteErrorKind::unavailable);
}

// The keys of badge rows, in order.
std::vector<std::string> badge_keys(const json& rows) {
    std::vector<std::string> keys;
    for (const json& row : rows) {
        // `at` throws on a row without a key, which fails the test and does not leave a gap in the
        // list.
        keys.push_back(row.at("key"));
    }
    return keys;
}

using Keys = std::vector<std::string>;

TEST_F(CommunityBadgeCommands, TheSitesBadgesOfACommunityAndItsMembers) {
    const std::string ada = me.sign_up("Ada");
    ASSERT_TRUE(me.call("site_community_create",
                        {{"community",
                          {{"name", "Agent Lab"}, {"slug", "agent-lab"}, {"visibility", "acik"}}}})
                    .ok);
    SitePerson bob{site, root.path(), "bob"};
    const std::string bob_id = bob.sign_up("Bob");
    ASSERT_TRUE(bob.call("site_community_membership",
                         {{"id", "agent-lab"}, {"action", {{"action", "join"}}}})
                    .ok);
    // An ASSERT in a lambda leaves only the lambda. The callers wrap it in ASSERT_NO_FATAL_FAILURE
    // so that a failed message also ends the test.
    const auto write = [](SitePerson& person, int lines) {
        for (int i = 0; i < lines; ++i) {
            ASSERT_TRUE(
                person.call("site_community_chat_send", {{"id", "agent-lab"}, {"text", "line"}})
                    .ok);
        }
    };
    ASSERT_NO_FATAL_FAILURE(write(bob, 3));
    const auto answered = [](const shell::Answer& answer) {
        EXPECT_TRUE(answer.ok) << answer.text;
        return answer.value();
    };
    // This and the next helper ask the site anew on each call, so the same call before and after a
    // clock step shows what changed.
    const auto community = [&] {
        return answered(bob.call("site_community_badges", {{"id", "agent-lab"}}));
    };
    const auto bobs = [&] {
        return answered(bob.call("site_community_my_badges", {{"id", "agent-lab"}}));
    };
    // Sessions last 30 days: Bob signs in again after each step of the site clock.
    const auto later = [&](int days) {
        site.advance_clock(std::chrono::hours(24 * days));
        ASSERT_TRUE(bob.call("site_login",
                             {{"email", "bob@example.com"}, {"password", "correct horse battery"}})
                        .ok);
    };

    // A new community of two has earned nothing yet; Bob, the only one who wrote, is its star.
    json now = community();
    // Each progress entry below is a pair of what is reached and what is needed: 2 of 100 members,
    // 3 of 20 lines.
    EXPECT_EQ(now.at("community"), json::array());
    EXPECT_EQ(now.at("progress"),
              (json{{"buyuyen-100", {2, 100}}, {"buyuyen-1000", {2, 1000}}, {"canli", {3, 20}}}));
    EXPECT_EQ(now.at("stars"), json::array({bob_id}));
    now = bobs();
    // Bob's own entry counts days of membership towards `sadik`: 0 of 90 on the day he joined.
    EXPECT_EQ(badge_keys(now.at("mine")), (Keys{"ilk10", "sohbet"}));
    EXPECT_EQ(now.at("progress"), (json{{"sadik", {0, 90}}}));

    // Named as the official community, it holds "resmi".
    const std::string id = me.call("site_community", {{"id", "agent-lab"}}).value().at("id");
    ASSERT_EQ(site.control("/__fake/official", json{{"official", {{"id", id}}}}), 200);
    EXPECT_EQ(badge_keys(community().at("community")), Keys{"resmi"});
    // Taken back at once, so that `resmi` does not show up in the community lists checked below.
    ASSERT_EQ(site.control("/__fake/official", json{{"official", nullptr}}), 200);

    // Twenty lines this week from two members are not lively; 23 from five are.
    ASSERT_NO_FATAL_FAILURE(write(me, 17));
    now = community();
    EXPECT_EQ(now.at("community"), json::array());
    EXPECT_EQ(now.at("progress").at("canli"), json({20, 20}));
    // Held by pointer, so the vector can grow without moving a person.
    std::vector<std::unique_ptr<SitePerson>> others;
    for (const std::string name : {"Cem", "Dee", "Eli"}) {
        others.push_back(std::make_unique<SitePerson>(site, root.path(), name));
        others.back()->sign_up(name);
        ASSERT_TRUE(others.back()
                        ->call("site_community_membership",
                               {{"id", "agent-lab"}, {"action", {{"action", "join"}}}})
                        .ok);
        ASSERT_NO_FATAL_FAILURE(write(*others.back(), 1));
    }
    now = community();
    EXPECT_EQ(badge_keys(now.at("community")), Keys{"canli"});
    EXPECT_EQ(now.at("progress").at("canli"), json({23, 20}));
    EXPECT_EQ(now.at("progress").at("buyuyen-100"), json({5, 100}));
    // Five members have written but only three are stars. Ada leads with 17 lines, then Bob with
    // 3; the third is one of three people with a line each, so only the number of stars is
    // checked, not who is last.
    ASSERT_EQ(now.at("stars").size(), 3U) << now;
    EXPECT_EQ(now.at("stars").at(0), ada);
    EXPECT_EQ(now.at("stars").at(1), bob_id);
    // The members list names the badges each member holds.
    const json members = me.call("site_community_members", {{"id", "agent-lab"}}).value();
    ASSERT_EQ(members.at("items").size(), 5U) << members;
    EXPECT_EQ(members.at("items").at(0).at("badges"), (json{"kurucu", "ilk10", "sohbet"}));

    // A week on the chat is quiet; after 30 days nobody is a star any more.
    ASSERT_NO_FATAL_FAILURE(later(8));
    now = community();
    EXPECT_EQ(now.at("community"), json::array());
    EXPECT_EQ(now.at("progress").at("canli"), json({0, 20}));
    EXPECT_EQ(now.at("stars").size(), 3U) << now;
    // 8 + 23 = 31 days: the stars are gone, and so is Bob's `sohbet`, while `ilk10` stays.
    ASSERT_NO_FATAL_FAILURE(later(23));
    EXPECT_EQ(community().at("stars"), json::array());
    EXPECT_EQ(badge_keys(bobs().at("mine")), Keys{"ilk10"});

    // 92 days in, Bob is loyal from his 90th day on.
    ASSERT_NO_FATAL_FAILURE(later(61));
    now = bobs();
    ASSERT_EQ(badge_keys(now.at("mine")), (Keys{"ilk10", "sadik"})) << now;
    // 31 + 61 = 92 days have passed, but the badge is dated to the day it was earned, exactly 90
    // days after the `ilk10` date, not to the day it is read. The LL matters: 7,776,000,000
    // milliseconds do not fit into 32 bits.
    EXPECT_EQ(now.at("mine").at(1).at("at").get<std::int64_t>() -
                  now.at("mine").at(0).at("at").get<std::int64_t>(),
              90LL * 24 * 3600 * 1000);
    // Progress is not capped at the goal; it goes on as 92 of 90.
    EXPECT_EQ(now.at("progress"), (json{{"sadik", {92, 90}}}));

    // A year on the community holds its anniversary; Ada's badges need no user.
    ASSERT_NO_FATAL_FAILURE(later(274));
    now = community();
    ASSERT_EQ(badge_keys(now.at("community")), Keys{"yil"}) << now;
    EXPECT_EQ(now.at("community").at(0).at("years"), 1);
    const json adas = me.call("site_badges").value();
    EXPECT_EQ(badge_keys(adas), (Keys{"kurucu", "ilk10", "sadik"}));
    EXPECT_EQ(adas.at(0).at("community"), (json{{"slug", "agent-lab"}, {"name", "Agent Lab"}}));
    // Without a `user` argument Ada's stored id went into the path, so Bob naming her by that id
    // gets the same rows.
    EXPECT_EQ(site.requests().back().target, "/api/rozetler?user=" + ada);
    EXPECT_EQ(bob.call("site_badges", {{"user", ada}}).value(), adas);

    SitePerson eve{site, root.path(), "eve"};
    eve.sign_up("Eve");
    EXPECT_EQ(eve.call("site_community_my_badges", {{"id", "agent-lab"}}).value(),
              (json{{"kind", "forbidden"}, {"code", "uye-degil"}}));
    // Eve belongs to no community: asking for her badges in one is forbidden, but her overall list
    // is simply empty.
    EXPECT_EQ(eve.call("site_badges").value(), json::array());
}

} // namespace
} // namespace zuv::site
