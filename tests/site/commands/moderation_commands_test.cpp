// The moderation commands through the dispatcher against the fake site: topics pinned, locked
// and deleted and chat messages deleted by the owner and by moderators by their permission bits,
// the community's insights from the visits it recorded, and its moderation log paged newest
// first; the exact requests and bodies, the checks that send nothing, and the replies that do
// not read.

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "manage_commands_fixture.hpp"
#include "support/project_folders.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;
using testing_people::SitePerson;
using testing_people::targets_since;

// Reads a golden file whole and as raw bytes. When the file cannot be opened nothing is copied and
// the result is an empty string, so a missing fixture shows up as a failed comparison and not as
// an error of its own.
std::string moderation_fixture(const std::string& name) {
    // Binary mode keeps line endings as they are stored, which the byte comparisons against these
    // files depend on.
    std::ifstream file(zuv::testing::source_folder() / "tests/site/manage/golden" / name,
                       std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each test starts with an owner and two joined members who hold no moderator bits yet; a test
// hands out the bits it needs through moderator(). The tests read `sent` and last_body() right
// after a call, because the next command replaces what they show.
class ModerationCommands : public ManageCommandsFixture {
protected:
    void SetUp() override {
        ManageCommandsFixture::SetUp();
        // The loop goes over pointers so that it acts on the fixture's own people and not on
        // copies. A failed join is fatal here, and googletest then skips the test body, so no test
        // runs with half its members.
        for (SitePerson* member : {&ada, &bo}) {
            ASSERT_TRUE(member
                            ->call("site_community_membership",
                                   {{"id", "agent-lab"}, {"action", {{"action", "join"}}}})
                            .ok);
        }
    }

    // Makes the member a moderator with exactly these permission bits.
    void moderator(const std::string& user, int perms) {
        // The role is set by a real command of the owner, so it sends a request of its own. Call
        // this before the command whose requests are to be checked. The number is a sum of bits:
        // 15 is 1 + 2 + 4 + 8 and so lacks 32.
        ok(owner, "site_manage_member",
           {{"id", "agent-lab"},
            {"action",
             {{"action", "role"}, {"user", user}, {"role", "moderator"}, {"perms", perms}}}});
    }

    // Returns the id the site gave the topic, which the later commands and the expected bodies are
    // built from.
    std::string new_topic(SitePerson& who) {
        return ok(who, "site_community_topic_create",
                  {{"id", "agent-lab"},
                   {"title", "Rules of the lab"},
                   {"body", "Be kind to agents."}})
            .at("id")
            .get<std::string>();
    }

    // Asks the site afresh, as the owner, instead of trusting the answer of the pin command. This
    // is a request too, so the tests check `sent` and the last body before they call it.
    bool pinned(const std::string& topic) {
        const json answer = ok(owner, "site_community_topic", {{"id", topic}});
        // The record is taken from under "topic" when the answer wraps it, and otherwise the
        // answer itself is the record. Both choices refer into `answer`, which lives until the
        // return.
        const json& record = answer.contains("topic") ? answer.at("topic") : answer;
        return record.at("pinned").get<bool>();
    }

    // The refusal expected when the site finds the permission bit lacking. It is compared as JSON,
    // so the order of its keys does not matter.
    static json forbidden() { return {{"kind", "forbidden"}, {"code", "yetki"}}; }
};

// One topic goes through pin, unpin, lock and delete by the member with the bit 4, with one
// refused try by the member with the bit 8 in between. The steps build on each other, so their
// order matters.
TEST_F(ModerationCommands, TopicActionsFollowTheBit4AndSwitchOnTheSite) {
    // The owner writes the topic, so what the moderator does to it rests on the bit and not on
    // being its author.
    const std::string topic = new_topic(owner);
    moderator(ada_id, 4);
    moderator(bo_id, 8);

    // The moderator with the bit 4 pins and unpins with the same action.
    EXPECT_EQ(ok(ada, "site_manage_topic", {{"topic", topic}, {"action", "pin"}}), json());
    // Exactly one request, to a path that does not name the community: the topic's id in the body
    // is enough.
    EXPECT_EQ(sent, std::vector<std::string>{"/api/konular"});
    // The command's word "pin" becomes the site's "sabitle". The body is compared as text, and
    // nlohmann's default objects keep their keys sorted, so "action" stands before "id".
    EXPECT_EQ(last_body(), R"({"action":"sabitle","id":")" + topic + R"("})");
    EXPECT_TRUE(pinned(topic));
    // The spaces around the id are trimmed before it is sent, so the body is the same as before.
    // As the action is a switch, this second pin takes the first one back.
    ok(ada, "site_manage_topic", {{"topic", " " + topic + " "}, {"action", "pin"}});
    EXPECT_EQ(last_body(), R"({"action":"sabitle","id":")" + topic + R"("})");
    EXPECT_FALSE(pinned(topic));
    ok(ada, "site_manage_topic", {{"topic", topic}, {"action", "lock"}});
    EXPECT_EQ(last_body(), R"({"action":"kilit","id":")" + topic + R"("})");

    // Without the bit 4 the site refuses.
    EXPECT_EQ(refused(bo, "site_manage_topic", {{"topic", topic}, {"action", "pin"}}), forbidden());
    // The refused call did send its request: the command does not judge the bits itself, the site
    // does.
    EXPECT_EQ(sent, std::vector<std::string>{"/api/konular"});
    EXPECT_TRUE(ada.call("site_manage_topic", {{"topic", topic}, {"action", "delete"}}).ok);
    EXPECT_EQ(last_body(), R"({"action":"sil","id":")" + topic + R"("})");
    // The topic was the only one in the community, so an empty list shows that it is really gone.
    EXPECT_EQ(ok(owner, "site_community_topics", {{"id", "agent-lab"}}).at("items"), json::array());

    // The fake site keeps its log oldest first, each line made of the act, who did it and what it
    // was done to.
    const std::vector<std::string> log = site.community_audit("agent-lab");
    // Fatal, because stepping back four entries from the end of a shorter log would be undefined.
    ASSERT_GE(log.size(), 4U);
    // Only the tail is compared, since the role changes above are logged acts as well. Pin and
    // unpin leave the same line twice, and the refused try leaves none between them.
    EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()),
              (std::vector<std::string>{
                  "konu-sabit " + ada_id + " " + topic, "konu-sabit " + ada_id + " " + topic,
                  "konu-kilit " + ada_id + " " + topic, "konu-sil " + ada_id + " " + topic}));
}

// The two members hold the bits the other way round from what would let the first one succeed: 4
// is enough for topics but not for chat, and 8 is enough for chat.
TEST_F(ModerationCommands, ChatMessagesOfOthersNeedTheBit8) {
    moderator(ada_id, 4);
    moderator(bo_id, 8);
    // The owner sends the line, so to either moderator it is a message of someone else.
    const json line = ok(owner, "site_community_chat_send", {{"id", "agent-lab"}, {"text", "hi"}});
    const std::int64_t message = line.at("id").get<std::int64_t>();

    EXPECT_EQ(refused(ada, "site_manage_chat_delete", {{"id", "agent-lab"}, {"message", message}}),
              forbidden());
    // The id is written "Agent-Lab" on purpose: the path below shows it in lower case.
    EXPECT_EQ(ok(bo, "site_manage_chat_delete", {{"id", "Agent-Lab"}, {"message", message}}),
              json());
    EXPECT_EQ(sent, std::vector<std::string>{"/api/communities/agent-lab/chat"});
    // The message id travels as a bare number, unlike the topic id, which is quoted text.
    EXPECT_EQ(last_body(), R"({"action":"sil","id":)" + std::to_string(message) + "}");
    // The log line ends with the id of the message's author, not with the id of the message.
    EXPECT_EQ(site.community_audit("agent-lab").back(), "mesaj-sil " + bo_id + " " + owner_id);
    EXPECT_EQ(ok(owner, "site_community_chat", {{"id", "agent-lab"}}).at("items"), json::array());
}

TEST_F(ModerationCommands, ArgumentsAreCheckedBeforeAnythingIsSent) {
    // The rows also fix the order of the checks. With "a/b" and "unpin" both wrong the topic is
    // named, and with "a b" and message 0, or "bad id" and 14 days, the community is named. An
    // action is not trimmed, so " pin" is refused although a padded topic passes. A wrong type
    // fails earlier, in the command layer: -1 days is such a case, while 0 days is a readable
    // number that is then refused.
    const struct {
        std::string command;
        json args;
        json answer; // null: the command layer's argument error
    } rows[] = {
        {"site_manage_topic", {{"topic", "t1"}, {"action", "Pin"}}, invalid("action")},
        {"site_manage_topic", {{"topic", "t1"}, {"action", " pin"}}, invalid("action")},
        {"site_manage_topic", {{"topic", "t1"}, {"action", "unpin"}}, invalid("action")},
        {"site_manage_topic", {{"topic", "a/b"}, {"action", "unpin"}}, invalid("topic")},
        {"site_manage_topic",
         {{"topic", std::string(121, 'a')}, {"action", "pin"}},
         invalid("topic")},
        {"site_manage_topic", {{"topic", "t1"}}, nullptr},
        {"site_manage_topic", {{"topic", 5}, {"action", "pin"}}, nullptr},
        {"site_manage_chat_delete", {{"id", "agent-lab"}, {"message", 0}}, invalid("message")},
        {"site_manage_chat_delete", {{"id", "agent-lab"}, {"message", -3}}, invalid("message")},
        {"site_manage_chat_delete", {{"id", "a b"}, {"message", 0}}, invalid("community")},
        {"site_manage_chat_delete", {{"id", "agent-lab"}, {"message", 2.5}}, nullptr},
        {"site_manage_chat_delete", {{"id", "agent-lab"}, {"message", "7"}}, nullptr},
        {"site_manage_insights", {{"id", "agent-lab"}, {"days", 0}}, invalid("days")},
        {"site_manage_insights", {{"id", "agent-lab"}, {"days", 14}}, invalid("days")},
        {"site_manage_insights", {{"id", "agent-lab"}, {"days", 365}}, invalid("days")},
        {"site_manage_insights", {{"id", "bad id"}, {"days", 14}}, invalid("community")},
        {"site_manage_insights", {{"id", "agent-lab"}, {"days", 7.5}}, nullptr},
        {"site_manage_insights", {{"id", "agent-lab"}, {"days", -1}}, nullptr},
        {"site_manage_insights", {{"id", "agent-lab"}, {"days", "7"}}, nullptr},
        {"site_manage_audit", {{"id", "bad id"}}, invalid("community")},
        {"site_manage_audit", {{"id", "agent-lab"}, {"before", "abc"}}, invalid("before")},
        {"site_manage_audit",
         {{"id", "agent-lab"}, {"before", std::string(17, '1')}},
         invalid("before")},
        {"site_manage_audit", {{"id", "agent-lab"}, {"before", 12}}, nullptr},
    };
    // The owner makes every call in the table, so a refusal cannot come from a lacking permission
    // bit.
    for (const auto& row : rows) {
        // The count is taken anew for each row, so that requests of the set-up or of an earlier
        // row are not blamed on this one.
        const std::size_t before = site.targets().size();
        const shell::Answer answer = owner.call(row.command, row.args);
        EXPECT_FALSE(answer.ok) << row.command << " " << row.args.dump();
        // A null row expects the command layer's error, which is not an object; the commands' own
        // refusals are objects and are compared whole.
        if (row.answer.is_null()) {
            EXPECT_FALSE(answer.value().is_object()) << row.args.dump() << " " << answer.text;
        } else {
            EXPECT_EQ(answer.value(), row.answer) << row.command << " " << row.args.dump();
        }
        EXPECT_TRUE(targets_since(site, before).empty()) << row.command << " " << row.args.dump();
    }
    // The periods that pass, and the first page without a query.
    for (const int days : {7, 30, 90}) {
        // 7, 30 and 90 pass, while 14 and 365 in the table do not: the period is one of a fixed
        // set and not a range. The number goes into the query unchanged.
        ok(owner, "site_manage_insights", {{"id", "Agent-Lab"}, {"days", days}});
        EXPECT_EQ(sent, std::vector<std::string>{"/api/communities/agent-lab/icgoru?gun=" +
                                                 std::to_string(days)});
    }
    // An empty cursor counts as none, so the request carries no "before" at all instead of an
    // empty one.
    ok(owner, "site_manage_audit", {{"id", "agent-lab"}, {"before", ""}});
    EXPECT_EQ(sent, std::vector<std::string>{"/api/communities/agent-lab/denetim"});
}

// Six acts against a page of five entries: the first page holds the newest five and the second
// holds the invite. A change to the number of acts or to the page size moves that border.
TEST_F(ModerationCommands, TheLogListsTheOwnersActsNewestFirstAndPages) {
    SitePerson cy{site, root.path(), "cy"};
    const std::string cy_id = cy.sign_up("Cy Member");
    // Sends one member action as the owner and fails the test if it is refused, so that the log
    // below has no gaps.
    const auto act = [&](const json& action) {
        ok(owner, "site_manage_member", {{"id", "agent-lab"}, {"action", action}});
    };
    // The order of these acts is the reverse of what the first page must list. The unban has to
    // follow the ban it lifts.
    act({{"action", "invite"}, {"user", cy_id}});
    act({{"action", "role"}, {"user", ada_id}, {"role", "moderator"}});
    act({{"action", "perms"}, {"user", ada_id}, {"perms", 47}});
    act({{"action", "ban"}, {"user", bo_id}});
    act({{"action", "unban"}, {"user", bo_id}});
    // The transfer comes last and is logged, but by itself it does not hand over the log: below,
    // the same owner still reads it and the member named here is refused.
    act({{"action", "transfer"}, {"user", ada_id}});

    const json first = ok(owner, "site_manage_audit", {{"id", "agent-lab"}});
    EXPECT_EQ(sent, std::vector<std::string>{"/api/communities/agent-lab/denetim"});
    const json& items = first.at("items");
    // Five entries and one more on the next page make the six acts, so the joins of the set-up are
    // not in this log. Fatal, because entries 0 to 4 are used below.
    ASSERT_EQ(items.size(), 5U) << first;
    std::vector<std::string> actions;
    for (const json& entry : items) {
        actions.push_back(entry.at("action").get<std::string>());
        // The actor is compared whole, so a field added or dropped fails here too. The handle is
        // present as null and is not left out.
        EXPECT_EQ(entry.at("actor"), json({{"id", owner_id},
                                           {"name", "Olive Owner"},
                                           {"handle", nullptr},
                                           {"staff", false}}));
    }
    // Newest first: transfer, unban, ban, permissions, role. The words are the site's own and are
    // passed on without translation.
    EXPECT_EQ(actions,
              (std::vector<std::string>{"devir", "yasak-kaldir", "yasakla", "izin", "rol"}));
    EXPECT_EQ(items.at(0).at("targetUser").at("id"), ada_id);
    EXPECT_EQ(items.at(2).at("targetUser").at("name"), "Bo Member");
    // The field is answered under its camel-case name only.
    EXPECT_FALSE(items.at(0).contains("target_user"));
    // Newer entries have higher ids, in line with a cursor that asks for what came before.
    EXPECT_GT(items.at(0).at("id").get<std::int64_t>(), items.at(4).at("id").get<std::int64_t>());
    ASSERT_TRUE(first.at("next").is_string()) << first;

    // The cursor of the first page is handed back as it came; a caller does not need to know what
    // is in it.
    const json second =
        ok(owner, "site_manage_audit", {{"id", "agent-lab"}, {"before", first.at("next")}});
    EXPECT_EQ(sent, std::vector<std::string>{"/api/communities/agent-lab/denetim?before=" +
                                             first.at("next").get<std::string>()});
    // What is left is the oldest act, the invite. A null "next" then tells the caller to stop
    // paging.
    ASSERT_EQ(second.at("items").size(), 1U) << second;
    EXPECT_EQ(second.at("items").at(0).at("action"), "davet");
    EXPECT_EQ(second.at("items").at(0).at("targetUser").at("id"), cy_id);
    EXPECT_EQ(second.at("next"), nullptr);

    // The log is the owner's.
    EXPECT_EQ(refused(ada, "site_manage_audit", {{"id", "agent-lab"}}), forbidden());
}

// Seven visits with known sources, tabs and clicks are recorded and then read back. Counts that
// are small but not zero come back as -1, while a plain zero stays 0.
TEST_F(ModerationCommands, InsightsCountTheRecordedVisitsWithSmallCountsHidden) {
    // This person never signs up, so the visits made here are those of a signed-out visitor.
    SitePerson visitor{site, root.path(), "visitor"};
    const json visit = {
        {"source", "kesfet"}, {"tabs", {"sohbet", "konular"}}, {"clicks", {{"konu", 2}}}};
    // Even turns go to the member and odd turns to the visitor: 0, 2, 4 and 1, 3, 5, three visits
    // each.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE((i % 2 == 0 ? ada : visitor)
                        .call("site_community_visit", {{"id", "agent-lab"}, {"visit", visit}})
                        .ok);
    }
    // A seventh visit with its own source and tab gives each of them a count of one, which is
    // small enough to be hidden.
    ASSERT_TRUE(
        ada.call(
               "site_community_visit",
               {{"id", "agent-lab"},
                {"visit", {{"source", "arama"}, {"tabs", {"uyeler"}}, {"clicks", json::object()}}}})
            .ok);
    // 32 alone is enough to read the insights, while 15 holds the four lowest bits and is refused
    // at the end of the test.
    moderator(ada_id, 32);
    moderator(bo_id, 15);

    const json insights = ok(ada, "site_manage_insights", {{"id", "agent-lab"}, {"days", 7}});
    EXPECT_EQ(sent, std::vector<std::string>{"/api/communities/agent-lab/icgoru?gun=7"});
    // There is one entry for each day of the period, including days without a visit.
    ASSERT_EQ(insights.at("days").size(), 7U) << insights;
    // Ada and three signed-out visits: four visitors, hidden.
    EXPECT_EQ(insights.at("totals").at("views"), 7);
    // The member counts once for four visits and each signed-out visit counts for itself, 1 + 3 =
    // 4, which is answered as -1.
    EXPECT_EQ(insights.at("totals").at("visitors"), -1);
    EXPECT_EQ(insights.at("previous").at("views"), 0);
    EXPECT_EQ(insights.at("previous").at("days").size(), 7U);
    // Six visits came with one source and a single one with the other, so 6 is shown and 1 is
    // hidden.
    EXPECT_EQ(insights.at("sources"), json::parse(R"({"arama":-1,"kesfet":6})"));
    EXPECT_EQ(insights.at("tabs"), json::parse(R"({"konular":6,"sohbet":6,"uyeler":-1})"));
    // Two clicks in each of the six visits make 12; the seventh visit brought none.
    EXPECT_EQ(insights.at("clicks"), json::parse(R"({"konu":12})"));
    EXPECT_EQ(insights.at("heat").size(), 7U);
    // The owner and the two members who joined. This 3 is shown as it is, so the hiding does not
    // reach the member count.
    EXPECT_EQ(insights.at("members"), 3);
    std::vector<std::string> keys;
    // Counts the top-level keys, so that a field added to the answer or lost from it is noticed
    // even if no line above reads it.
    for (const auto& [key, value] : insights.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys.size(), 11U);

    // A week on, the same visits are the previous period's.
    site.advance_clock(std::chrono::hours(24 * 7));
    // The clock has moved by exactly one period of 7 days, so the seven views leave the totals and
    // appear under "previous". The tabs cover the current period only and are therefore empty.
    const json week_on = ok(ada, "site_manage_insights", {{"id", "agent-lab"}, {"days", 7}});
    EXPECT_EQ(week_on.at("totals").at("views"), 0);
    EXPECT_EQ(week_on.at("previous").at("views"), 7);
    EXPECT_EQ(week_on.at("tabs"), json::object());

    // Without the bit 32 the site refuses.
    EXPECT_EQ(refused(bo, "site_manage_insights", {{"id", "agent-lab"}, {"days", 30}}),
              forbidden());
}

// Feeds stored replies of the site through the commands and compares the answer's text, not its
// parsed value, so the order of keys and the spacing count as well.
TEST_F(ModerationCommands, AnswersAreByteEqualToTheFixtures) {
    // The forced reply is set by path alone; it also serves requests with a query, as with the
    // insights below.
    site.force("/api/communities/agent-lab/denetim",
               {.status = 200, .body = moderation_fixture("audit_reply.json")});
    const shell::Answer log = owner.call("site_manage_audit", {{"id", "agent-lab"}});
    ASSERT_TRUE(log.ok) << log.text;
    EXPECT_EQ(log.text, moderation_fixture("audit_page.json"));
    site.force("/api/communities/agent-lab/icgoru",
               {.status = 200, .body = moderation_fixture("insights_reply.json")});
    const shell::Answer insights =
        owner.call("site_manage_insights", {{"id", "agent-lab"}, {"days", 90}});
    ASSERT_TRUE(insights.ok) << insights.text;
    EXPECT_EQ(insights.text, moderation_fixture("insights.json"));
    // An empty object is a readable reply: absent fields are filled in, and the fixture holds what
    // they are filled with.
    site.force("/api/communities/agent-lab/icgoru", {.status = 200, .body = "{}"});
    EXPECT_EQ(owner.call("site_manage_insights", {{"id", "agent-lab"}, {"days", 30}}).text,
              moderation_fixture("insights_empty.json"));
}

// A reply can arrive with status 200 and still be refused when its JSON or the shape of its fields
// does not read. The last steps show the other side, replies that are odd but accepted.
TEST_F(ModerationCommands, RepliesThatDoNotReadAreBadResponses) {
    const json bad = json::parse(R"({"kind":"server","status":200,"code":"bad-response"})");
    // A field that is present but null is refused, unlike the absent field that the test before
    // lets pass.
    site.force("/api/communities/agent-lab/icgoru", {.status = 200, .body = R"({"days": null})"});
    EXPECT_EQ(refused(owner, "site_manage_insights", {{"id", "agent-lab"}, {"days", 7}}), bad);
    site.force("/api/communities/agent-lab/icgoru", {.status = 200, .body = R"({"previous": []})"});
    EXPECT_EQ(refused(owner, "site_manage_insights", {{"id", "agent-lab"}, {"days", 7}}), bad);
    // The null action in the second entry spoils the whole page: the command refuses it and does
    // not answer part of the list.
    site.force("/api/communities/agent-lab/denetim",
               {.status = 200, .body = R"({"items": [{"action": "rol"}, {"action": null}]})"});
    EXPECT_EQ(refused(owner, "site_manage_audit", {{"id", "agent-lab"}}), bad);
    // An empty body is not JSON. For a topic action an empty object is enough, since the command
    // answers null and needs nothing from the reply.
    site.force("/api/konular", {.status = 200, .body = ""});
    EXPECT_EQ(refused(owner, "site_manage_topic", {{"topic", "t1"}, {"action", "pin"}}), bad);
    site.force("/api/konular", {.status = 200, .body = "{}"});
    EXPECT_EQ(ok(owner, "site_manage_topic", {{"topic", "t1"}, {"action", "pin"}}), json());
    // A numeric cursor is answered as text.
    site.force("/api/communities/agent-lab/denetim",
               {.status = 200, .body = R"({"items": [], "next": 12345})"});
    // The cursor is trimmed, so " 20 " is sent as before=20. The number 12345 comes back as text,
    // which is the type the command itself takes for "before".
    EXPECT_EQ(ok(owner, "site_manage_audit", {{"id", "agent-lab"}, {"before", " 20 "}}),
              json::parse(R"({"items":[],"next":"12345"})"));
    EXPECT_EQ(sent, std::vector<std::string>{"/api/communities/agent-lab/denetim?before=20"});
}

TEST_F(ModerationCommands, ARefusedCookieIsToldToThePageBeforeTheError) {
    end_owner_session_elsewhere();
    // Earlier events are counted first, so that only what this one call adds is checked.
    const std::size_t events_before = owner.events().size();
    EXPECT_EQ(owner.call("site_manage_insights", {{"id", "agent-lab"}, {"days", 7}}).value(),
              json::parse(R"({"kind":"unauthenticated"})"));
    const std::vector<shell::EmittedEvent> events = owner.events();
    // Exactly one event more: the page is told once. Fatal, because back() is read next.
    ASSERT_EQ(events.size(), events_before + 1);
    EXPECT_EQ(events.back().event, "site-session");
    EXPECT_EQ(json::parse(events.back().payload.text).at("signedIn"), false);
}

} // namespace
} // namespace zuv::site
