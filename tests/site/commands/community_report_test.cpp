// The community reports against the fake site: the bodies byte for byte, the checks that send
// nothing, and the replies that count as accepted.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;

// Runs the two report commands through the shared one-person fixture and compares what reaches the
// fake site with what the caller gets back. sent_by issues a command and gives the request targets
// it caused, leaving the reply in last, while last_body shows the body of the newest request.
// refusal gives the error of a command that is expected to fail. Forced replies stand in for the
// site's own, so the handling of status and body can be tested apart from what the site would
// decide. The site's request log grows through a test, so a check that nothing was sent has to
// come before the first accepted command.
class CommunityReports : public testing_people::OnePersonSiteTest {};

TEST_F(CommunityReports, EachKindIsSentWithItsFourKeysInOrder) {
    me.sign_up("Ada");
    const struct {
        json args;
        // The keys are expected in alphabetical order, which is how nlohmann::json stores and
        // dumps an object, and not in the order the arguments were given.
        std::string body;
    } cases[] = {
        {{{"kind", "konu"}, {"id", " 42 "}, {"reason", "spam"}},
         R"({"id":"42","kind":"konu","note":"","reason":"spam"})"},
        {{{"kind", "yorum"}, {"id", "c-7"}, {"reason", "taciz"}, {"note", nullptr}},
         R"({"id":"c-7","kind":"yorum","note":"","reason":"taciz"})"},
        {{{"kind", "sohbet"}, {"id", "99"}, {"reason", "uygunsuz"}, {"note", "   "}},
         R"({"id":"99","kind":"sohbet","note":"","reason":"uygunsuz"})"},
        {{{"kind", "topluluk"}, {"id", "agent lab!"}, {"reason", "diger"}, {"note", " a \"b\" "}},
         R"({"id":"agent lab!","kind":"topluluk","note":"a \"b\"","reason":"diger"})"},
    };
    // The first three rows leave the note out, pass null and pass blanks, and all of them send
    // "note":"". Outer blanks go (" 42 " becomes "42"), but the inner blank and the "!" of "agent
    // lab!" stay.
    for (const auto& c : cases) {
        EXPECT_EQ(sent_by("site_community_report", c.args),
                  std::vector<std::string>{"/api/reports"});
        EXPECT_EQ(last.value(), nullptr) << last.text;
        EXPECT_EQ(last_body(), c.body);
        EXPECT_EQ(site.requests().back().method, "POST");
    }
}

// Zero and negative message numbers go to the site unchanged, so the client checks the type of the
// number but not its range.
TEST_F(CommunityReports, AChatMessageIsReportedOnTheChatsPath) {
    for (const auto& [message, body] : std::vector<std::pair<std::int64_t, std::string>>{
             {12, R"({"action":"sikayet","id":12,"note":"rude","reason":"taciz"})"},
             {0, R"({"action":"sikayet","id":0,"note":"rude","reason":"taciz"})"},
             {-5, R"({"action":"sikayet","id":-5,"note":"rude","reason":"taciz"})"}}) {
        // The community id is trimmed and lowercased before it becomes part of the path: "
        // Agent-LAB " gives agent-lab. The note loses its outer blanks too.
        EXPECT_EQ(sent_by("site_community_chat_report", {{"id", " Agent-LAB "},
                                                         {"message", message},
                                                         {"reason", "taciz"},
                                                         {"note", " rude "}}),
                  std::vector<std::string>{"/api/communities/agent-lab/chat"});
        EXPECT_EQ(last_body(), body);
        // Signed out it goes without a cookie, and the site decides.
        EXPECT_FALSE(site.requests().back().header("Cookie").has_value());
        EXPECT_EQ(last.value(), (json{{"kind", "unauthenticated"}}));
    }
    // A fraction, a numeric string and null do not decode as an integer. Such decoding errors come
    // back as plain text, unlike the objects with a kind that the value checks return.
    for (const json& message : {json(2.5), json("12"), json(nullptr)}) {
        const json answer = refusal("site_community_chat_report",
                                    {{"id", "lab"}, {"message", message}, {"reason", "spam"}});
        // This has to stop the test, because get<std::string>() throws on anything but a string.
        ASSERT_TRUE(answer.is_string()) << answer;
        // rfind with position 0 tests for a prefix, so the wording after the colon may change
        // without breaking the test.
        EXPECT_EQ(answer.get<std::string>().rfind(
                      "invalid args `message` for command `site_community_chat_report`: ", 0),
                  0U);
    }
}

// Rows with two faults fix the order of the checks: "Konu" with "Spam" is refused for its kind, 65
// letters with "x" for the id, and "a.b" with "Spam" for the community. Kind and reason are
// compared as given, so " konu" and "spam " fail although ids are trimmed.
TEST_F(CommunityReports, ChecksRunInOrderAndSendNothing) {
    // Exactly at the limit; the rows that append one more "n" make 501 and are too long.
    const std::string note_500(500, 'n');
    const struct {
        std::string command;
        json args;
        json error;
    } cases[] = {
        {"site_community_report",
         {{"kind", "Konu"}, {"id", "1"}, {"reason", "Spam"}},
         invalid("kind")},
        {"site_community_report",
         {{"kind", " konu"}, {"id", "1"}, {"reason", "spam"}},
         invalid("kind")},
        {"site_community_report",
         {{"kind", "konu"}, {"id", std::string(65, 'a')}, {"reason", "x"}},
         invalid("id")},
        {"site_community_report",
         {{"kind", "konu"}, {"id", "  "}, {"reason", "spam"}},
         invalid("id")},
        {"site_community_report",
         {{"kind", "konu"}, {"id", "1"}, {"reason", "spam "}},
         invalid("reason")},
        {"site_community_report",
         {{"kind", "konu"}, {"id", "1"}, {"reason", "spam"}, {"note", note_500 + "n"}},
         invalid("note", "too-long")},
        {"site_community_chat_report",
         {{"id", "a.b"}, {"message", 1}, {"reason", "Spam"}},
         invalid("community")},
        {"site_community_chat_report",
         {{"id", "lab"}, {"message", 1}, {"reason", "spam"}, {"note", note_500 + "n"}},
         invalid("note", "too-long")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal(c.command, c.args), c.error) << c.args;
    }
    EXPECT_TRUE(site.targets().empty());
    // The largest accepted values, a 64-letter id and a 500-letter note, show that the refusals
    // above start one past the limit.
    EXPECT_EQ(sent_by("site_community_report", {{"kind", "konu"},
                                                {"id", std::string(64, 'a')},
                                                {"reason", "spam"},
                                                {"note", note_500}}),
              std::vector<std::string>{"/api/reports"});
}

TEST_F(CommunityReports, AnyJsonReplyIsAcceptedButAnEmptyOneIsNot) {
    const json args = {{"kind", "konu"}, {"id", "1"}, {"reason", "spam"}};
    // The reply only has to parse as JSON. Its shape is ignored, so null, a number and an array
    // are all accepted.
    for (const std::string body : {"{}", "null", "7", R"(["ok"])"}) {
        site.force("/api/reports", {.status = 201, .body = body});
        EXPECT_EQ(me.call("site_community_report", args).value(), nullptr) << body;
    }
    // An empty body is not JSON, so even a 200 becomes an error, and that error keeps the site's
    // own status.
    site.force("/api/reports", {.status = 200, .body = ""});
    EXPECT_EQ(refusal("site_community_report", args),
              (json{{"kind", "server"}, {"status", 200}, {"code", "bad-response"}}));
    // The code of a 422 is taken from the site's "error" text, here "kendi".
    site.force("/api/reports", {.status = 422, .body = R"({"error":"kendi"})"});
    EXPECT_EQ(refusal("site_community_report", args),
              (json{{"kind", "validation"}, {"code", "kendi"}}));
    site.force("/api/communities/lab/chat", {.status = 200, .body = ""});
    EXPECT_EQ(
        refusal("site_community_chat_report", {{"id", "lab"}, {"message", 3}, {"reason", "spam"}}),
        (json{{"kind", "server"}, {"status", 200}, {"code", "bad-response"}}));
}

} // namespace
} // namespace zuv::site
