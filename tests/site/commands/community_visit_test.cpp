// site_community_visit against the fake site: the path and body it sends, with or without a
// session, and the replies that count as accepted.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;

// Checks how a visit is reduced to a small request and how little of the site's reply matters
// afterwards. One person founds the community and a second, who has no session, sends the visit,
// so the request log shows both the cleaned body and the missing cookie. The second test holds the
// arguments that must be stopped before a request is made.
class CommunityVisits : public testing_people::OnePersonSiteTest {};

TEST_F(CommunityVisits, AVisitIsSentSignedOutAndAnySuccessAnswersNull) {
    me.sign_up("Ada");
    ASSERT_TRUE(me.call("site_community_create",
                        {{"community",
                          {{"name", "Agent Lab"}, {"slug", "agent-lab"}, {"visibility", "acik"}}}})
                    .ok);
    testing_people::SitePerson visitor{site, root.path(), "visitor"};
    const json visit = {{"source", "kesfet"},
                        {"tabs", {"sohbet", "konular", "sohbet"}},
                        {"clicks", {{"uye", 0}, {"konu", 25}}}};
    // Signing up and creating the community have already filled the log; counting from here leaves
    // those requests out.
    const std::size_t before = site.targets().size();
    EXPECT_EQ(
        visitor.call("site_community_visit", {{"id", " Agent-Lab "}, {"visit", visit}}).value(),
        nullptr);
    const auto sent = testing_people::targets_since(site, before);
    EXPECT_EQ(sent, std::vector<std::string>{"/api/communities/agent-lab/iz"});
    const auto request = site.requests().back();
    EXPECT_EQ(request.method, "POST");
    // "source" is sent as "s", the second "sohbet" is dropped while the first keeps its place, the
    // zero count for "uye" disappears, and 25 is cut to 20.
    EXPECT_EQ(request.body, R"({"clicks":{"konu":20},"s":"kesfet","tabs":["sohbet","konular"]})");
    EXPECT_FALSE(request.header("Cookie").has_value());
    EXPECT_EQ(request.header("Content-Type"), "application/json");

    // Unlike the report commands, this one does not need a JSON reply: an empty body or plain text
    // with a success status still answers null.
    for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
             {200, ""}, {200, "not json"}, {202, "{}"}, {204, ""}}) {
        site.force("/api/communities/agent-lab/iz", {.status = status, .body = body});
        // An empty array is accepted as a visit with no values.
        EXPECT_EQ(me.call("site_community_visit", {{"id", "agent-lab"}, {"visit", json::array()}})
                      .value(),
                  nullptr)
            << status << " " << body;
    }
    // Errors still come through: ignoring the body applies to success replies.
    EXPECT_EQ(
        me.call("site_community_visit", {{"id", "nowhere"}, {"visit", json::object()}}).value(),
        (json{{"kind", "notFound"}, {"code", "yok"}}));
}

TEST_F(CommunityVisits, BadArgumentsSendNothing) {
    EXPECT_EQ(refusal("site_community_visit", {{"id", "a b"}, {"visit", json::object()}}),
              invalid("community"));
    const struct {
        json args;
        std::string key;
    } refused[] = {
        {{{"visit", json::object()}}, "id"},
        {{{"id", 5}, {"visit", {{"clicks", {{"konu", 2.5}}}}}}, "id"},
        {{{"id", "lab"}}, "visit"},
        {{{"id", "lab"}, {"visit", {{"clicks", {{"konu", 2.5}}}}}}, "visit"},
        {{{"id", "lab"}, {"visit", "kesfet"}}, "visit"},
        {{{"id", "lab"}, {"visit", {nullptr, json::array(), json::object(), 1}}}, "visit"},
    };
    // The second row is wrong in both arguments and names "id", so the id is decoded first. A
    // well-typed but invalid id such as "a b" gives an object error instead of this text.
    for (const auto& c : refused) {
        const json answer = refusal("site_community_visit", c.args);
        ASSERT_TRUE(answer.is_string()) << answer;
        EXPECT_EQ(answer.get<std::string>().rfind(
                      "invalid args `" + c.key + "` for command `site_community_visit`: ", 0),
                  0U)
            << answer;
    }
    EXPECT_TRUE(site.targets().empty());
}

} // namespace
} // namespace zuv::site
