// The community chat commands against the fake site: the session and argument checks that send
// nothing, the exact queries and bodies (the site's request log), the answers, and the site's
// own rules (membership, slow mode on its clock, who may delete).

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"

namespace zuv::site {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing_people::SitePerson;

const json unauthenticated = {{"kind", "unauthenticated"}};
// The chat commands share this one path. A page is a GET with a cursor in the query; sending,
// marking read and deleting are told apart by the `action` in the body.
const std::string chat_target = "/api/communities/agent-lab/chat";

// Each character takes four bytes in UTF-8, so `astral(500)` is 2000 bytes but 1000 UTF-16 units.
// This lets the length tests tell the ways of counting apart.
std::string astral(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += "\xF0\x9F\x98\x80"; // two UTF-16 units each
    }
    return text;
}

// Two people on one fake site: `me` is Ada, who moderates, and `bob` is a plain member. A test
// first checks what it wants to see signed out, then calls `found_and_join`, and only then
// `write`, which needs the community and the membership.
class CommunityChat : public testing_people::OnePersonSiteTest {
protected:
    // Ada founds "agent-lab" (and so moderates it); Bob joins it.
    void found_and_join() {
        // The order is fixed: Ada needs a session to create the community, and it must exist
        // before Bob can join it.
        ada = me.sign_up("Ada");
        const shell::Answer made =
            me.call("site_community_create",
                    {{"community",
                      {{"name", "Agent Lab"}, {"slug", "agent-lab"}, {"visibility", "acik"}}}});
        ASSERT_TRUE(made.ok) << made.text;
        bob_id = bob.sign_up("Bob");
        const shell::Answer joined = bob.call(
            "site_community_membership", {{"id", "agent-lab"}, {"action", {{"action", "join"}}}});
        ASSERT_TRUE(joined.ok) << joined.text;
    }

    // A message written by `who`; its id.
    std::int64_t write(SitePerson& who, const std::string& text) {
        const shell::Answer sent =
            who.call("site_community_chat_send", {{"id", "agent-lab"}, {"text", text}});
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // A failed send returns 0, which is no valid message id.
        EXPECT_TRUE(sent.ok) << sent.text;
        return sent.ok ? sent.value().at("id").get<std::int64_t>() : 0;
    }

    std::string argument_error(const std::string& command, const json& args) {
        const json answer = refusal(command, args);
        // A wrong argument type is answered with a text. Should an error object come instead, it
        // is dumped, so the prefix check fails with the object in its output and does not throw on
        // the conversion.
        return answer.is_string() ? answer.get<std::string>() : answer.dump();
    }

    // `site` and `root` belong to the base fixture, so they exist before this member is built from
    // them.
    SitePerson bob{site, root.path(), "bob"};
    std::string ada;
    std::string bob_id;
};

TEST_F(CommunityChat, APageNeedsASessionAndSendsOneCursorAtMost) {
    // The second id is malformed and message 0 is invalid, yet both commands answer that there is
    // no session: that check comes before any look at the arguments.
    for (const json& args : {json{{"id", "agent-lab"}}, json{{"id", "not an id!"}}}) {
        EXPECT_EQ(refusal("site_community_chat", args), unauthenticated) << args;
        EXPECT_EQ(refusal("site_community_chat_delete", {{"id", args.at("id")}, {"message", 0}}),
                  unauthenticated);
    }
    EXPECT_TRUE(site.targets().empty());

    found_and_join();
    // At most one cursor is sent. With both given `after` wins, a null counts as not given, and a
    // negative number becomes 0. A plain 0 is still sent and not taken for a missing cursor, and
    // the largest 64-bit number goes through unchanged.
    const struct {
        json args;
        std::string query;
    } cases[] = {
        {{{"id", "agent-lab"}}, ""},
        {{{"id", " Agent-Lab "}, {"after", nullptr}, {"before", nullptr}}, ""},
        {{{"id", "agent-lab"}, {"after", 5}, {"before", 9}}, "?after=5"},
        {{{"id", "agent-lab"}, {"after", -5}}, "?after=0"},
        {{{"id", "agent-lab"}, {"after", nullptr}, {"before", 9}}, "?before=9"},
        {{{"id", "agent-lab"}, {"before", -1}}, "?before=0"},
        {{{"id", "agent-lab"}, {"after", 0}}, "?after=0"},
        {{{"id", "agent-lab"}, {"before", INT64_MAX}}, "?before=9223372036854775807"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sent_by("site_community_chat", c.args),
                  std::vector<std::string>{chat_target + c.query})
            << c.args;
        EXPECT_TRUE(last.ok) << last.text;
        EXPECT_EQ(site.requests().back().method, "GET");
    }

    // Signed in now, so these refusals come from the arguments. The count taken here shows at the
    // end that none of them sent a request.
    const std::size_t before = site.targets().size();
    EXPECT_EQ(refusal("site_community_chat", {{"id", " "}}), invalid("community"));
    // 121 characters are more than a community id may have.
    EXPECT_EQ(refusal("site_community_chat", {{"id", std::string(121, 'a')}}),
              invalid("community"));
    // Nothing is converted: a fraction, a text and a boolean are all refused. The last value is
    // one above the largest signed 64-bit number, and it is refused too, not wrapped to a negative
    // one.
    for (const json& after : {json(1.5), json("5"), json(true), json(9223372036854775808ULL)}) {
        EXPECT_EQ(argument_error("site_community_chat", {{"id", "agent-lab"}, {"after", after}})
                      .rfind("invalid args `after` for command `site_community_chat`: ", 0),
                  0U)
            << after;
    }
    EXPECT_EQ(site.targets().size(), before);
}

TEST_F(CommunityChat, APageHoldsTheMessagesTheMarkerAndTheModeratorFlag) {
    found_and_join();
    const std::int64_t hello = write(me, "  Hello  ");
    const std::int64_t hi = write(bob, "Hi Ada");

    // Read as Bob, so `mine` is false on Ada's message and true on his own. Ada's text was sent
    // with blanks around it and is stored without them.
    const json page = bob.call("site_community_chat", {{"id", "agent-lab"}}).value();
    ASSERT_EQ(page.at("items").size(), 2U) << page;
    EXPECT_EQ(page.at("items").at(0).at("id"), hello);
    EXPECT_EQ(page.at("items").at(0).at("text"), "Hello");
    EXPECT_EQ(page.at("items").at(0).at("mine"), false);
    EXPECT_EQ(page.at("items").at(0).at("sender").at("id"), ada);
    EXPECT_EQ(page.at("items").at(0).at("sender").at("name"), "Ada");
    EXPECT_EQ(page.at("items").at(1).at("mine"), true);
    EXPECT_EQ(page.at("more"), false);
    EXPECT_EQ(page.at("lastRead"), hi); // one's own message counts as read
    // Null means slow mode is off; when it is on, this is its length in seconds, as the slow mode
    // test shows.
    EXPECT_EQ(page.at("slow"), nullptr);
    EXPECT_EQ(page.at("moderator"), false);
    // The flag depends on who reads: the same chat says true to its founder and false to Bob.
    EXPECT_EQ(me.call("site_community_chat", {{"id", "agent-lab"}}).value().at("moderator"), true);

    // `after` leaves out the message it names: asking after `hello` returns only `hi`.
    const json after = bob.call("site_community_chat", {{"id", "agent-lab"}, {"after", hello}})
                           .value()
                           .at("items");
    ASSERT_EQ(after.size(), 1U);
    EXPECT_EQ(after.at(0).at("id"), hi);

    // Bob's message is unread for Ada until her marker passes it, in the notifications and on
    // her card in My communities.
    const auto unread_chats = [&] {
        return me.call("site_notifications").value().at("communities").get<int>();
    };
    // Ada is in just one community, so its card is the first in the list.
    const auto card_unread = [&] {
        return me.call("site_communities_mine", {{"list", "uye"}, {"before", nullptr}})
            .value()
            .at("items")
            .at(0)
            .at("unread");
    };
    EXPECT_EQ(unread_chats(), 1);
    EXPECT_EQ(card_unread(), true);
    EXPECT_EQ(me.call("site_community_chat_read", {{"id", "agent-lab"}, {"last", hello}}).value(),
              nullptr);
    // The marker stands at `hello`, which is before Bob's `hi`, so the chat still counts as
    // unread.
    EXPECT_EQ(unread_chats(), 1);
    // The marker moves to the message given, a negative one to 0.
    EXPECT_EQ(me.call("site_community_chat_read", {{"id", "agent-lab"}, {"last", hi}}).value(),
              nullptr);
    // The `last` argument travels as `id`. The body is compared as exact text, so the order of its
    // keys counts as well.
    EXPECT_EQ(site.requests().back().body,
              R"({"action":"okundu","id":)" + std::to_string(hi) + "}");
    EXPECT_EQ(unread_chats(), 0);
    EXPECT_EQ(card_unread(), false);
    // The marker is kept by the site and comes back as `lastRead` on the next page.
    EXPECT_EQ(me.call("site_community_chat", {{"id", "agent-lab"}}).value().at("lastRead"), hi);
    EXPECT_EQ(me.call("site_community_chat_read", {{"id", "Agent-Lab"}, {"last", -3}}).value(),
              nullptr);
    EXPECT_EQ(site.requests().back().target, chat_target);
    // -3 was sent as 0, and the community id went into the path in lower case.
    EXPECT_EQ(site.requests().back().body, R"({"action":"okundu","id":0})");

    // Who is no member reads nothing of it.
    SitePerson eve{site, root.path(), "eve"};
    eve.sign_up("Eve");
    EXPECT_EQ(eve.call("site_community_chat", {{"id", "agent-lab"}}).value(),
              (json{{"kind", "forbidden"}, {"code", "uye-degil"}}));
    // Eve is signed in, so this is the site's refusal for want of membership, not the one for a
    // missing session.
    EXPECT_EQ(eve.call("site_community_chat_send", {{"id", "agent-lab"}, {"text", "x"}}).value(),
              (json{{"kind", "forbidden"}, {"code", "uye-degil"}}));
}

TEST_F(CommunityChat, ATextIsTrimmedAndCountedInUtf16Units) {
    found_and_join();
    // The limit is 1000 units after trimming. The first text has 1004 characters with its blanks
    // and passes. 998 letters and one astral character make exactly 1000 units and pass; 999 and
    // one make 1001 and are refused, although that is only 1000 characters.
    const struct {
        std::string text;
        std::string sent; // empty: refused with `error`
        json error;
    } cases[] = {
        {" \n" + std::string(1000, 'a') + "\t ", std::string(1000, 'a'), nullptr},
        {std::string(1001, 'a'), "", invalid("text", "too-long")},
        {std::string(998, 'a') + astral(1), std::string(998, 'a') + astral(1), nullptr},
        {std::string(999, 'a') + astral(1), "", invalid("text", "too-long")},
        {astral(500), astral(500), nullptr},
        {"   ", "", invalid("text", "required")},
        {"", "", invalid("text", "required")},
    };
    for (const auto& c : cases) {
        const std::size_t before = site.targets().size();
        const shell::Answer answer =
            me.call("site_community_chat_send", {{"id", " Agent-Lab "}, {"text", c.text}});
        // A refused text must not reach the site, so the request count stays where it was. The
        // checks further down are for texts that were sent.
        if (c.sent.empty()) {
            EXPECT_EQ(answer.value(), c.error) << c.text.size();
            EXPECT_EQ(site.targets().size(), before);
            continue;
        }
        ASSERT_TRUE(answer.ok) << answer.text;
        EXPECT_EQ(answer.value().at("text"), c.sent);
        EXPECT_EQ(site.requests().back().target, chat_target);
        // The trimmed text is what goes out, not what the caller typed.
        EXPECT_EQ(site.requests().back().body,
                  json({{"action", "gonder"}, {"text", c.sent}}).dump());
    }
    // The community id is checked before the text.
    EXPECT_EQ(refusal("site_community_chat_send", {{"id", "a b"}, {"text", ""}}),
              invalid("community"));
    // The site's refusal of the content belongs to the text.
    EXPECT_EQ(refusal("site_community_chat_send", {{"id", "agent-lab"}, {"text", "yasak word"}}),
              invalid("text", "icerik"));
}

TEST_F(CommunityChat, ASuccessWithoutTheStoredMessageIsABadResponse) {
    found_and_join();
    const json bad_201 = {{"kind", "server"}, {"status", 201}, {"code", "bad-response"}};
    // The replies come with 201, 200 and 202, but the error says 201 each time: when no message is
    // found in a success, the status is a fixed one and not the reply's.
    for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
             {201, "{}"}, {200, R"({"message":null})"}, {202, "[]"}}) {
        site.force(chat_target, {.status = status, .body = body});
        EXPECT_EQ(refusal("site_community_chat_send", {{"id", "agent-lab"}, {"text", "x"}}),
                  bad_201)
            << body;
    }
    // Here a message is present but does not read, and the error carries the reply's real status,
    // 200.
    site.force(chat_target, {.status = 200, .body = R"({"message":{"text":null}})"});
    EXPECT_EQ(refusal("site_community_chat_send", {{"id", "agent-lab"}, {"text", "x"}}),
              (json{{"kind", "server"}, {"status", 200}, {"code", "bad-response"}}));

    // Marking read and deleting take any JSON, but not an empty body.
    for (const std::string body : {"{}", "null", "3", R"({"ok":true})"}) {
        site.force(chat_target, {.body = body});
        EXPECT_EQ(me.call("site_community_chat_read", {{"id", "agent-lab"}, {"last", 1}}).value(),
                  nullptr);
        site.force(chat_target, {.body = body});
        EXPECT_EQ(
            me.call("site_community_chat_delete", {{"id", "agent-lab"}, {"message", 1}}).value(),
            nullptr);
    }
    for (const std::string command : {"site_community_chat_read", "site_community_chat_delete"}) {
        // An empty body is not JSON, so even with status 200 it is a bad response.
        site.force(chat_target, {.status = 200, .body = ""});
        // The two commands name their message differently: `last` when marking read, `message`
        // when deleting.
        const json args = command.ends_with("read") ? json{{"id", "agent-lab"}, {"last", 1}}
                                                    : json{{"id", "agent-lab"}, {"message", 1}};
        EXPECT_EQ(refusal(command, args),
                  (json{{"kind", "server"}, {"status", 200}, {"code", "bad-response"}}));
    }
}

TEST_F(CommunityChat, SignedOutSendsAndReadsStillGoOutWithoutACookie) {
    // Unlike reading a page or deleting, these two have no session check of their own. The request
    // goes out and the site refuses it.
    for (const auto& [command, args] : std::vector<std::pair<std::string, json>>{
             {"site_community_chat_send", {{"id", "agent-lab"}, {"text", "hi"}}},
             {"site_community_chat_read", {{"id", "agent-lab"}, {"last", 4}}}}) {
        EXPECT_EQ(sent_by(command, args), std::vector<std::string>{chat_target});
        EXPECT_FALSE(site.requests().back().header("Cookie").has_value());
        // The answer equals the one the client gives by itself, so only the request log tells the
        // two cases apart.
        EXPECT_EQ(last.value(), unauthenticated);
    }
}

TEST_F(CommunityChat, OwnMessagesGoWithinTwoMinutesAndModeratorsDeleteAny) {
    found_and_join();
    // All three are written before the clock moves, so that `late` is old enough later on while
    // `mine` can still be deleted in time.
    const std::int64_t mine = write(bob, "mine");
    const std::int64_t late = write(bob, "late");
    const std::int64_t adas = write(me, "ada's");

    const std::size_t before = site.targets().size();
    // A message id must be positive; 0 and below are refused without a request.
    for (const std::int64_t message : {0, -1}) {
        EXPECT_EQ(
            refusal("site_community_chat_delete", {{"id", "agent-lab"}, {"message", message}}),
            invalid("id"));
    }
    // Both arguments are bad here, and the community is the one reported, so it is checked first.
    EXPECT_EQ(refusal("site_community_chat_delete", {{"id", "a.b"}, {"message", 0}}),
              invalid("community"));
    EXPECT_EQ(site.targets().size(), before);
    EXPECT_EQ(argument_error("site_community_chat_delete", {{"id", "agent-lab"}, {"message", 2.5}})
                  .rfind("invalid args `message` for command `site_community_chat_delete`: ", 0),
              0U);

    // Deleted right after it was written, so Bob's own time limit has not run out.
    EXPECT_EQ(
        bob.call("site_community_chat_delete", {{"id", "Agent-Lab"}, {"message", mine}}).value(),
        nullptr);
    EXPECT_EQ(site.requests().back().target, chat_target);
    EXPECT_EQ(site.requests().back().body, R"({"action":"sil","id":)" + std::to_string(mine) + "}");
    // The site gives Bob this same refusal twice: for Ada's message, which is not his, and for his
    // own once it is too old.
    const json forbidden = {{"kind", "forbidden"}, {"code", "yetki"}};
    EXPECT_EQ(
        bob.call("site_community_chat_delete", {{"id", "agent-lab"}, {"message", adas}}).value(),
        forbidden);
    // Exactly two minutes are already too late for Bob, while Ada as moderator can still delete
    // the same message.
    site.advance_clock(120s);
    EXPECT_EQ(
        bob.call("site_community_chat_delete", {{"id", "agent-lab"}, {"message", late}}).value(),
        forbidden);
    EXPECT_EQ(
        me.call("site_community_chat_delete", {{"id", "agent-lab"}, {"message", late}}).value(),
        nullptr);
    // `mine` and `late` are gone; the refused attempts left Ada's message in place.
    const json page = me.call("site_community_chat", {{"id", "agent-lab"}}).value();
    ASSERT_EQ(page.at("items").size(), 1U) << page;
    EXPECT_EQ(page.at("items").at(0).at("id"), adas);
}

TEST_F(CommunityChat, SlowModeHoldsBackMembersButNotModerators) {
    found_and_join();
    ASSERT_EQ(
        site.control("/__fake/community-chat", json{{"community", "agent-lab"}, {"slow", 30}}),
        200);
    // This message starts the 30 second wait that the next sends run into.
    write(bob, "first");
    // The wait left, in whole seconds rounded up; the wall clock runs on beside the site's.
    const auto wait_left = [&] {
        const json refused =
            bob.call("site_community_chat_send", {{"id", "agent-lab"}, {"text", "second"}}).value();
        EXPECT_EQ(refused.at("kind"), "rateLimited") << refused;
        // Without a `retryAfter` this gives 0, which fails the lower bounds below and does not
        // throw.
        return refused.value("retryAfter", 0);
    };
    const int first_wait = wait_left();
    // The lower bound leaves five seconds for a slow test run.
    EXPECT_GE(first_wait, 25);
    EXPECT_LE(first_wait, 30);
    site.advance_clock(12s);
    const int second_wait = wait_left();
    EXPECT_GE(second_wait, 1);
    // The refused attempt did not start the wait again: after 30 seconds left and 12 gone, at most
    // 18 may remain.
    EXPECT_LE(second_wait, first_wait - 12);
    // Two messages in a row, with no wait between them: slow mode does not hold Ada back.
    write(me, "moderators write at will");
    write(me, "and again");
    EXPECT_EQ(bob.call("site_community_chat", {{"id", "agent-lab"}}).value().at("slow"), 30);
    // The wait is rounded up, so moving the clock by it covers all that is left and Bob's next
    // message must pass.
    site.advance_clock(std::chrono::seconds(second_wait));
    write(bob, "second");

    // Slow mode is turned off along with the closing, so the refusal below comes from the closed
    // chat and not from a wait after Bob's last message.
    ASSERT_EQ(site.control("/__fake/community-chat",
                           json{{"community", "agent-lab"}, {"slow", 0}, {"closed", true}}),
              200);
    EXPECT_EQ(bob.call("site_community_chat_send", {{"id", "agent-lab"}, {"text", "x"}}).value(),
              (json{{"kind", "forbidden"}, {"code", "kapali"}}));
}

} // namespace
} // namespace zuv::site
