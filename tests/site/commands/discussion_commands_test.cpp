// The discussion commands through the dispatcher against the fake site: the argument checks that
// send nothing, the exact requests (the site's request log), the decoding of the replies, the
// own-topic pages and the public pages read without the session.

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

// Sends the topic, comment and vote commands to the fake site and checks three stages in turn:
// arguments refused before a request, the exact target and body of what is sent, and how replies
// decode into the records the caller sees. Most replies are forced by path, so odd bodies and
// statuses can be tried without preparing the site's data. The tests share one request log, which
// is why refusals are measured from a count taken just before the command. The own-list tests need
// a session first, while the public pages are read without one.
std::string times_over(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

class DiscussionCommands : public testing_people::OnePersonSiteTest {
protected:
    // The site answers the path with this body (status 200) for the next request.
    void answer(const std::string& path, const std::string& body, int status = 200,
                unsigned times = 1) {
        // The path may be given without its query, and then it answers whatever the query is. A
        // later test also gives a full target with its query for one single page.
        site.force(path, ForcedAnswer{.status = status, .body = body}, times);
    }

    // A command that must be refused without a request; its error.
    json refused_silently(const std::string& command, const json& args) {
        // Counted just before the command, so requests made earlier in the same test do not
        // matter.
        const std::size_t before = site.targets().size();
        const json error = refusal(command, args);
        // Comparing the list itself, and not its size, makes a failure print the targets that were
        // sent.
        EXPECT_EQ(targets_since(site, before), std::vector<std::string>{}) << args.dump();
        return error;
    }

    std::size_t session_events() {
        std::size_t count = 0;
        for (const shell::EmittedEvent& event : me.events()) {
            count += event.event == "site-session" ? 1 : 0;
        }
        return count;
    }

    // The status is the one the site replied with, so a success status such as 201 can appear
    // inside an error.
    static json bad_response(int status) {
        return {{"kind", "server"}, {"status", status}, {"code", "bad-response"}};
    }
};

// The parameters have a fixed order: topluluk, q, sira, sayfa. A blank q and an unknown sort are
// left out without an error, and the sort must match exactly, so "Yeni", " yeni" and "CEVAPSIZ"
// vanish. The page is sent in each case and held between 1 and 20: 0 gives 1 and 25 gives 20.
TEST_F(DiscussionCommands, CommunityTopicQueriesAreCheckedCutAndClamped) {
    // One scalar value but four bytes in UTF-8, which is why it becomes four %XX groups in the
    // target.
    const std::string emoji = "\U0001F600";
    const struct {
        json args;
        std::string target;
    } sent[] = {
        {{{"id", "lab"}}, "/api/konular?topluluk=lab&sayfa=1"},
        {{{"id", "  Agent-Lab"}, {"q", " async io "}, {"sort", "Yeni"}, {"page", 25}},
         "/api/konular?topluluk=agent-lab&q=async%20io&sayfa=20"},
        {{{"id", "lab"}, {"page", 0}}, "/api/konular?topluluk=lab&sayfa=1"},
        {{{"id", "lab"}, {"page", nullptr}}, "/api/konular?topluluk=lab&sayfa=1"},
        {{{"id", "lab"}, {"page", 20}}, "/api/konular?topluluk=lab&sayfa=20"},
        {{{"id", "lab"}, {"page", 21}}, "/api/konular?topluluk=lab&sayfa=20"},
        {{{"id", "lab"}, {"page", 4294967295U}}, "/api/konular?topluluk=lab&sayfa=20"},
        {{{"id", "lab"}, {"sort", "cevapsiz"}}, "/api/konular?topluluk=lab&sira=cevapsiz&sayfa=1"},
        {{{"id", "lab"}, {"sort", "hafta"}}, "/api/konular?topluluk=lab&sira=hafta&sayfa=1"},
        {{{"id", "lab"}, {"sort", "gundem"}}, "/api/konular?topluluk=lab&sira=gundem&sayfa=1"},
        {{{"id", "lab"}, {"sort", " yeni"}}, "/api/konular?topluluk=lab&sayfa=1"},
        {{{"id", "lab"}, {"sort", "CEVAPSIZ"}}, "/api/konular?topluluk=lab&sayfa=1"},
        {{{"id", "lab"}, {"q", "   "}}, "/api/konular?topluluk=lab&sayfa=1"},
        {{{"id", "lab"}, {"q", std::string(61, 'k')}},
         "/api/konular?topluluk=lab&q=" + std::string(60, 'k') + "&sayfa=1"},
        // The cut counts scalar values: 59 letters and an emoji are 60, the next letter goes.
        {{{"id", "lab"}, {"q", std::string(59, 'k') + emoji + "z"}},
         "/api/konular?topluluk=lab&q=" + std::string(59, 'k') + "%F0%9F%98%80&sayfa=1"},
        {{{"id", "lab"}, {"q", times_over("\u011F", 61)}},
         "/api/konular?topluluk=lab&q=" + times_over("%C4%9F", 60) + "&sayfa=1"},
        {{{"id", " Lab_1 "}}, "/api/konular?topluluk=lab_1&sayfa=1"},
        {{{"id", std::string(120, 'a')}},
         "/api/konular?topluluk=" + std::string(120, 'a') + "&sayfa=1"},
    };
    for (const auto& c : sent) {
        // A forced reply serves one request here, so it is set again for each row.
        answer("/api/konular", "{}");
        EXPECT_EQ(sent_by("site_community_topics", c.args), std::vector<std::string>{c.target})
            << c.args.dump();
        ASSERT_TRUE(last.ok) << last.text;
        // An empty object is a readable page: missing items become an empty list and missing more
        // becomes false.
        EXPECT_EQ(last.value(), json::parse(R"({"items":[],"more":false})"));
    }

    // The page has to be an integer that fits 32 unsigned bits. 4294967295 was accepted above and
    // cut to 20, while 4294967296 is refused, and so is 2.0, which JSON holds as a floating-point
    // number.
    for (const json& args :
         {json{{"id", "lab"}, {"page", -1}}, json{{"id", "lab"}, {"page", 2.5}},
          json{{"id", "lab"}, {"page", 2.0}}, json{{"id", "lab"}, {"page", 4294967296ULL}},
          json{{"id", "lab"}, {"q", 3}}, json{{"id", 3}}, json::object()}) {
        const std::size_t before = site.targets().size();
        EXPECT_FALSE(me.call("site_community_topics", args).ok) << args.dump();
        EXPECT_EQ(targets_since(site, before), std::vector<std::string>{}) << args.dump();
    }
    // 121 letters are one more than the longest id accepted above. A dot, a letter outside ASCII
    // and a blank id fail as well.
    for (const std::string& id :
         {std::string(121, 'a'), std::string("a.b"), std::string("\u00E7ay"), std::string("  ")}) {
        EXPECT_EQ(refused_silently("site_community_topics", {{"id", id}}), invalid("community"))
            << id;
    }
}

TEST_F(DiscussionCommands, OneTopicAndRepliesAnswerTheBareRecords) {
    // "pinned" arrives as the text "1" and is read as true, and the unknown key "x" is skipped
    // whatever it holds.
    answer("/api/konular", R"({"topic":{"id":"AbC","title":"T","pinned":"1","x":[1,{}]}})");
    // A topic id is trimmed but keeps its case, unlike a community id.
    EXPECT_EQ(sent_by("site_community_topic", {{"id", " AbC "}}),
              std::vector<std::string>{"/api/konular?id=AbC"});
    ASSERT_TRUE(last.ok) << last.text;
    // Every key, in the record's order, the unknown ones left out.
    EXPECT_EQ(last.text,
              R"({"id":"AbC","channel":"","title":"T","body":"","skill":null,"replies":0,)"
              R"("votes":0,"voted":false,"solved":null,"locked":false,"pinned":true,)"
              R"("community":null,"author":{"id":null,"name":"","staff":false},"mine":false,)"
              R"("at":"","last":""})");

    for (const std::string& body : {std::string(R"({"topic":null})"), std::string("{}")}) {
        answer("/api/konular", body, 201);
        // A missing or null topic is reported with status 200 even though the site replied 201.
        EXPECT_EQ(refusal("site_community_topic", {{"id", "t1"}}), bad_response(200)) << body;
    }
    // A topic of the wrong type fails in decoding instead, and that error does keep the site's
    // status, here 202.
    answer("/api/konular", R"({"topic":"t1"})", 202);
    EXPECT_EQ(refusal("site_community_topic", {{"id", "t1"}}), bad_response(202));
    EXPECT_EQ(refused_silently("site_community_topic", {{"id", "a b"}}), invalid("id"));

    answer("/api/comments", R"({"comments":[{"id":"r2","votes":"7"},{"id":"r1","parent":"r2"}]})");
    // Replies are stored under the topic's id with "konu:" in front, and the colon is
    // percent-encoded in the query.
    EXPECT_EQ(sent_by("site_community_replies", {{"topic", "t1"}}),
              std::vector<std::string>{"/api/comments?skill=konu%3At1"});
    ASSERT_TRUE(last.ok) << last.text;
    ASSERT_TRUE(last.value().is_array());
    ASSERT_EQ(last.value().size(), 2U);
    // The site sent the text "7"; public replies accept a number written as a string.
    EXPECT_EQ(last.value()[0].at("votes"), 7);
    EXPECT_EQ(last.value()[1].at("parent"), "r2");
    // Keys the site left out are filled with defaults, so a reply sent with two keys still has
    // nine.
    EXPECT_EQ(last.value()[1].size(), 9U);
    answer("/api/comments", "{}");
    // A missing list of comments means no replies and is not an error.
    EXPECT_EQ(me.call("site_community_replies", {{"topic", "t1"}}).value(), json::array());
    EXPECT_EQ(refused_silently("site_community_replies", {{"topic", ""}}), invalid("topic"));
}

// Absent and null are different: an item may lack its id, but an id of null is refused. skill may
// be null, whereas author may not. A known key given twice is an error, while an unknown one may
// repeat. The text "true" passes for more, and after the JSON a newline is fine but a letter is
// not.
TEST_F(DiscussionCommands, RepliesThatDoNotDecodeAreBadResponses) {
    const struct {
        std::string body;
        bool reads;
    } bodies[] = {
        {R"({"items":[{"title":"a","title":"a"}]})", false}, // a known key twice
        {R"({"items":[{"zz":1,"zz":2}]})", true},            // an unknown key twice
        {R"({"items":[{"id":3}]})", false},
        {R"({"items":[{"id":null}]})", false},
        {R"({"items":[{"skill":4}]})", false},
        {R"({"items":[{"skill":null,"author":{}}]})", true},
        {R"({"items":[{"author":null}]})", false},
        {R"({"items":null})", false},
        {R"({"items":[{"title":1}], "more":true})", false},
        {R"({"more":"true"})", true},
        {R"({"items":[{"x":[1,}]})", false},
        {"{}x", false},
        {"{}\n", true},
        {"", false},
        {"[]", false},
    };
    for (const auto& c : bodies) {
        // The unusual success status 203 shows that the error repeats the site's status and not a
        // fixed one.
        answer("/api/konular", c.body, 203);
        const shell::Answer answer = me.call("site_community_topics", {{"id", "lab"}});
        EXPECT_EQ(answer.ok, c.reads) << c.body << " " << answer.text;
        if (!c.reads) {
            EXPECT_EQ(answer.value(), bad_response(203)) << c.body;
        }
    }
}

TEST_F(DiscussionCommands, CommunityTopicCreationChecksInOrderAndPostsTheSortedBody) {
    const std::string title = "Bir konu";
    const std::string body = "Konunun metni burada.";
    answer("/api/konular", R"({"id":"n1","other":true})", 201);
    // Id, title and body are trimmed before sending, the newline after the body included, and the
    // id is lowercased as well.
    EXPECT_EQ(sent_by("site_community_topic_create",
                      {{"id", " Lab "}, {"title", "  " + title + " "}, {"body", body + "\n"}}),
              std::vector<std::string>{"/api/konular"});
    ASSERT_TRUE(last.ok) << last.text;
    // The answer keeps the id alone; the site's "other" key is dropped.
    EXPECT_EQ(last.value(), json({{"id", "n1"}}));
    // The community id travels as "topluluk", and the channel "genel" is added although the caller
    // did not give one.
    EXPECT_EQ(last_body(), R"({"body":"Konunun metni burada.","channel":"genel",)"
                           R"("title":"Bir konu","topluluk":"lab"})");
    EXPECT_EQ(site.requests().back().method, "POST");

    // One such character takes two UTF-16 units, and lengths are counted in those units: 61 of
    // them are 122, past the title's limit of 120.
    const std::string outside = "\U0001F600";
    const struct {
        json args;
        json error;
    } refused[] = {
        {{{"id", "a.b"}, {"title", ""}, {"body", ""}}, invalid("community")},
        {{{"id", "lab"}, {"title", "  abcde  "}, {"body", body}}, invalid("title", "too-short")},
        {{{"id", "lab"}, {"title", "   "}, {"body", body}}, invalid("title", "required")},
        {{{"id", "lab"}, {"title", std::string(121, 'a')}, {"body", body}},
         invalid("title", "too-long")},
        {{{"id", "lab"}, {"title", times_over(outside, 61)}, {"body", body}},
         invalid("title", "too-long")},
        {{{"id", "lab"}, {"title", title}, {"body", " "}}, invalid("body", "required")},
        {{{"id", "lab"}, {"title", title}, {"body", "123456789"}}, invalid("body", "too-short")},
        {{{"id", "lab"}, {"title", title}, {"body", std::string(4001, 'b')}},
         invalid("body", "too-long")},
    };
    // The first row is wrong in all three arguments and reports the community, so that check comes
    // first. "  abcde  " counts as five letters because trimming comes before measuring, and a
    // blank title is "required" and not "too-short".
    for (const auto& c : refused) {
        EXPECT_EQ(refused_silently("site_community_topic_create", c.args), c.error)
            << c.args.dump();
    }
    // 60 of the same characters are exactly 120 units and pass. The empty object is also accepted
    // as a reply, although it has no id.
    answer("/api/konular", "{}", 201);
    EXPECT_TRUE(me.call("site_community_topic_create",
                        {{"id", "lab"}, {"title", times_over(outside, 60)}, {"body", body}})
                    .ok);

    // 4,000 units that pass the length check but encode past 16 KiB: nothing is sent.
    const json too_large = refused_silently(
        "site_community_topic_create",
        {{"id", "lab"}, {"title", title}, {"body", "x" + std::string(3998, '\x01') + "x"}});
    EXPECT_EQ(too_large.at("kind"), "tooLarge");

    // A site refusal with "icerik" names the body.
    answer("/api/konular", R"({"error":"icerik"})", 400);
    const json mapped =
        refusal("site_community_topic_create", {{"id", "lab"}, {"title", title}, {"body", body}});
    // The client's own checks passed here, so the field comes from translating the site's code.
    EXPECT_EQ(mapped.at("field"), "body");
    // An empty body, an array holding a number and plain text do not decode as a created record,
    // so a 201 alone does not count as success.
    for (const std::string& created : {std::string(""), std::string("[1]"), std::string("nope")}) {
        answer("/api/konular", created, 201);
        EXPECT_EQ(refusal("site_community_topic_create",
                          {{"id", "lab"}, {"title", title}, {"body", body}}),
                  bad_response(201))
            << created;
    }
}

TEST_F(DiscussionCommands, NewTopicsCheckChannelTitleBodyAndSkill) {
    const std::string title = "Bir konu";
    const std::string body = "Konunun metni burada.";
    // Builds the argument around one channel and one skill, with a title and body that are valid,
    // so a refusal can come from those two alone.
    auto topic = [&](const std::string& channel, const json& skill) {
        json t = {{"channel", channel}, {"title", title}, {"body", body}};
        // A discarded value stands for "leave the key out", which lets the rows tell a missing
        // skill from a null one.
        if (!skill.is_discarded()) {
            t["skill"] = skill;
        }
        return json{{"topic", t}};
    };
    const struct {
        json args;
        json skill; // as sent
    } sent[] = {
        {topic("genel", json(json::value_t::discarded)), nullptr},
        {topic("duyuru", nullptr), nullptr},
        {topic("yardim", "   "), nullptr},
        {topic("vitrin", " agent-kit "), "agent-kit"},
        {topic("fikir", std::string(121, 'a')), std::string(121, 'a')},
        {topic("benchmark", "urun:" + std::string(121, 'a')), "urun:" + std::string(121, 'a')},
        {json{{"topic", json::array({"genel", title, body, "a1"})}}, "a1"},
    };
    // A missing, null or blank skill is sent as null, and " agent-kit " is trimmed. The prefix
    // "urun:" is not counted in the length, so 121 letters pass with it and without it.
    for (const auto& c : sent) {
        answer("/api/konular", R"({"id":"k1"})", 201);
        EXPECT_EQ(sent_by("site_topic_create", c.args), std::vector<std::string>{"/api/konular"})
            << c.args.dump();
        ASSERT_TRUE(last.ok) << last.text;
        const json request = json::parse(last_body());
        EXPECT_EQ(request.at("skill"), c.skill) << c.args.dump();
        EXPECT_EQ(request.at("title"), title);
        EXPECT_EQ(last.value(), json({{"id", "k1"}}));
    }
    // This is the body of the last row, which gave the topic as an array: it is sent with the same
    // keys as the object form.
    EXPECT_EQ(last_body(), R"({"body":"Konunun metni burada.","channel":"genel","skill":"a1",)"
                           R"("title":"Bir konu"})");

    // The channel is matched exactly, without trimming or changing case; an empty one is refused
    // too.
    for (const std::string channel : {" genel", "Genel", "sohbet", ""}) {
        EXPECT_EQ(refused_silently("site_topic_create", topic(channel, nullptr)),
                  invalid("channel"))
            << channel;
    }
    // The part after "urun:" follows the same rules as a bare skill: it cannot be empty, start
    // with a hyphen or have 122 letters.
    for (const std::string& skill :
         {std::string("urun:"), std::string("-a"), std::string("urun:-a"), std::string("aB"),
          std::string("a.b"), std::string("a_b"), std::string(122, 'a'),
          "urun:" + std::string(122, 'a')}) {
        EXPECT_EQ(refused_silently("site_topic_create", topic("genel", skill)), invalid("skill"))
            << skill;
    }
    // A missing body, a number as channel and a fifth array element fail while the arguments are
    // decoded, so it is enough to check that the command failed and sent nothing.
    for (const json& args : {json{{"topic", {{"channel", "genel"}, {"title", title}}}},
                             json{{"topic", {{"channel", 1}, {"title", title}, {"body", body}}}},
                             json{{"topic", json::array({"genel", title, body, nullptr, 5})}}}) {
        const std::size_t before = site.targets().size();
        EXPECT_FALSE(me.call("site_topic_create", args).ok) << args.dump();
        EXPECT_EQ(targets_since(site, before).size(), 0U);
    }
}

TEST_F(DiscussionCommands, CommentsCheckTargetTextParentAndKind) {
    // Wraps the fields in the "comment" argument the command expects, which keeps the rows short.
    auto comment = [](json fields) { return json{{"comment", std::move(fields)}}; };
    const struct {
        json args;
        std::string body;
    } sent[] = {
        {comment({{"target", " konu:t1 "}, {"text", " iyi "}}),
         R"({"kind":"Yorum","parent":null,"skill":"konu:t1","text":"iyi"})"},
        {comment({{"target", std::string(130, 's')}, {"text", "abc"}, {"kind", "Soru"}}),
         R"({"kind":"Soru","parent":null,"skill":")" + std::string(130, 's') +
             R"(","text":"abc"})"},
        {comment({{"target", times_over("\u00E7", 65)},
                  {"text", "abc"},
                  {"kind", "Payla\u015F\u0131m"}}),
         R"({"kind":"Payla\u015F\u0131m","parent":null,"skill":")" + times_over("\u00E7", 65) +
             R"(","text":"abc"})"},
        {comment({{"target", "a b"}, {"text", "abc"}, {"parent", " p1 "}, {"kind", "soru"}}),
         R"({"kind":"soru","parent":"p1","skill":"a b","text":"abc"})"},
    };
    // The last row sends the kind "soru" with a parent and passes, while the same kind without a
    // parent is refused below. A missing kind becomes "Yorum", and a missing parent is sent as
    // null.
    for (const auto& c : sent) {
        answer("/api/comments", "{}", 201);
        EXPECT_EQ(sent_by("site_comment_create", c.args),
                  std::vector<std::string>{"/api/comments"});
        ASSERT_TRUE(last.ok) << last.text;
        EXPECT_EQ(json::parse(last_body()), json::parse(c.body)) << c.args.dump();
        // The reply had no id, and that gives an empty one instead of an error.
        EXPECT_EQ(last.value(), json({{"id", ""}}));
    }
    const struct {
        json args;
        json error;
    } refused[] = {
        {comment({{"target", "  "}, {"text", "abc"}}), invalid("target")},
        {comment({{"target", std::string(131, 's')}, {"text", "abc"}}), invalid("target")},
        {comment({{"target", "s"}, {"text", "ab"}}), invalid("text", "too-short")},
        {comment({{"target", "s"}, {"text", std::string(601, 't')}}), invalid("text", "too-long")},
        {comment({{"target", "s"}, {"text", "abc"}, {"parent", ""}}), invalid("parent")},
        {comment({{"target", "s"}, {"text", "abc"}, {"kind", "soru"}}), invalid("kind")},
        {comment({{"target", "s"}, {"text", "abc"}, {"kind", " Soru"}}), invalid("kind")},
    };
    // These rows sit just outside the limits: 131 characters of target, and 2 or 601 of text. An
    // empty parent is refused, although leaving it out is fine.
    for (const auto& c : refused) {
        EXPECT_EQ(refused_silently("site_comment_create", c.args), c.error) << c.args.dump();
    }
    // The code that names "body" for a new topic names "text" here, so the field depends on the
    // command.
    answer("/api/comments", R"({"error":"icerik"})", 422);
    EXPECT_EQ(
        refusal("site_comment_create", comment({{"target", "s"}, {"text", "abc"}})).at("field"),
        "text");
}

TEST_F(DiscussionCommands, TopicActionsAndVotesGoWhereTheirKindSays) {
    answer("/api/konular", R"({"ok":true})");
    EXPECT_EQ(sent_by("site_topic_update", {{"id", " t1 "}, {"action", {{"action", "solve"}}}}),
              std::vector<std::string>{"/api/konular"});
    EXPECT_TRUE(last.ok) << last.text;
    EXPECT_EQ(last.value(), nullptr);
    // Solving without a comment sends an explicit null, while deleting has no comment key at all.
    EXPECT_EQ(last_body(), R"({"action":"cozuldu","comment":null,"id":"t1"})");
    answer("/api/konular", "[]");
    sent_by("site_topic_update",
            {{"id", "t1"}, {"action", {{"action", "solve"}, {"comment", " c1 "}}}});
    // The comment id keeps its blanks, although the topic id beside it is trimmed.
    EXPECT_EQ(last_body(), R"({"action":"cozuldu","comment":" c1 ","id":"t1"})");
    answer("/api/konular", "1");
    sent_by("site_topic_update", {{"id", "t1"}, {"action", {{"action", "delete"}}}});
    EXPECT_EQ(last_body(), R"({"action":"sil","id":"t1"})");
    // The replies before this one were an object, an array and a number, and each was JSON. Text
    // that does not parse is an error even with status 201.
    answer("/api/konular", "not json", 201);
    EXPECT_EQ(refusal("site_topic_update", {{"id", "t1"}, {"action", {{"action", "delete"}}}}),
              bad_response(201));
    // An unknown action, an object without one and a bare string do not decode, so no request is
    // made.
    for (const json& action : {json{{"action", "lock"}}, json::object(), json("delete")}) {
        const std::size_t before = site.targets().size();
        EXPECT_FALSE(me.call("site_topic_update", {{"id", "t1"}, {"action", action}}).ok);
        EXPECT_EQ(targets_since(site, before).size(), 0U);
    }

    // A topic vote goes to the topics path as an action with the id in its body. A comment vote
    // puts the id in the path and sends an empty body.
    answer("/api/konular", R"({"voted":true,"votes":3})");
    EXPECT_EQ(sent_by("site_vote", {{"kind", "topic"}, {"id", " t1 "}}),
              std::vector<std::string>{"/api/konular"});
    EXPECT_EQ(last.value(), json({{"voted", true}, {"votes", 3}}));
    EXPECT_EQ(last_body(), R"({"action":"oy","id":"t1"})");
    answer("/api/comments/c1/vote", "{}");
    EXPECT_EQ(sent_by("site_vote", {{"kind", "comment"}, {"id", " c1 "}}),
              std::vector<std::string>{"/api/comments/c1/vote"});
    // Fields missing from the reply count as not voted and zero votes.
    EXPECT_EQ(last.value(), json({{"voted", false}, {"votes", 0}}));
    EXPECT_EQ(site.requests().back().method, "POST");
    EXPECT_EQ(last_body(), "");
    // The vote may also come as an array, with voted first and votes second.
    answer("/api/comments/c1/vote", "[true,9]");
    EXPECT_EQ(me.call("site_vote", {{"kind", "comment"}, {"id", "c1"}}).value(),
              json({{"voted", true}, {"votes", 9}}));
    // Here votes must be a real number: the text "2" is refused, although the reply list above
    // accepted "7".
    for (const std::string& reply : {std::string("oops"), std::string(R"({"votes":"2"})"),
                                     std::string(R"({"voted":true,"voted":true})")}) {
        answer("/api/konular", reply, 202);
        EXPECT_EQ(refusal("site_vote", {{"kind", "topic"}, {"id", "t1"}}), bad_response(202))
            << reply;
    }
    EXPECT_EQ(refused_silently("site_vote", {{"kind", "topic"}, {"id", std::string(121, 'a')}}),
              invalid("id"));
    EXPECT_EQ(refused_silently("site_vote", {{"kind", "comment"}, {"id", "a b"}}), invalid("id"));
    // The kind is matched exactly, so the capital in "Topic" is enough to refuse it.
    for (const json& kind : {json("Topic"), json("reply"), json(nullptr), json(1)}) {
        const std::size_t before = site.targets().size();
        EXPECT_FALSE(me.call("site_vote", {{"kind", kind}, {"id", "t1"}}).ok) << kind.dump();
        EXPECT_EQ(targets_since(site, before).size(), 0U);
    }
}

TEST_F(DiscussionCommands, OwnListsNeedASessionAndReadStrictly) {
    // Without a session the command answers by itself and the site is not asked; this must run
    // before the sign-up below.
    EXPECT_EQ(refused_silently("site_my_topics", json::object()).at("kind"), "unauthenticated");
    EXPECT_EQ(refused_silently("site_my_comments", json::object()).at("kind"), "unauthenticated");
    me.sign_up("Me");

    answer("/api/konular", "{}");
    // The reply has no more flag, which reads as false, so the walk through the pages ends after
    // the first.
    EXPECT_EQ(sent_by("site_my_topics", json::object()),
              std::vector<std::string>{"/api/konular?sira=yeni&sahip=ben&sayfa=1"});
    EXPECT_EQ(last.value(), json::array());

    // One page mixes the object and array forms. The topic "b" does not say it is the person's
    // own, and the array for "c" stops after twelve values, leaving its last two to their
    // defaults.
    answer("/api/konular",
           R"({"items":[{"id":"a","mine":true,"pinned":true,"solved":null,"author":{"name":"n"}},)"
           R"({"id":"b"},["c","","","",null,0,0,false,null,false,["u1","m"],true]],"more":true})",
           200, zuv::testing::every_answer);
    const std::vector<std::string> targets = sent_by("site_my_topics", json::object());
    // The site claims more pages each time, so the walk is ended by its limit of 20 pages.
    ASSERT_EQ(targets.size(), 20U);
    EXPECT_EQ(targets.back(), "/api/konular?sira=yeni&sahip=ben&sayfa=20");
    ASSERT_TRUE(last.ok) << last.text;
    // Each of the 20 pages gives two topics, "a" and "c", which makes 40; "b" is dropped because
    // its mine is not true.
    ASSERT_EQ(last.value().size(), 40U);
    // Cuts the first record out of the text, from after the opening bracket to the comma before
    // "c", so that the key order is compared too. The pinned value sent by the site is not part of
    // this record.
    EXPECT_EQ(last.text.substr(1, last.text.find(R"(,{"id":"c")") - 1),
              R"({"id":"a","channel":"","title":"","body":"","skill":null,"replies":0,"votes":0,)"
              R"("voted":false,"solved":null,"locked":false,"author":{"id":null,"name":"n"},)"
              R"("mine":true,"at":"","last":""})");
    EXPECT_EQ(last.value()[1].at("author"), json({{"id", "u1"}, {"name", "m"}}));

    // The array form with every field: the same topic as its object.
    answer("/api/konular", R"({"items":[["i","genel","T","B","s",2,3,true,"c9",true,[null,"n"],)"
                           R"(true,"a","l"]]})");
    const shell::Answer exact = me.call("site_my_topics", json::object());
    ASSERT_TRUE(exact.ok) << exact.text;
    EXPECT_EQ(exact.text,
              R"([{"id":"i","channel":"genel","title":"T","body":"B","skill":"s","replies":2,)"
              R"("votes":3,"voted":true,"solved":"c9","locked":true,)"
              R"("author":{"id":null,"name":"n"},"mine":true,"at":"a","last":"l"}])");

    // Own topics are read more strictly than public ones: votes as text, a fractional count, a
    // null title and 1 for mine are each refused. The array in the last page has 15 values, one
    // more than the full form above.
    for (const std::string& page :
         {std::string(R"({"items":[{"votes":"2"}]})"),
          std::string(R"({"items":[{"replies":2.5}]})"),
          std::string(R"({"items":[{"title":null}]})"), std::string(R"({"items":[{"mine":1}]})"),
          std::string(R"({"items":[["a","b","c","d",null,0,0,false,)"
                      R"(null,false,{},false,"","",1]]})")}) {
        answer("/api/konular", page, 206);
        EXPECT_EQ(refusal("site_my_topics", json::object()), bad_response(206)) << page;
    }

    answer("/api/comments",
           R"({"comments":[{"id":"1","skill":"konu:42","parent":null},{"id":"2","skill":"urun:"},)"
           R"({"id":"3","skill":"Konu:1","product":"P"},{"id":"4"}]})");
    EXPECT_EQ(sent_by("site_my_comments", json::object()),
              std::vector<std::string>{"/api/comments?mine=1"});
    ASSERT_TRUE(last.ok) << last.text;
    // Only the first record is cut out and compared as text; the others are checked by key below.
    EXPECT_EQ(last.text.substr(1, last.text.find(R"(,{"id":"2")") - 1),
              R"({"id":"1","place":{"kind":"topic","id":"42"},"target":"konu:42","parent":null,)"
              R"("kind":"","text":"","at":"","author":"","product":null,"votes":0,"voted":false})");
    // The place comes from the prefix of the target: "konu:42" is the topic 42, and "urun:" is a
    // product with an empty id. Case matters, so "Konu:1" is taken whole as a skill, and a missing
    // target becomes a skill with an empty id.
    EXPECT_EQ(last.value()[1].at("place"), json({{"kind", "product"}, {"id", ""}}));
    EXPECT_EQ(last.value()[2].at("place"), json({{"kind", "skill"}, {"id", "Konu:1"}}));
    EXPECT_EQ(last.value()[2].at("product"), "P");
    EXPECT_EQ(last.value()[3].at("place"), json({{"kind", "skill"}, {"id", ""}}));
}

TEST_F(DiscussionCommands, AFailingOwnPageIsTheWholeAnswer) {
    me.sign_up("Me");
    answer("/api/konular", R"({"items":[{"id":"a","mine":true}],"more":true})", 200,
           zuv::testing::every_answer);
    // This full target takes precedence over the path forced above, so pages 1 and 2 succeed and
    // page 3 fails.
    answer("/api/konular?sira=yeni&sahip=ben&sayfa=3", R"({"error":"bakim"})", 503);
    const std::vector<std::string> targets = sent_by("site_my_topics", json::object());
    // The walk stops at the failing page, and no fourth request follows.
    EXPECT_EQ(targets.size(), 3U);
    // The topics from the first two pages are not returned as a partial list; the error is the
    // whole answer.
    ASSERT_FALSE(last.ok);
    EXPECT_EQ(last.value().at("kind"), "unavailable");
}

TEST_F(DiscussionCommands, AnUnauthenticatedReplyToTheCookieSignsOutOnce) {
    me.sign_up("Me");
    // Counted after the sign-up, so events it may have raised do not add to the difference.
    const std::size_t events_before = session_events();
    answer("/api/konular", R"({"error":"oturum"})", 401);
    EXPECT_EQ(refusal("site_my_topics", json::object()).at("kind"), "unauthenticated");
    // Exactly one more event: the refusal is announced, and not repeated.
    EXPECT_EQ(session_events(), events_before + 1);
    // Walks all events and keeps the payload of the newest session event, which describes the
    // state after the refusal.
    const json view = json::parse([&] {
        std::string last_payload;
        for (const shell::EmittedEvent& event : me.events()) {
            if (event.event == "site-session") {
                last_payload = event.payload.text;
            }
        }
        return last_payload;
    }());
    // The default of true makes the check fail when the key is missing, so signedIn has to be
    // present and false.
    EXPECT_EQ(view.value("signedIn", true), false) << view.dump();
}

} // namespace
} // namespace zuv::site
