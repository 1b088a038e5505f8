// The public discussion pages through the dispatcher against the fake site: the queries, the
// topic forms, the bounded reads, the strict records and that no session goes along.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;
using testing_people::targets_since;
using zuv::testing::ForcedAnswer;

// Compact and in the reader's own member order, because a test below compares the command's output
// with this text byte for byte.
constexpr std::string_view empty_page = R"({"items":[],"more":false})";
constexpr std::string_view no_comments = R"({"comments":[]})";

// Adds two helpers to the one-person fixture: one for calls that must fail before any request
// leaves, one for calls that must send exactly one. Both work from the fake site's record of
// request targets.
class PublicDiscussions : public testing_people::OnePersonSiteTest {
protected:
    // The error text of a call that must fail, and that it sent nothing.
    std::string refused_silently(const std::string& command, const json& args) {
        // Counting the targets first limits the check to what this call sends, whatever earlier
        // calls in the same test left behind.
        const std::size_t before = site.targets().size();
        const shell::Answer answer = me.call(command, args);
        EXPECT_FALSE(answer.ok) << args.dump();
        EXPECT_EQ(targets_since(site, before), std::vector<std::string>{}) << args.dump();
        // A string error is returned without its JSON quotes so it compares with plain text; any
        // other shape comes back as the raw answer.
        return answer.value().is_string() ? answer.value().get<std::string>() : answer.text;
    }

    // The forced answer is set again before each call. Unless exactly one request was sent the
    // result is empty, which matches no expected target, so a missing or repeated request fails
    // the caller's comparison.
    std::string page_target(const json& query) {
        site.force("/api/konular", ForcedAnswer{.body = std::string(empty_page)});
        const std::vector<std::string> sent = sent_by("read_community", {{"query", query}});
        EXPECT_TRUE(last.ok) << query.dump() << " " << last.text;
        return sent.size() == 1 ? sent[0] : "";
    }
};

TEST_F(PublicDiscussions, PageQueriesAreFormEncodedInTheirOrder) {
    const std::string letters(200, 'a');
    // A query may be an object or an array in the order search, channel, page. In the array row
    // the search is trimmed, its inner spaces become "+", "*-._" stay as they are, "~" becomes %7E
    // and the two UTF-8 bytes of U+00E7 become %C3%A7. A channel that differs in case or has a
    // leading space is dropped without an error, and so are a blank search and an unknown member.
    // Searches are cut to 180 characters after trimming: three spaces and 180 letters keep all
    // 180.
    const struct {
        json query;
        std::string target;
    } sent[] = {
        {{{"page", 1}}, "/api/konular?sayfa=1&sira=gundem"},
        {{{"page", 2}, {"channel", "yardim"}, {"search", "mcp server"}},
         "/api/konular?sayfa=2&sira=gundem&kanal=yardim&q=mcp+server"},
        {json::array({"  mcp *-._~ \u00E7 ", "benchmark", 100000}),
         "/api/konular?sayfa=100000&sira=gundem&kanal=benchmark&q=mcp+*-._%7E+%C3%A7"},
        {{{"page", 3}, {"channel", "Yardim"}}, "/api/konular?sayfa=3&sira=gundem"},
        {{{"page", 3}, {"channel", " yardim"}}, "/api/konular?sayfa=3&sira=gundem"},
        {{{"page", 3}, {"search", " \t\n "}}, "/api/konular?sayfa=3&sira=gundem"},
        {{{"page", 3}, {"search", letters}},
         "/api/konular?sayfa=3&sira=gundem&q=" + std::string(180, 'a')},
        {{{"page", 3}, {"search", "   " + std::string(180, 'b')}},
         "/api/konular?sayfa=3&sira=gundem&q=" + std::string(180, 'b')},
        {{{"page", 3}, {"other", {1, 2}}}, "/api/konular?sayfa=3&sira=gundem"},
    };
    for (const auto& c : sent) {
        EXPECT_EQ(page_target(c.query), c.target) << c.query.dump();
    }
    // The last query's answer must come back unchanged, down to the member order.
    EXPECT_EQ(last.text, empty_page);

    // A page that is absent, zero or above the maximum gets the page message. 100001 is refused
    // here, while 100000 is accepted in the table above.
    for (const json& query :
         {json::object(), json{{"page", 0}}, json{{"page", 100001}}, json::array({"", ""})}) {
        EXPECT_EQ(refused_silently("read_community", {{"query", query}}), "Invalid community page.")
            << query.dump();
    }
    // Values of the wrong type or shape, including 1.0 and a fourth array element, must fail with
    // some other text. The null search has no page either, yet does not get the page message, so
    // the arguments are read before the page range is checked.
    for (const json& query :
         {json{{"page", -1}}, json{{"page", 1.0}}, json{{"page", "1"}}, json{{"search", nullptr}},
          json{{"channel", 5}, {"page", 1}}, json::array({"", "", 1, 4}), json("x")}) {
        EXPECT_NE(refused_silently("read_community", {{"query", query}}), "Invalid community page.")
            << query.dump();
    }
}

TEST_F(PublicDiscussions, TopicFormsNormaliseToLowerCaseHyphenated) {
    const std::string uuid = "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9";
    const std::string expected = "/api/comments?skill=konu%3A" + uuid;
    const std::string upper = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";
    // Hyphenated, bare, braced and URN spellings, in either letter case, must all reach the site
    // as one target. The colon after "konu" is sent as %3A.
    for (const std::string& topic :
         {uuid, upper, std::string("0a1b2c3d4e5f60718293a4b5c6d7e8f9"), "{" + upper + "}",
          "urn:uuid:" + uuid, "URN:UUID:" + upper, "uRn:UuId:" + uuid}) {
        site.force("/api/comments", ForcedAnswer{.body = std::string(no_comments)});
        EXPECT_EQ(sent_by("read_community_comments", {{"topic", topic}}),
                  std::vector<std::string>{expected})
            << topic;
        EXPECT_TRUE(last.ok) << topic << " " << last.text;
    }
    // An absent or null topic is no error: the request goes out without a query string.
    for (const json& args : {json::object(), json{{"topic", nullptr}}}) {
        site.force("/api/comments", ForcedAnswer{.body = std::string(no_comments)});
        EXPECT_EQ(sent_by("read_community_comments", args),
                  std::vector<std::string>{"/api/comments"});
        EXPECT_EQ(last.text, no_comments);
    }
    // Spaces are not trimmed, a brace needs its partner, and the URN prefix takes only the
    // hyphenated form. The misplaced hyphen keeps the length at 36, so a length check alone would
    // not catch it.
    for (const std::string& topic :
         {std::string(""), uuid.substr(1), " " + uuid, uuid + " ", "{" + uuid,
          std::string("urn:uuid:0a1b2c3d4e5f60718293a4b5c6d7e8f9"),
          std::string("0a1b2c3d-4e5f-6071-8293a-4b5c6d7e8f9"),
          std::string("0g1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9"), "urn:uuid:{" + uuid + "}"}) {
        EXPECT_EQ(refused_silently("read_community_comments", {{"topic", topic}}),
                  "Invalid topic identifier.")
            << topic;
    }
    // A number fails as a wrong argument type, so it must not get the text kept for malformed
    // identifiers.
    EXPECT_NE(refused_silently("read_community_comments", {{"topic", 5}}),
              "Invalid topic identifier.");
}

TEST_F(PublicDiscussions, PublicRecordsAreStrictAndNameTheirFaults) {
    // Left without its closing brace so that each use can append members before closing the
    // object. The votes value is 2^32 - 1, the largest 32-bit unsigned number.
    const std::string topic =
        R"({"id":"t","title":"T","body":"B","channel":"genel","at":"2026","replies":1,)"
        R"("votes":4294967295,"locked":false)";
    // Three records differ only in author: absent, null and an empty object. The extra members "x"
    // and "z" must be skipped, even with nested content.
    site.force("/api/konular",
               ForcedAnswer{.body = R"({"x":{"y":[1]},"items":[)" + topic + R"(,"z":null},)" +
                                    topic + R"(,"author":null},)" + topic +
                                    R"(,"author":{}}],"more":true})"});
    const shell::Answer page = me.call("read_community", {{"query", {{"page", 1}}}});
    ASSERT_TRUE(page.ok) << page.text;
    // Output has a fixed member order, with author between channel and at, and shows null whether
    // the author was absent or null.
    const std::string written =
        R"({"id":"t","title":"T","body":"B","channel":"genel","author":null,"at":"2026",)"
        R"("replies":1,"votes":4294967295,"locked":false})";
    const std::string empty_author = R"({"id":null,"name":null,"staff":false})";
    std::string with_author = written;
    // The author's value is the only "null" in the text, so replacing the first match gives the
    // third record, whose empty author is filled with defaults.
    with_author.replace(with_author.find("null"), 4, empty_author);
    EXPECT_EQ(page.text,
              R"({"items":[)" + written + "," + written + "," + with_author + R"(],"more":true})");

    const struct {
        std::string body;
        std::string names; // a part of the reader's message
    } faults[] = {
        {R"({"items":[{"id":"t","title":"T","body":"B","channel":"genel","at":"a",)"
         R"("replies":1,"votes":1}],"more":false})",
         "missing field `locked` at line 1 column"},
        {R"({"items":[],"more":false,"more":true})", "duplicate field `more`"},
        {R"({"items":[)" + topic + R"(,"replies":-1}],"more":false})", "line 1"},
        {R"({"items":[)" + topic + R"(,"votes":4294967296}],"more":false})", "line 1"},
        {R"({"items":[)" + topic + R"(,"locked":null}],"more":false})", "line 1"},
        {R"({"items":[)" + topic + R"(,"replies":1.0}],"more":false})", "line 1"},
        {"{\n\"items\":[]}", "missing field `more` at line 2"},
        {R"({"items":[],"more":false} x)", "line 1"},
    };
    // The assertion on failure comes first because the error is then read as a string, which would
    // throw for another type.
    for (const auto& c : faults) {
        site.force("/api/konular", ForcedAnswer{.body = c.body});
        const shell::Answer answer = me.call("read_community", {{"query", {{"page", 1}}}});
        ASSERT_FALSE(answer.ok) << c.body;
        EXPECT_NE(answer.value().get<std::string>().find(c.names), std::string::npos)
            << c.body << " " << answer.text;
    }

    // Absent skill and name are written as null and an absent staff as false, while the unknown
    // "q" is dropped.
    site.force("/api/comments",
               ForcedAnswer{.body = R"({"comments":[{"id":"c","text":"t","kind":"Soru",)"
                                    R"("at":"a","votes":0,"q":[]}]})"});
    const shell::Answer comments = me.call("read_community_comments", json::object());
    EXPECT_EQ(comments.text, R"({"comments":[{"id":"c","skill":null,"name":null,"text":"t",)"
                             R"("kind":"Soru","at":"a","votes":0,"staff":false}]})");
    // Leaving staff out is allowed, but an explicit null is not a boolean and fails the whole
    // answer.
    site.force("/api/comments",
               ForcedAnswer{.body = R"({"comments":[{"id":"c","text":"t","kind":"Soru",)"
                                    R"("at":"a","votes":0,"staff":null}]})"});
    EXPECT_FALSE(me.call("read_community_comments", json::object()).ok);
}

TEST_F(PublicDiscussions, BodiesAreBoundedAndFailuresArePlainTexts) {
    constexpr std::size_t limit = 2 * 1024 * 1024;
    // Trailing spaces are valid JSON whitespace, so the padded body still parses and size is the
    // only thing that varies.
    auto padded = [](std::size_t size) {
        std::string body(empty_page);
        body.resize(size, ' ');
        return body;
    };
    // Exactly 2097152 bytes is still accepted; the next two cases are one byte longer.
    site.force("/api/konular", ForcedAnswer{.body = padded(limit)});
    EXPECT_TRUE(me.call("read_community", {{"query", {{"page", 1}}}}).ok);
    // With no declared length the excess shows only while the body is being read, and that gives
    // its own message. The same body sent with the default setting gets the general text instead.
    site.force("/api/konular", ForcedAnswer{.body = padded(limit + 1), .declare_length = false});
    EXPECT_EQ(me.call("read_community", {{"query", {{"page", 1}}}}).value(),
              "Catalog response is too large.");
    site.force("/api/konular", ForcedAnswer{.body = padded(limit + 1)});
    EXPECT_EQ(me.call("read_community", {{"query", {{"page", 1}}}}).value(),
              "Invalid catalog response.");
    // The body is well formed, so the status alone must cause the refusal.
    for (const int status : {404, 500}) {
        site.force("/api/comments",
                   ForcedAnswer{.status = status, .body = std::string(no_comments)});
        EXPECT_EQ(me.call("read_community_comments", json::object()).value(),
                  "Invalid catalog response.");
    }
}

TEST_F(PublicDiscussions, TheSessionNeverGoesAlong) {
    // Signing up first gives the client a session that could go along; without it the missing
    // Cookie header would prove nothing.
    me.sign_up("Me");
    // Taken after the sign-up so that its events are not counted. The 401 below must add none,
    // since a public page's refusal says nothing about the session.
    const std::size_t events_before = me.events().size();
    const std::size_t before = site.requests().size();
    site.force("/api/konular", ForcedAnswer{.status = 401, .body = "{}"});
    EXPECT_EQ(me.call("read_community", {{"query", {{"page", 1}}}}).value(),
              "Invalid catalog response.");
    site.force("/api/comments", ForcedAnswer{.body = std::string(no_comments)});
    EXPECT_TRUE(me.call("read_community_comments", json::object()).ok);
    const auto requests = site.requests();
    // Guards the loop below and shows that each of the two calls made one request, with no retry
    // after the 401.
    ASSERT_EQ(requests.size(), before + 2);
    for (std::size_t i = before; i < requests.size(); ++i) {
        EXPECT_FALSE(requests[i].header("Cookie").has_value()) << requests[i].target;
        EXPECT_EQ(requests[i].header("Accept"), "application/json");
    }
    EXPECT_EQ(me.events().size(), events_before);
}

} // namespace
} // namespace zuv::site
