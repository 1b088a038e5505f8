// The official content commands and the follows through the dispatcher against the fake site:
// the requests each argument sends (and the refusals that send nothing), the converted answers
// of the site's hand-made pages, following and unfollowing, and the session's end.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;

// Adds checks that tie a command's answer to the requests it caused. Two kinds of refusal are kept
// apart: the commands' own, which are objects, and the shell's argument errors, which are plain
// texts.
class OfficialCommands : public testing_people::OnePersonSiteTest {
protected:
    // The one target a command sent; its answer in `last`.
    std::string sent_target(const std::string& command, const json& args) {
        const std::vector<std::string> targets = sent_by(command, args);
        EXPECT_EQ(targets.size(), 1U) << command << " " << args.dump() << " " << last.text;
        // An empty string stands in when nothing was sent, because front() on an empty vector is
        // undefined. The caller's comparison then fails as well.
        return targets.empty() ? std::string() : targets.front();
    }

    // Expects the command to refuse with `error` and to send nothing.
    void expect_unsent(const std::string& command, const json& args, const json& error) {
        // The command runs here, and `last` holds its answer for the checks that follow.
        const std::vector<std::string> targets = sent_by(command, args);
        EXPECT_FALSE(last.ok) << command << " " << args.dump();
        EXPECT_EQ(last.value(), error) << command << " " << args.dump();
        EXPECT_TRUE(targets.empty()) << command << " " << args.dump();
    }

    // Expects the shell's argument error (a text naming the key) and nothing sent.
    void expect_argument_error(const std::string& command, const std::string& args_text,
                               const std::string& key) {
        const std::size_t before = site.targets().size();
        // The arguments are given as JSON text, so that values such as 1.5 or 4294967296 reach the
        // command layer just as they are written.
        const shell::Answer answer = me.call_text(command, args_text);
        EXPECT_FALSE(answer.ok) << command << " " << args_text;
        // Fatal, because get<std::string>() on an answer that is not a text would throw.
        ASSERT_TRUE(answer.value().is_string()) << answer.text;
        // Only the beginning is compared: it names the key and the command, and the rest of the
        // message is left open.
        EXPECT_TRUE(answer.value().get<std::string>().starts_with("invalid args `" + key +
                                                                  "` for command `" + command))
            << answer.text;
        EXPECT_EQ(site.targets().size(), before) << command << " " << args_text;
    }

    // Looks at the newest request the fake site recorded, so it must follow a command that sent
    // one; back() has no meaning on an empty record.
    bool last_request_had_cookie() const {
        const auto headers = site.requests().back().headers;
        return std::ranges::any_of(headers, [](const auto& h) {
            return h.first == "Cookie" && h.second.starts_with("zuv_session=");
        });
    }

    // Counts the session events so far. Tests compare the count before and after a call, since
    // earlier steps may have emitted some.
    std::size_t session_events() {
        std::size_t count = 0;
        for (const shell::EmittedEvent& event : me.events()) {
            count += event.event == "site-session" ? 1 : 0;
        }
        return count;
    }

    // Replaces one stored page of the fake site. The name is built from the list, its filter if it
    // has one, and the page number, as in "yayincilar-hepsi-1".
    void set_page(const std::string& page, const std::string& body) {
        ASSERT_EQ(site.control("/__fake/official-content", json{{"page", page}, {"body", body}}),
                  200);
    }

    const json unauthenticated = {{"kind", "unauthenticated"}};
};

// Builds the target expected for a list of keys, with the commas percent-encoded: "abc123" and
// "def456" give users=abc123%2Cdef456. The keys are added without escaping, which is right only
// for keys that need none.
std::string follow_keys_target(const std::vector<std::string>& keys) {
    std::string target = "/api/follows?users=";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        target += (i == 0 ? "" : "%2C") + keys[i];
    }
    return target;
}

TEST_F(OfficialCommands, ArgumentsSendTheirQueriesAndRefusalsSendNothing) {
    // A null argument counts as an absent one, so the page becomes 1 and the filter "hepsi". An
    // unknown argument is ignored. Pages 5 and 20 are the last ones allowed for the news and the
    // publishers and are still sent.
    const struct {
        const char* command;
        json args;
        const char* target;
    } sent[] = {
        {"site_official_news", json::object(), "/api/yenilikler?sayfa=1"},
        {"site_official_news", {{"page", nullptr}}, "/api/yenilikler?sayfa=1"},
        {"site_official_news", {{"page", 1}}, "/api/yenilikler?sayfa=1"},
        {"site_official_news", {{"page", 5}, {"other", "x"}}, "/api/yenilikler?sayfa=5"},
        {"site_official_picks", json::object(), "/api/onerilenler"},
        {"site_official_publishers", json::object(), "/api/yayincilar?filtre=hepsi&sayfa=1"},
        {"site_official_publishers",
         {{"filter", "takip"}, {"page", 20}},
         "/api/yayincilar?filtre=takip&sayfa=20"},
        {"site_official_publishers",
         {{"filter", "onayli"}, {"page", 3}},
         "/api/yayincilar?filtre=onayli&sayfa=3"},
        {"site_official_publishers", {{"filter", nullptr}}, "/api/yayincilar?filtre=hepsi&sayfa=1"},
    };
    for (const auto& c : sent) {
        EXPECT_EQ(sent_target(c.command, c.args), c.target) << c.command << " " << c.args.dump();
        EXPECT_TRUE(last.ok) << last.text;
        // Nobody has signed in during this test, so the requests go out without the cookie.
        EXPECT_FALSE(last_request_had_cookie());
    }
    // 6 and 21 are the first pages past the limits. Filters are matched exactly, without trimming
    // or a change of case. With a wrong filter and page 99 together the filter is named, so it is
    // checked first. The news refusals carry a second word that those of the publishers do not.
    const struct {
        const char* command;
        json args;
        json error;
    } refused[] = {
        {"site_official_news", {{"page", 0}}, invalid("page", "sayfa")},
        {"site_official_news", {{"page", 6}}, invalid("page", "sayfa")},
        {"site_official_news", {{"page", 4294967295U}}, invalid("page", "sayfa")},
        {"site_official_publishers", {{"filter", "Hepsi"}}, invalid("filter")},
        {"site_official_publishers", {{"filter", " hepsi"}}, invalid("filter")},
        {"site_official_publishers", {{"filter", ""}}, invalid("filter")},
        {"site_official_publishers", {{"page", 21}}, invalid("page")},
        {"site_official_publishers", {{"page", 0}}, invalid("page")},
        {"site_official_publishers", {{"filter", "bilinmez"}, {"page", 99}}, invalid("filter")},
    };
    for (const auto& c : refused) {
        expect_unsent(c.command, c.args, c.error);
    }
    // These values do not fit the argument's type and fail before the command's own checks. The
    // border is that of 32 unsigned bits: 4294967295 in the table above is read and then refused
    // as a page, while 4294967296 is not read at all.
    expect_argument_error("site_official_news", R"({"page":-1})", "page");
    expect_argument_error("site_official_news", R"({"page":1.5})", "page");
    expect_argument_error("site_official_news", R"({"page":"2"})", "page");
    expect_argument_error("site_official_news", R"({"page":4294967296})", "page");
    expect_argument_error("site_official_publishers", R"({"filter":5})", "filter");
    expect_argument_error("site_official_publishers", R"({"page":true})", "page");
    // Refused arguments say nothing about the session, so no session event may have been emitted.
    EXPECT_EQ(session_events(), 0U);
}

// Checks the fake site's stored pages after conversion: the ids become texts, the fields take the
// app's names, and the lists get their "next".
TEST_F(OfficialCommands, TheHandMadePagesAnswerConverted) {
    json news = me.call("site_official_news").value();
    // Fatal and with the answer printed, since the lookups below would throw on a refusal.
    ASSERT_TRUE(news.contains("items")) << news.dump();
    std::vector<std::string> kinds;
    for (const json& item : news.at("items")) {
        // Items of every kind have the same 29 keys, so a caller can read a field without first
        // looking at the kind.
        EXPECT_EQ(item.size(), 29U) << item.dump();
        kinds.push_back(item.at("kind"));
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"duyuru", "skill", "urun", "topluluk"}));
    // There is a second page, and its own "next", checked below, is null and ends the list.
    EXPECT_EQ(news.at("next"), 2);
    const json& post = news.at("items")[0];
    EXPECT_EQ(post.at("id"), "901");
    EXPECT_EQ(post.at("at"), 1765000000000);
    EXPECT_EQ(post.at("postType"), "ipucu");
    EXPECT_EQ(post.at("likes"), 12);
    EXPECT_EQ(post.at("author").at("verified"), true);
    const json& skill = news.at("items")[1];
    EXPECT_EQ(skill.at("id"), "pdf-tools");
    EXPECT_EQ(skill.at("agents"), json::array({"claude", "codex"}));
    EXPECT_EQ(skill.at("power"), 8);
    const json& product = news.at("items")[2];
    EXPECT_EQ(product.at("note"), "Daha hizli");
    // The bench object is compared whole, so an added or renamed field in it fails as well.
    EXPECT_EQ(product.at("bench"), json({{"state", "olcum"}, {"before", 41}, {"after", 52}}));
    EXPECT_EQ(me.call("site_official_news", {{"page", 2}}).value().at("next"), nullptr);

    const json picks = me.call("site_official_picks").value();
    // The picks are a bare array with no "next", unlike the news and the publishers.
    ASSERT_TRUE(picks.is_array()) << picks.dump();
    ASSERT_EQ(picks.size(), 3U) << picks.dump();
    EXPECT_EQ(picks[0].at("noteEn"), "Best for forms");
    EXPECT_EQ(picks[0].at("card").at("recordType"), "skill");
    EXPECT_EQ(picks[0].at("card").at("id"), "31");
    EXPECT_EQ(picks[0].at("card").at("stars"), 45);
    // A pick without a note still has the key, with null as its value.
    EXPECT_EQ(picks[1].at("note"), nullptr);
    EXPECT_EQ(picks[2].at("card").at("price"), 300);

    const json publishers = me.call("site_official_publishers").value();
    ASSERT_TRUE(publishers.contains("items")) << publishers.dump();
    ASSERT_EQ(publishers.at("items").size(), 3U) << publishers.dump();
    // The counts are compared whole under the app's own names. The three publishers on this page
    // are also the full count.
    EXPECT_EQ(publishers.at("counts"), json({{"all", 3}, {"partner", 1}, {"approved", 1}}));
    EXPECT_EQ(publishers.at("next"), 2);
    const json& alice = publishers.at("items")[0];
    EXPECT_EQ(alice.at("tier"), 3);
    EXPECT_EQ(alice.at("partner"), true);
    EXPECT_EQ(alice.at("staff"), false);
    EXPECT_EQ(alice.at("url"), "https://alice.example/");
    EXPECT_EQ(publishers.at("items")[2].at("staff"), true);
    // The counts stay the same under a filter: they describe the whole list and not the part that
    // was asked for.
    const json partners = me.call("site_official_publishers", {{"filter", "partner"}}).value();
    EXPECT_EQ(partners.at("counts"), json({{"all", 3}, {"partner", 1}, {"approved", 1}}));
    // A page the site does not have is an empty one.
    EXPECT_EQ(me.call("site_official_publishers", {{"filter", "yeni"}}).text,
              R"({"items":[],"next":null,"counts":null})");
}

// Pages are replaced one after another with bodies at the edge of what reads. Refused ones keep
// the status the site replied with.
TEST_F(OfficialCommands, UnreadableRepliesAreBadResponsesWithTheirStatus) {
    const json bad_response = {{"kind", "server"}, {"status", 200}, {"code", "bad-response"}};
    // Two values in one body are refused even though each would read alone; a line break after a
    // single value, as in the next step, is fine.
    set_page("yenilikler-1", "{} {}");
    EXPECT_EQ(refusal("site_official_news", json::object()), bad_response);
    set_page("yenilikler-1", "{}\n");
    // With its fields absent the page still reads, as an empty last page.
    EXPECT_EQ(me.call("site_official_news").text, R"({"items":[],"next":null})");
    set_page("yenilikler-1", "");
    EXPECT_EQ(refusal("site_official_news", json::object()), bad_response);
    // A list that is null is refused, whereas the absent list above was taken as empty.
    set_page("onerilenler", R"({"items": null})");
    EXPECT_EQ(refusal("site_official_picks", json::object()), bad_response);
    // Having both "all" and "hepsi" in one counts object makes the reply unreadable.
    set_page("yayincilar-hepsi-1", R"({"counts": {"all": 1, "hepsi": 1}})");
    EXPECT_EQ(refusal("site_official_publishers", json::object()), bad_response);
    // The entries are numbers where objects are needed. The status 203 shows that the error
    // repeats the reply's own status.
    site.force("/api/onerilenler", zuv::testing::ForcedAnswer{.status = 203, .body = "[1,2]"});
    EXPECT_EQ(refusal("site_official_picks", json::object()),
              json({{"kind", "server"}, {"status", 203}, {"code", "bad-response"}}));
    // A 503 is reported as "unavailable" and not as a bad response. Only the kind is compared
    // here.
    site.force("/api/onerilenler",
               zuv::testing::ForcedAnswer{.status = 503, .body = R"({"error":"bakim"})"});
    EXPECT_EQ(refusal("site_official_picks", json::object()).at("kind"), "unavailable");
}

// Fixes the order of the checks for the follows: first the types of the arguments, then the
// session, and last the values. A maintainer who moves the session check changes which error a
// signed-out caller sees.
TEST_F(OfficialCommands, TheFollowsLookForASessionBeforeTheirArguments) {
    // Signed out, even an empty list is refused; signed in, the same call answers an empty result
    // without a request.
    expect_unsent("site_follows", {{"users", json::array()}}, unauthenticated);
    expect_unsent("site_follows", {{"users", {"pub_alice01"}}}, unauthenticated);
    // "bad.key" would be refused as an invalid user in a session, but without one the missing
    // session is reported first.
    expect_unsent("site_follow", {{"user", "bad.key"}, {"on", true}}, unauthenticated);
    expect_unsent("site_follow", {{"user", "pub_alice01"}, {"on", false}}, unauthenticated);
    // Wrong types are reported even while signed out, since the command layer reads the arguments
    // before the command runs. 1 and "true" do not pass for a boolean.
    expect_argument_error("site_follows", "{}", "users");
    expect_argument_error("site_follows", R"({"users":null})", "users");
    expect_argument_error("site_follows", R"({"users":["abcdef",5]})", "users");
    expect_argument_error("site_follow", R"({"user":"pub_alice01","on":1})", "on");
    expect_argument_error("site_follow", R"({"user":"pub_alice01","on":"true"})", "on");
    expect_argument_error("site_follow", R"({"on":true})", "user");
    EXPECT_EQ(session_events(), 0U);
}

TEST_F(OfficialCommands, FollowKeysAreTrimmedCheckedAndAtMostFifty) {
    // A session is needed from here on; without one each call below would stop before it looked at
    // its keys.
    me.sign_up("Ada");
    EXPECT_EQ(sent_target("site_follows", {{"users", {"abc123", " def456\t"}}}),
              "/api/follows?users=abc123%2Cdef456");
    EXPECT_TRUE(last.ok) << last.text;
    EXPECT_TRUE(last_request_had_cookie());
    // Texts that are no follow keys are skipped and do not use up the fifty.
    std::vector<std::string> users;
    std::vector<std::string> valid;
    // Sixty good keys with a bad one after every tenth turn, starting with the first: 66 texts in
    // all.
    for (int i = 0; i < 60; ++i) {
        const std::string key = "user_" + std::to_string(1000 + i);
        users.push_back(key);
        valid.push_back(key);
        if (i % 10 == 0) {
            users.push_back("bad key");
        }
    }
    // The first fifty good keys are expected, user_1000 to user_1049. They lie among the first 55
    // texts, so if bad keys used up places only 45 would be sent.
    valid.resize(50);
    EXPECT_EQ(sent_target("site_follows", {{"users", users}}), follow_keys_target(valid));
    // In turn: too short with five characters, a dot, a space inside, too long with 65, a letter
    // outside ASCII, and empty. The literal with the hex escapes is split because the letters a to
    // f after \xA7 would otherwise be read as part of the escape.
    const std::vector<std::string> none_valid = {"abcde",
                                                 "abc.def",
                                                 "abc def",
                                                 std::string(65, 'a'),
                                                 "\xC3\xA7"
                                                 "abcdef",
                                                 ""};
    // With no valid key left there is nothing to ask, so the command answers by itself. "me" is
    // null although someone is signed in, because that id is taken from the site's reply.
    for (const json& users_arg : {json::array(), json(none_valid)}) {
        const std::vector<std::string> targets = sent_by("site_follows", {{"users", users_arg}});
        EXPECT_TRUE(targets.empty()) << users_arg.dump();
        EXPECT_EQ(last.text, R"({"following":[],"me":null})");
    }
    // A single follow refuses a bad key, where the list above skips it.
    for (const std::string& bad :
         {std::string("abcde"), std::string(65, 'b'), std::string("abc.def")}) {
        expect_unsent("site_follow", {{"user", bad}, {"on", true}}, invalid("user"));
    }
    // Six and 64 characters are the shortest and the longest key that pass; 5 and 65 are refused
    // above. The spaces around the key do not count and are not sent.
    for (const std::string& good : {std::string("abcdef"), std::string(64, 'c')}) {
        EXPECT_EQ(sent_target("site_follow", {{"user", " " + good + " "}, {"on", true}}),
                  "/api/follows");
        EXPECT_EQ(last_body(), R"({"on":true,"user":")" + good + R"("})");
    }
}

TEST_F(OfficialCommands, FollowingAPublisherShowsInTheFollows) {
    const std::string my_id = me.sign_up("Ada");
    // Two publishers are asked about but only one is followed below, so the answer must leave the
    // other one out.
    const json asked = {{"users", {"pub_alice01", "pub_bob0002"}}};
    EXPECT_EQ(me.call("site_follows", asked).value(),
              json({{"following", json::array()}, {"me", my_id}}));
    // The answer is compared as text and carries the new number of followers: 1 after the follow
    // and back to 0 after the unfollow.
    EXPECT_EQ(me.call("site_follow", {{"user", "pub_alice01"}, {"on", true}}).text,
              R"({"following":true,"followers":1})");
    EXPECT_EQ(last_body(), R"({"on":true,"user":"pub_alice01"})");
    // Asks the site again after each change, so the follow is seen to be kept there and not just
    // echoed.
    EXPECT_EQ(me.call("site_follows", asked).value(),
              json({{"following", {"pub_alice01"}}, {"me", my_id}}));
    EXPECT_EQ(me.call("site_follow", {{"user", "pub_alice01"}, {"on", false}}).text,
              R"({"following":false,"followers":0})");
    EXPECT_EQ(me.call("site_follows", asked).value(),
              json({{"following", json::array()}, {"me", my_id}}));
    // Signed in, the official pages carry the cookie too.
    EXPECT_TRUE(me.call("site_official_picks").ok);
    EXPECT_TRUE(last_request_had_cookie());
}

// Runs once for a command that needs a session and once for one that works without it. In both
// cases a 401 to a request with the cookie ends the session and emits one event.
TEST_F(OfficialCommands, AnUnauthenticatedReplyToTheCookieEndsTheSessionAndSaysSo) {
    me.sign_up("Ada");
    for (const char* command : {"site_follows", "site_official_news"}) {
        // The first round has ended the session, and the news would then go out without a cookie.
        // A new person signs up so that there is again a session to lose.
        if (std::string(command) == "site_official_news") {
            me.sign_up("Bea");
        }
        // Counted after the sign-up, so that events from signing up do not fall into the
        // difference.
        const std::size_t events_before = session_events();
        const std::string path =
            std::string(command) == "site_follows" ? "/api/follows" : "/api/yenilikler";
        site.force(path,
                   zuv::testing::ForcedAnswer{.status = 401, .body = R"({"error":"oturum"})"});
        const json args = std::string(command) == "site_follows" ? json{{"users", {"pub_alice01"}}}
                                                                 : json::object();
        EXPECT_EQ(refusal(command, args), unauthenticated) << command;
        // Fatal, because the newest event is read next and must be the one this call emitted.
        ASSERT_EQ(session_events(), events_before + 1) << command;
        const shell::EmittedEvent event = me.events().back();
        EXPECT_EQ(event.event, "site-session");
        EXPECT_EQ(event.window, "main");
        // The default is true, so a payload without "signedIn" fails the check and does not pass
        // as signed out.
        EXPECT_EQ(json::parse(event.payload.text).value("signedIn", true), false)
            << event.payload.text;
    }
    // Signed out now: the follows refuse without a request.
    expect_unsent("site_follows", {{"users", {"pub_alice01"}}}, unauthenticated);
}

} // namespace
} // namespace zuv::site
