// Two accounts of one fake site go through the communities as people would: one founds a
// community that admits members on approval, the other asks to join, is let in, mutes it and
// leaves; a secret community is there only for the invited; both read the official community.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;
using testing_people::SitePerson;

// Plays two people against one fake site and follows how an action by one changes what the other
// can see. Each person has an own session, while the communities live in the shared site, so the
// steps of a test build on each other and cannot be reordered. What the commands under test are
// not used for, such as accepting a request, inviting someone or naming the official community, is
// done through the site's /__fake/ controls. The static helpers unwrap successful answers and
// reduce lists to ids or slugs that compare easily.
class CommunityScenario : public ::testing::Test {
protected:
    // A failed answer is recorded with EXPECT, since ASSERT cannot be used in a function that
    // returns a value. The test goes on with the error as its value, so a later at() may throw.
    static json ok(const shell::Answer& answer) {
        EXPECT_TRUE(answer.ok) << answer.text;
        return answer.value();
    }

    // Ids keep the order of the reply, and the tests compare that order too.
    static std::vector<std::string> member_ids(SitePerson& viewer, const std::string& community) {
        std::vector<std::string> ids;
        const json page = ok(viewer.call("site_community_members", {{"id", community}}));
        for (const json& row : page.at("items")) {
            ids.push_back(row.at("id").get<std::string>());
        }
        return ids;
    }

    static std::vector<std::string> my_list(SitePerson& viewer, const std::string& list) {
        std::vector<std::string> slugs;
        const json got = ok(viewer.call("site_communities_mine", {{"list", list}}));
        for (const json& card : got.at("items")) {
            slugs.push_back(card.at("slug").get<std::string>());
        }
        return slugs;
    }

    // The role is null for a plain member and for someone still waiting. A null state cannot be
    // expressed here because the parameter is a string.
    static json membership(const std::string& state, bool muted = false) {
        return {{"state", state}, {"role", nullptr}, {"muted", muted}};
    }

    static json act(SitePerson& who, const std::string& community, const json& action) {
        return ok(who.call("site_community_membership", {{"id", community}, {"action", action}}));
    }

    zuv::testing::TempDir root;
    zuv::testing::TempDir config;
    // Members are built in the order they are declared: config must exist before its path is read
    // here, and the variable must be set before the two people are created.
    zuv::testing::ScopedEnv config_home{"XDG_CONFIG_HOME", config.path().string()};
    zuv::testing::FakeSite site;
    SitePerson ada{site, root.path(), "ada"};
    SitePerson bob{site, root.path(), "bob"};
};

TEST_F(CommunityScenario, AJoinRequestIsAcceptedThenTheMemberMutesAndLeaves) {
    const std::string ada_id = ada.sign_up("Ada");
    const std::string bob_id = bob.sign_up("Bob");
    const json made = ok(ada.call(
        "site_community_create",
        {{"community", {{"name", "Agent Lab"}, {"slug", "agent-lab"}, {"visibility", "onayli"}}}}));
    EXPECT_EQ(made.at("slug"), "agent-lab");

    const json seen = ok(bob.call("site_community", {{"id", "agent-lab"}}));
    EXPECT_EQ(seen.at("me"), nullptr);
    // "onayli" means bob may ask but not enter directly, so request and join have opposite values.
    EXPECT_EQ(seen.at("can").at("request"), true);
    EXPECT_EQ(seen.at("can").at("join"), false);
    const json card = ok(bob.call("site_communities", {{"q", "agent"}})).at("items").at(0);
    EXPECT_EQ(card.at("visibility"), "onayli");
    EXPECT_EQ(card.at("members"), 1);

    // The same "join" action gives "istek" here, but "uye" for the invited person in the next
    // test.
    EXPECT_EQ(act(bob, "agent-lab", {{"action", "join"}}), membership("istek"));
    EXPECT_EQ(my_list(bob, "istek"), std::vector<std::string>{"agent-lab"});
    // A pending request does not count as membership: ada still sees herself alone.
    EXPECT_EQ(member_ids(ada, "agent-lab"), std::vector<std::string>{ada_id});

    // The next steps all depend on bob being let in, so a failed control call ends the test.
    ASSERT_EQ(site.control("/__fake/community-accept",
                           json{{"community", "agent-lab"}, {"email", "bob@example.com"}}),
              200);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(member_ids(ada, "agent-lab"), (std::vector<std::string>{ada_id, bob_id}));
    EXPECT_EQ(my_list(bob, "uye"), std::vector<std::string>{"agent-lab"});
    EXPECT_TRUE(my_list(bob, "istek").empty());

    EXPECT_EQ(act(bob, "agent-lab", {{"action", "mute"}, {"on", true}}), membership("uye", true));
    // Reading the community again shows that the site stored the mute and that it was not merely
    // echoed.
    EXPECT_EQ(ok(bob.call("site_community", {{"id", "agent-lab"}})).at("me"),
              membership("uye", true));
    // Leaving clears the mute as well as the state.
    EXPECT_EQ(act(bob, "agent-lab", {{"action", "leave"}}),
              (json{{"state", nullptr}, {"role", nullptr}, {"muted", false}}));
    EXPECT_EQ(member_ids(ada, "agent-lab"), std::vector<std::string>{ada_id});
    EXPECT_TRUE(my_list(bob, "uye").empty());

    // The founder cannot leave.
    const shell::Answer founder_leaves = ada.call(
        "site_community_membership", {{"id", "agent-lab"}, {"action", {{"action", "leave"}}}});
    EXPECT_EQ(founder_leaves.value(), (json{{"kind", "forbidden"}, {"code", "sahip"}}));
}

TEST_F(CommunityScenario, ASecretCommunityIsThereOnlyForTheInvited) {
    ada.sign_up("Ada");
    bob.sign_up("Bob");
    // The community is given as an array, whose values are matched by position instead of by key.
    ok(ada.call("site_community_create",
                {{"community", {"Quiet Room", "quiet", nullptr, "kod", "gizli"}}}));
    // The answer is notFound and not forbidden, so it does not give away that the community
    // exists.
    EXPECT_EQ(bob.call("site_community", {{"id", "quiet"}}).value(),
              (json{{"kind", "notFound"}, {"code", "yok"}}));
    EXPECT_TRUE(ok(bob.call("site_communities", json::object())).at("items").empty());

    ASSERT_EQ(site.control("/__fake/community-invite",
                           json{{"community", "quiet"}, {"email", "bob@example.com"}}),
              200);
    EXPECT_EQ(my_list(bob, "davet"), std::vector<std::string>{"quiet"});
    // The invitation opens the direct join, and the capital in "Quiet" shows that the id is
    // lowercased here too.
    EXPECT_EQ(ok(bob.call("site_community", {{"id", "Quiet"}})).at("can").at("join"), true);
    EXPECT_EQ(act(bob, "quiet", {{"action", "join"}}), membership("uye"));
    EXPECT_EQ(my_list(bob, "uye"), std::vector<std::string>{"quiet"});
    // Still unlisted in the directory, for members too.
    EXPECT_TRUE(ok(bob.call("site_communities", {{"category", "kod"}})).at("items").empty());
}

TEST_F(CommunityScenario, BothReadTheOfficialCommunityTheSiteNames) {
    ada.sign_up("Ada");
    EXPECT_EQ(ok(ada.call("site_community_official")), nullptr);
    // The seven values are matched by position with the keys of the record expected below.
    ASSERT_EQ(
        site.control("/__fake/official",
                     json{{"official", {"c1", "resmi", "ZUV", "The team", nullptr, nullptr, 3}}}),
        200);
    const json official = {{"id", "c1"},          {"slug", "resmi"},   {"name", "ZUV"},
                           {"about", "The team"}, {"avatar", nullptr}, {"cover", nullptr},
                           {"members", 3}};
    EXPECT_EQ(ok(ada.call("site_community_official")), official);
    // bob has not signed up in this test, so the official community can be read without an
    // account.
    EXPECT_EQ(ok(bob.call("site_community_official")), official);
    EXPECT_EQ(ok(ada.call("site_me")).at("official"), official);
    ASSERT_EQ(site.control("/__fake/official", json{{"official", nullptr}}), 200);
    // The removal shows on the next read, so the earlier record is not served again.
    EXPECT_EQ(ok(bob.call("site_community_official")), nullptr);
}

} // namespace
} // namespace zuv::site
