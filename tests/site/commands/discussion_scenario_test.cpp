// The discussion commands against the fake site's own discussions: a topic opened, answered and
// voted on is what the signed-in lists, the community's pages and the public pages then show.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;

class DiscussionScenario : public testing_people::OnePersonSiteTest {
protected:
    json ok(const std::string& command, const json& args) {
        const shell::Answer answer = me.call(command, args);
        EXPECT_TRUE(answer.ok) << command << " " << args.dump() << " " << answer.text;
        return answer.ok ? answer.value() : json();
    }
};

TEST_F(DiscussionScenario, ATopicIsOpenedAnsweredVotedAndListed) {
    me.sign_up("Ada Lovelace");
    const json topic = {{"channel", "yardim"},
                        {"title", "Kurulum sorusu"},
                        {"body", "Bu beceri nasil kurulur?"},
                        {"skill", "agent-kit"}};
    const std::string id = ok("site_topic_create", {{"topic", topic}}).at("id");
    ASSERT_EQ(id.size(), 36U) << id;

    const std::string reply =
        ok("site_comment_create", {{"comment", {{"target", "konu:" + id}, {"text", "Boyle."}}}})
            .at("id");
    EXPECT_EQ(ok("site_vote", {{"kind", "topic"}, {"id", id}}),
              json({{"voted", true}, {"votes", 1}}));
    EXPECT_EQ(ok("site_vote", {{"kind", "topic"}, {"id", id}}),
              json({{"voted", false}, {"votes", 0}}));
    EXPECT_EQ(ok("site_vote", {{"kind", "comment"}, {"id", reply}}),
              json({{"voted", true}, {"votes", 1}}));

    const json mine = ok("site_my_topics", json::object());
    ASSERT_EQ(mine.size(), 1U);
    EXPECT_EQ(mine[0].at("id"), id);
    EXPECT_EQ(mine[0].at("skill"), "agent-kit");
    EXPECT_EQ(mine[0].at("replies"), 1);
    EXPECT_EQ(mine[0].at("author").at("name"), "Ada Lovelace");

    const json comments = ok("site_my_comments", json::object());
    ASSERT_EQ(comments.size(), 1U);
    EXPECT_EQ(comments[0].at("place"), json({{"kind", "topic"}, {"id", id}}));
    EXPECT_EQ(comments[0].at("votes"), 1);
    EXPECT_EQ(comments[0].at("voted"), true);

    const json page = ok("read_community", {{"query", {{"page", 1}, {"channel", "yardim"}}}});
    ASSERT_EQ(page.at("items").size(), 1U);
    EXPECT_EQ(page.at("items")[0].at("title"), "Kurulum sorusu");
    EXPECT_EQ(page.at("more"), false);
    EXPECT_EQ(ok("read_community", {{"query", {{"page", 1}, {"channel", "genel"}}}}).at("items"),
              json::array());
    const json thread = ok("read_community_comments", {{"topic", id}});
    ASSERT_EQ(thread.at("comments").size(), 1U);
    EXPECT_EQ(thread.at("comments")[0].at("text"), "Boyle.");

    // Solved by the reply, then deleted: the lists follow.
    EXPECT_EQ(ok("site_topic_update",
                 {{"id", id}, {"action", {{"action", "solve"}, {"comment", reply}}}}),
              nullptr);
    EXPECT_EQ(ok("site_my_topics", json::object())[0].at("solved"), reply);
    ok("site_topic_update", {{"id", id}, {"action", {{"action", "delete"}}}});
    EXPECT_EQ(ok("site_my_topics", json::object()), json::array());
}

TEST_F(DiscussionScenario, ACommunityKeepsItsOwnTopics) {
    me.sign_up("Ada Lovelace");
    ok("site_community_create",
       {{"community", {{"name", "Ajan Lab"}, {"slug", "ajan-lab"}, {"visibility", "acik"}}}});
    std::vector<std::string> ids;
    for (int i = 0; i < 21; ++i) {
        ids.push_back(
            ok("site_community_topic_create", {{"id", "Ajan-Lab"},
                                               {"title", "Konu numara " + std::to_string(i)},
                                               {"body", "Topluluk icinde bir konu."}})
                .at("id"));
    }
    const json first = ok("site_community_topics", {{"id", "ajan-lab"}});
    EXPECT_EQ(first.at("items").size(), 20U);
    EXPECT_EQ(first.at("more"), true);
    EXPECT_EQ(first.at("items")[0].at("id"), ids.back()); // the newest first
    EXPECT_EQ(first.at("items")[0].at("community"), "ajan-lab");
    EXPECT_EQ(first.at("items")[0].at("mine"), true);
    const json second = ok("site_community_topics", {{"id", "ajan-lab"}, {"page", 2}});
    EXPECT_EQ(second.at("items").size(), 1U);
    EXPECT_EQ(second.at("more"), false);
    EXPECT_EQ(
        ok("site_community_topics", {{"id", "ajan-lab"}, {"q", "numara 7"}}).at("items").size(),
        1U);

    const json one = ok("site_community_topic", {{"id", ids[0]}});
    EXPECT_EQ(one.at("title"), "Konu numara 0");
    EXPECT_EQ(one.at("channel"), "genel");
    ok("site_comment_create", {{"comment", {{"target", "konu:" + ids[0]}, {"text", "Ilk cevap"}}}});
    const json replies = ok("site_community_replies", {{"topic", ids[0]}});
    ASSERT_EQ(replies.size(), 1U);
    EXPECT_EQ(replies[0].at("text"), "Ilk cevap");
    EXPECT_EQ(replies[0].at("name"), "Ada Lovelace");

    // Community topics stay out of the site-wide list; an unknown topic is no topic.
    EXPECT_EQ(ok("read_community", {{"query", {{"page", 1}}}}).at("items"), json::array());
    EXPECT_EQ(refusal("site_community_topic", {{"id", "yok"}}),
              json({{"kind", "server"}, {"status", 200}, {"code", "bad-response"}}));
}

TEST_F(DiscussionScenario, SignedOutWritesAreTheSitesRefusal) {
    EXPECT_EQ(
        refusal(
            "site_topic_create",
            {{"topic", {{"channel", "genel"}, {"title", "Bir konu"}, {"body", "Bir konu metni."}}}})
            .at("kind"),
        "unauthenticated");
    EXPECT_EQ(refusal("site_vote", {{"kind", "comment"}, {"id", "c1"}}).at("kind"),
              "unauthenticated");
    EXPECT_EQ(site.requests().back().target, "/api/comments/c1/vote");
}

} // namespace
} // namespace zuv::site
