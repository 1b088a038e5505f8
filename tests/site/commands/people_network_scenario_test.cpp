// Two people of one fake site find each other by the directory and the search, connect, read
// each other's profiles, block, mute, lift and report, each through their own program's
// dispatcher.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;
using testing_people::SitePerson;

class PeopleNetworkScenario : public ::testing::Test {
protected:
    PeopleNetworkScenario() {
        a_id = a.sign_up("Ada Lovelace");
        b_id = b.sign_up("Bob Babbage");
    }

    static json state_is(const char* state) { return {{"state", state}}; }
    static json kind_is(const json& kind) { return {{"kind", kind}}; }

    static json ok(const shell::Answer& answer) {
        EXPECT_TRUE(answer.ok) << answer.text;
        return answer.value();
    }

    // The keys of the cards A sees in the directory and in the search for "bab".
    std::pair<std::vector<std::string>, std::vector<std::string>> seen_by_a() {
        const json directory = ok(a.call("site_people_directory", {{"view", "all"}}));
        const json search = ok(a.call("site_people_search", {{"q", "  BAB "}}));
        return {keys_of(directory.at("items")), keys_of(search.at("items"))};
    }

    static std::vector<std::string> keys_of(const json& cards) {
        std::vector<std::string> keys;
        for (const json& card : cards) {
            keys.push_back(card.at("key").get<std::string>());
        }
        return keys;
    }

    json state_for(SitePerson& who, const std::string& other) {
        return ok(who.call("site_people_connection_states", {{"users", {other}}}));
    }

    zuv::testing::TempDir root;
    zuv::testing::TempDir config;
    zuv::testing::ScopedEnv config_home{"XDG_CONFIG_HOME", config.path().string()};
    zuv::testing::FakeSite site;
    SitePerson a{site, root.path(), "a"};
    SitePerson b{site, root.path(), "b"};
    std::string a_id;
    std::string b_id;
};

TEST_F(PeopleNetworkScenario, FindConnectBlockMuteLiftAndReport) {
    // A finds B both ways; B's card opens B's profile by its id.
    const auto [directory, search] = seen_by_a();
    EXPECT_EQ(directory, std::vector<std::string>{b_id});
    EXPECT_EQ(search, std::vector<std::string>{b_id});

    // A asks; B sees the request coming in and accepts it.
    EXPECT_EQ(ok(a.call("site_people_connect", {{"user", b_id}, {"action", "request"}})),
              state_is("out"));
    EXPECT_EQ(state_for(b, a_id), (json{{"states", {{a_id, "in"}}}, {"me", b_id}}));
    const json incoming = ok(b.call("site_people_connections", {{"list", "in"}}));
    ASSERT_EQ(incoming.at("items").size(), 1u);
    EXPECT_EQ(incoming.at("items").at(0).at("id"), a_id);
    EXPECT_EQ(incoming.at("items").at(0).at("name"), "Ada Lovelace");
    EXPECT_TRUE(incoming.at("items").at(0).at("at").is_number_integer());
    EXPECT_EQ(ok(a.call("site_people_connections", {{"list", "out"}})).at("items").size(), 1u);
    EXPECT_EQ(ok(b.call("site_people_connect", {{"user", a_id}, {"action", "accept"}})),
              state_is("on"));
    EXPECT_EQ(state_for(a, b_id).at("states").at(b_id), "on");
    const json connected = ok(a.call("site_people_connections", {{"list", "on"}}));
    ASSERT_EQ(connected.at("items").size(), 1u);
    EXPECT_EQ(connected.at("items").at(0).at("id"), b_id);
    EXPECT_TRUE(ok(b.call("site_people_connections", {{"list", "in"}})).at("items").empty());
    // B's profile shows A the connection.
    const json profile = ok(a.call("site_people_profile", {{"key", b_id}}));
    EXPECT_EQ(profile.at("rel").at("state"), "on");
    EXPECT_TRUE(profile.at("rel").at("mine").is_null());
    EXPECT_EQ(profile.at("connections"), 1);

    // B blocks A: the connection ends, and neither finds the other any more; A's steps
    // towards B find nobody, as the site answers them.
    EXPECT_EQ(ok(b.call("site_people_block", {{"user", a_id}, {"kind", "engel"}})),
              kind_is("engel"));
    EXPECT_EQ(seen_by_a(), (std::pair<std::vector<std::string>, std::vector<std::string>>{}));
    EXPECT_TRUE(ok(b.call("site_people_directory", {{"view", "all"}})).at("items").empty());
    const shell::Answer refused =
        a.call("site_people_connect", {{"user", b_id}, {"action", "request"}});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.value(), json::parse(R"({"kind":"notFound","code":"yok"})"));
    EXPECT_EQ(state_for(a, b_id).at("states").at(b_id), "none");
    // B's profile is not there for A; A's is for B, with B's block in it and no message open.
    const shell::Answer hidden = a.call("site_people_profile", {{"key", b_id}});
    EXPECT_FALSE(hidden.ok);
    EXPECT_EQ(hidden.value(), json::parse(R"({"kind":"notFound","code":"yok"})"));
    const json blocked_profile = ok(b.call("site_people_profile", {{"key", a_id}}));
    EXPECT_EQ(blocked_profile.at("rel").at("state"), "none");
    EXPECT_EQ(blocked_profile.at("rel").at("mine"), "engel");
    EXPECT_EQ(blocked_profile.at("can").at("message"), false);
    EXPECT_EQ(blocked_profile.at("connections"), 0);
    const json blocked = ok(b.call("site_people_blocks"));
    ASSERT_EQ(blocked.at("items").size(), 1u);
    EXPECT_EQ(blocked.at("items").at(0).at("id"), a_id);
    EXPECT_EQ(blocked.at("items").at(0).at("kind"), "engel");
    EXPECT_TRUE(blocked.at("next").is_null());

    // A mute in place of the block leaves B findable; a lift clears the list.
    EXPECT_EQ(ok(b.call("site_people_block", {{"user", a_id}, {"kind", "sessiz"}})),
              kind_is("sessiz"));
    EXPECT_EQ(ok(b.call("site_people_blocks")).at("items").at(0).at("kind"), "sessiz");
    EXPECT_EQ(seen_by_a().first, std::vector<std::string>{b_id});
    EXPECT_EQ(ok(b.call("site_people_block", {{"user", a_id}})), kind_is(nullptr));
    EXPECT_TRUE(ok(b.call("site_people_blocks")).at("items").empty());

    // A reports B; the site keeps it and the command answers null.
    const shell::Answer reported =
        a.call("site_people_report", {{"user", b_id}, {"reason", "spam"}, {"note", " ads "}});
    ASSERT_TRUE(reported.ok) << reported.text;
    EXPECT_EQ(reported.text, "null");
    const auto sent = site.requests();
    EXPECT_EQ(sent.back().target, "/api/reports");
    EXPECT_EQ(sent.back().body,
              R"({"id":")" + b_id + R"(","kind":"kisi","note":"ads","reason":"spam"})");
}

TEST_F(PeopleNetworkScenario, AStepOutOfTurnKeepsTheStateAndRequestsStopAtFiftyWaiting) {
    EXPECT_EQ(ok(a.call("site_people_connect", {{"user", b_id}, {"action", "accept"}})),
              state_is("none"));
    EXPECT_EQ(ok(a.call("site_people_connect", {{"user", b_id}, {"action", "request"}})),
              state_is("out"));
    EXPECT_EQ(ok(b.call("site_people_connect", {{"user", a_id}, {"action", "decline"}})),
              state_is("none"));
    EXPECT_EQ(ok(a.call("site_people_connect", {{"user", b_id}, {"action", "request"}})),
              state_is("out"));
    EXPECT_EQ(ok(a.call("site_people_connect", {{"user", b_id}, {"action", "cancel"}})),
              state_is("none"));

    std::vector<std::string> others;
    for (int i = 0; i < 51; ++i) {
        SitePerson other(site, root.path(), "o" + std::to_string(i));
        others.push_back(other.sign_up("Other " + std::to_string(i)));
    }
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(ok(a.call("site_people_connect", {{"user", others[i]}, {"action", "request"}})),
                  state_is("out"));
    }
    const shell::Answer limited =
        a.call("site_people_connect", {{"user", others[50]}, {"action", "request"}});
    EXPECT_FALSE(limited.ok);
    EXPECT_EQ(limited.value().at("kind"), "rateLimited");

    // The waiting list pages 20 at a time, newest first, by its numeric cursor.
    const json first = ok(a.call("site_people_connections", {{"list", "out"}}));
    ASSERT_EQ(first.at("items").size(), 20u);
    EXPECT_EQ(first.at("items").at(0).at("id"), others[49]);
    ASSERT_TRUE(first.at("next").is_string());
    const json second =
        ok(a.call("site_people_connections", {{"list", "out"}, {"before", first.at("next")}}));
    ASSERT_EQ(second.at("items").size(), 20u);
    EXPECT_EQ(second.at("items").at(0).at("id"), others[29]);
}

} // namespace
} // namespace zuv::site
