// The fake site's direct messages as the message commands meet them: the boxes and their
// pages, a conversation's pages, deletion that keeps the other's copy, taken-back messages,
// the read marks behind the notification count, and the refusals.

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

// Each test gets a new fake site with Ada and Bob already signed up and not connected. The helpers
// run commands as either person and return the parsed answer, so the tests read as a conversation
// between the two.
class MessageSite : public ::testing::Test {
protected:
    // The answer of a call that must succeed.
    static json ok(SitePerson& who, const std::string& command, const json& args) {
        const shell::Answer answer = who.call(command, args);
        // A failure is recorded but doesn't stop the test. The error object is returned, and a
        // later at() on a missing key then throws.
        EXPECT_TRUE(answer.ok) << command << " " << args.dump() << " " << answer.text;
        return answer.value();
    }

    // Without a cursor this gives the newest page. With one, pass the next value of the page
    // before.
    static json box(SitePerson& who, bool requests, const json& before = nullptr) {
        return ok(who, "site_messages_inbox", {{"requests", requests}, {"before", before}});
    }

    static json thread(SitePerson& who, std::int64_t id, const json& after = nullptr,
                       const json& before = nullptr) {
        return ok(who, "site_messages_thread", {{"id", id}, {"after", after}, {"before", before}});
    }

    static std::vector<std::string> texts(const json& page) {
        // Keeps the order of the page, so comparing the result also checks that messages run from
        // oldest to newest.
        std::vector<std::string> out;
        for (const json& item : page.at("items")) {
            out.push_back(item.at("text"));
        }
        return out;
    }

    // Sends a text; the stored message with its conversation.
    static json send(SitePerson& who, const std::string& to, const std::string& text) {
        return ok(who, "site_messages_send", {{"to", to}, {"text", text}});
    }

    // The order of these members matters, since they are built from top to bottom. The environment
    // must point to the temporary folder before the site and the people exist, and the sign-ups
    // that fill in the ids need both.
    zuv::testing::TempDir root;
    zuv::testing::TempDir config;
    zuv::testing::ScopedEnv config_home{"XDG_CONFIG_HOME", config.path().string()};
    zuv::testing::FakeSite site;
    SitePerson ada{site, root.path(), "ada"};
    SitePerson bob{site, root.path(), "bob"};
    std::string ada_id = ada.sign_up("Ada");
    std::string bob_id = bob.sign_up("Bob");
};

TEST_F(MessageSite, BetweenConnectionsTheFirstMessageOpensTheConversationAtOnce) {
    // The connection needs both steps, the request from one side and the acceptance from the
    // other. Without it the first message would land in Bob's request box.
    ok(ada, "site_people_connect", {{"user", bob_id}, {"action", "request"}});
    ok(bob, "site_people_connect", {{"user", ada_id}, {"action", "accept"}});
    const std::int64_t id = send(ada, bob_id, "hello").at("conversation");
    EXPECT_EQ(box(bob, true).at("items"), json::array());
    EXPECT_EQ(box(bob, false).at("items").at(0).at("id"), id);
    EXPECT_EQ(thread(bob, id).at("state"), "acik");
    // Both write on, and a send to the other finds the same conversation.
    EXPECT_EQ(send(bob, ada_id, "hi").at("conversation"), id);
    EXPECT_EQ(texts(thread(ada, id)), (std::vector<std::string>{"hello", "hi"}));
}

TEST_F(MessageSite, ARequestWaitsUntilAcceptedAndCountsInTheNotifications) {
    const std::int64_t id = send(ada, bob_id, "hello").at("conversation");
    // The writer sees it in the inbox, the other in the request box only.
    EXPECT_EQ(box(ada, false).at("items").at(0).at("id"), id);
    EXPECT_EQ(box(ada, false).at("requests"), 0);
    EXPECT_EQ(box(bob, false).at("items"), json::array());
    // The request box carries two counts: requests is the number of waiting conversations, unread
    // the number of messages not yet read.
    const json requests = box(bob, true);
    EXPECT_EQ(requests.at("requests"), 1);
    EXPECT_EQ(requests.at("unread"), 1);
    EXPECT_EQ(ok(bob, "site_notifications", json::object()).at("dm"), 1);
    EXPECT_EQ(ok(ada, "site_notifications", json::object()).at("dm"), 0);
    const json istek = json::parse(R"({"kind":"forbidden","code":"istek"})");
    // Until the request is accepted neither side can write: Bob can't answer it, and Ada can't add
    // to it.
    EXPECT_EQ(bob.call("site_messages_reply", {{"id", id}, {"text", "hi"}}).value(), istek);
    EXPECT_EQ(ada.call("site_messages_send", {{"to", bob_id}, {"text", "again"}}).value(), istek);

    // Accepting someone else's request changes nothing.
    ok(ada, "site_messages_act", {{"id", id}, {"action", "kabul"}});
    EXPECT_EQ(box(bob, true).at("requests"), 1);
    ok(bob, "site_messages_act", {{"id", id}, {"action", "kabul"}});
    EXPECT_EQ(box(bob, true).at("items"), json::array());
    // Accepting moves the conversation to the inbox but doesn't mark it read. Only "okundu" clears
    // the count, here and in the notifications.
    EXPECT_EQ(box(bob, false).at("items").at(0).at("unread"), 1);
    ok(bob, "site_messages_act", {{"id", id}, {"action", "okundu"}});
    EXPECT_EQ(box(bob, false).at("items").at(0).at("unread"), 0);
    EXPECT_EQ(ok(bob, "site_notifications", json::object()).at("dm"), 0);
}

TEST_F(MessageSite, AConversationPagesTwentyMessagesByTheirIds) {
    // Connecting first is needed because the second message would otherwise be refused while the
    // request waits.
    ok(ada, "site_people_connect", {{"user", bob_id}, {"action", "request"}});
    ok(bob, "site_people_connect", {{"user", ada_id}, {"action", "accept"}});
    std::vector<std::int64_t> ids;
    std::int64_t id = 0;
    // Ada writes the even messages and Bob the odd ones. That is why m5 isn't Ada's own further
    // down, while m24 is.
    for (int i = 0; i < 25; ++i) {
        const json sent =
            send(i % 2 == 0 ? ada : bob, i % 2 == 0 ? bob_id : ada_id, "m" + std::to_string(i));
        id = sent.at("conversation");
        ids.push_back(sent.at("message").at("id"));
    }
    // With 25 messages and 20 to a page, the newest page runs from m5 to m24, and more says that
    // m0 to m4 are still to come.
    const json newest = thread(ada, id);
    ASSERT_EQ(newest.at("items").size(), 20U);
    EXPECT_EQ(newest.at("items").at(0).at("text"), "m5");
    EXPECT_EQ(newest.at("items").at(0).at("mine"), false);
    EXPECT_EQ(newest.at("items").at(19).at("text"), "m24");
    EXPECT_EQ(newest.at("items").at(19).at("mine"), true);
    EXPECT_EQ(newest.at("more"), true);
    // Both cursors leave out the message they name: before m5 ends at m4, and after m22 begins at
    // m23.
    const json older = thread(ada, id, nullptr, ids[5]);
    EXPECT_EQ(texts(older), (std::vector<std::string>{"m0", "m1", "m2", "m3", "m4"}));
    EXPECT_EQ(older.at("more"), false);
    EXPECT_EQ(texts(thread(ada, id, ids[22])), (std::vector<std::string>{"m23", "m24"}));
    EXPECT_EQ(thread(ada, id, ids[24]).at("items"), json::array());
    // With after, the page fills from the cursor onwards and not from the newest end, so 0 gives
    // the 20 oldest messages, starting at m0.
    EXPECT_EQ(thread(ada, id, 0).at("items").size(), 20U);
    EXPECT_EQ(thread(ada, id, 0).at("items").at(0).at("text"), "m0");
}

TEST_F(MessageSite, TheInboxPagesTwentyConversationsNewestFirst) {
    std::vector<std::string> others;
    for (int i = 0; i < 21; ++i) {
        SitePerson other(site, root.path(), "p" + std::to_string(i));
        others.push_back(other.sign_up("Person " + std::to_string(i)));
    }
    // Sending in a loop of its own fixes the order of the conversations: the last person written
    // to comes first in the inbox, and the first one is left alone on the second page.
    for (const std::string& other : others) {
        send(ada, other, "hello");
    }
    const json first = box(ada, false);
    ASSERT_EQ(first.at("items").size(), 20U);
    EXPECT_EQ(first.at("items").at(0).at("with").at("id"), others[20]);
    // The cursor is text because the inbox command refuses a number. Passing it back unchanged is
    // all that paging takes.
    ASSERT_TRUE(first.at("next").is_string());
    const json rest = box(ada, false, first.at("next"));
    ASSERT_EQ(rest.at("items").size(), 1U);
    EXPECT_EQ(rest.at("items").at(0).at("with").at("id"), others[0]);
    EXPECT_TRUE(rest.at("next").is_null());
}

TEST_F(MessageSite, DeletingKeepsTheOthersCopyAndANewMessageBringsItBack) {
    const std::int64_t id = send(ada, bob_id, "hello").at("conversation");
    // Bob has to accept first, or his replies would be refused.
    ok(bob, "site_messages_act", {{"id", id}, {"action", "kabul"}});
    ok(bob, "site_messages_reply", {{"id", id}, {"text", "hi"}});
    ok(ada, "site_messages_act", {{"id", id}, {"action", "sil"}});
    EXPECT_EQ(box(ada, false).at("items"), json::array());
    EXPECT_EQ(ada.call("site_messages_thread", {{"id", id}}).value(),
              json::parse(R"({"kind":"notFound","code":"yok"})"));
    EXPECT_EQ(texts(thread(bob, id)), (std::vector<std::string>{"hello", "hi"}));

    ok(bob, "site_messages_reply", {{"id", id}, {"text", "still there?"}});
    // The conversation returns under the same id, but Ada sees only what came after her deletion.
    // "hello" and "hi" stay hidden from her.
    EXPECT_EQ(texts(thread(ada, id)), (std::vector<std::string>{"still there?"}));
    EXPECT_EQ(box(ada, false).at("items").at(0).at("unread"), 1);
}

TEST_F(MessageSite, OnlyAnOwnFreshMessageCanBeTakenBackAndTheRowThenShowsNoLast) {
    const json hello = send(ada, bob_id, "hello");
    const std::int64_t id = hello.at("conversation");
    const std::int64_t message = hello.at("message").at("id");
    const json gone = json::parse(R"({"kind":"notFound","code":"yok"})");
    // Bob can't take back Ada's message, and message + 1 doesn't exist. Both get the same answer
    // as a message that was never there.
    EXPECT_EQ(bob.call("site_messages_undo", {{"id", id}, {"message", message}}).value(), gone);
    EXPECT_EQ(ada.call("site_messages_undo", {{"id", id}, {"message", message + 1}}).value(), gone);
    // Moves the fake site's clock, so the test doesn't wait. A message 119 seconds old can still
    // be taken back.
    site.advance_clock(std::chrono::milliseconds(119'000));
    EXPECT_EQ(ada.call("site_messages_undo", {{"id", id}, {"message", message}}).text, "null");
    EXPECT_EQ(ada.call("site_messages_undo", {{"id", id}, {"message", message}}).value(), gone);
    // The row stays in the inbox after its only message is gone, so a reader of these rows must
    // cope with a null last. Bob's unread count drops as well.
    EXPECT_TRUE(box(ada, false).at("items").at(0).at("last").is_null());
    EXPECT_EQ(box(bob, true).at("items").at(0).at("unread"), 0);
    EXPECT_EQ(ok(bob, "site_notifications", json::object()).at("dm"), 0);
}

TEST_F(MessageSite, TheSiteRefusesBlockedWritersWordsItDoesNotAllowAndStrangeReports) {
    const std::int64_t id = send(ada, bob_id, "hello").at("conversation");
    EXPECT_EQ(bob.call("site_messages_report", {{"id", id}, {"message", 999}, {"reason", "spam"}})
                  .value(),
              json::parse(R"({"kind":"notFound","code":"yok"})"));
    // Leaving out message reports the conversation as a whole, which works although a message
    // number that doesn't exist is refused.
    EXPECT_EQ(bob.call("site_messages_report", {{"id", id}, {"reason", "spam"}}).text, "null");
    EXPECT_EQ(ada.call("site_messages_send", {{"to", ada_id}, {"text", "me"}}).value(),
              json::parse(R"({"kind":"notFound","code":"yok"})"));
    // The word is found whatever its case and with punctuation behind it, but not inside "cargo".
    // That text passes the word check and meets the waiting request instead, so the words are
    // checked before the request is.
    EXPECT_EQ(ada.call("site_messages_send", {{"to", bob_id}, {"text", "ARGO!"}}).value(),
              json::parse(R"({"kind":"validation","code":"icerik","field":"text"})"));
    EXPECT_EQ(ada.call("site_messages_send", {{"to", bob_id}, {"text", "cargo"}}).value(),
              json::parse(R"({"kind":"forbidden","code":"istek"})"));

    ok(ada, "site_people_block", {{"user", bob_id}, {"kind", "engel"}});
    const json engelli = json::parse(R"({"kind":"forbidden","code":"engelli"})");
    // Bob's reply would be refused anyway while the request waits, so getting "engelli" shows that
    // the block is checked before that. The block also takes the conversation out of his request
    // box and his notification count.
    EXPECT_EQ(bob.call("site_messages_send", {{"to", ada_id}, {"text", "hi"}}).value(), engelli);
    EXPECT_EQ(bob.call("site_messages_reply", {{"id", id}, {"text", "hi"}}).value(), engelli);
    EXPECT_EQ(box(bob, true).at("items"), json::array());
    EXPECT_EQ(ok(bob, "site_notifications", json::object()).at("dm"), 0);
}

} // namespace
} // namespace zuv::site
