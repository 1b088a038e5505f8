// The fake site's help desk as the support commands meet it: a ticket opened, answered by the
// staff, read, replied to, closed and made public; the site's limits on open tickets and on
// new tickets a day; its own card check; and a refused session.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;

// The fixture puts both sides of a ticket in one test: ok() and open_ticket() act as the signed-in
// user through the commands, while staff() acts on the same ticket through the fake's control
// route. Calls that are meant to be refused go to me.call directly, because ok() records a failure
// for each refusal.
class SupportSite : public testing_people::OnePersonSiteTest {
protected:
    // The site's day limits count in days of its clock: each test starts just after a day
    // begins, so that no midnight falls between the steps it counts.
    void SetUp() override {
        httplib::Client control(site.origin());
        // Advancing by 0 ms leaves the clock where it is and only reads it. The request is made by
        // hand because the reply body with "now" is needed, and site.control hands back only a
        // status.
        const auto now = control.Post("/__fake/clock", R"({"advanceMs":0})", "application/json");
        ASSERT_TRUE(now && now->status == 200);
        const std::int64_t ms = json::parse(now->body).at("now");
        // Moves to one second past the start of the next day. With ms % support_day at 50,000,000
        // the step is 36,400,000 + 1,000 = 36,401,000 ms. Exactly on a day's start it is a whole
        // day and a second.
        site.advance_clock(std::chrono::milliseconds(support_day - ms % support_day + 1000));
        ada_id = me.sign_up("Ada");
    }

    // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. After
    // a refusal the test therefore goes on with the error value, and the message names the command
    // and its arguments.
    json ok(const std::string& command, const json& args = json::object()) {
        const shell::Answer answer = me.call(command, args);
        EXPECT_TRUE(answer.ok) << command << " " << args.dump() << " " << answer.text;
        return answer.value();
    }

    // A new ticket of the kind; its id.
    std::string open_ticket(const std::string& kind = "sorun", bool shareable = false,
                            const std::string& subject = "The shelf is empty") {
        const json created =
            ok("site_ticket_create", {{"ticket",
                                       {{"kind", kind},
                                        {"subject", subject},
                                        {"body", "After the update my shelf shows nothing."},
                                        {"shareable", shareable}}}});
        // An object without an "id" gives an empty string here, so callers that depend on the id
        // check its length of 36.
        return created.value("id", "");
    }

    // The staff's step on a ticket through the control route; its status.
    int staff(const json& step) { return site.control("/__fake/support", step); }

    // A step of exactly one day keeps the place within the day, so a test that began just after a
    // day's start is just after the next one's start as well.
    void next_day() { site.advance_clock(std::chrono::milliseconds(support_day)); }

    // Milliseconds in a day, 24 * 60 * 60 * 1000, the unit of the fake clock.
    static constexpr std::int64_t support_day = 86'400'000;
    std::string ada_id;

    // Ids and times differ from run to run, so they are taken out before messages are compared
    // whole. The thread is passed by value, which leaves the caller's JSON complete for further
    // checks.
    static json messages_without_ids(json thread) {
        for (json& message : thread.at("messages")) {
            message.erase("id");
            message.erase("at");
        }
        return thread.at("messages");
    }
};

TEST_F(SupportSite, ATicketIsOpenedAnsweredReadRepliedClosedAndMadePublic) {
    const std::string id = open_ticket("oneri");
    // Fatal, because the steps that follow all address the ticket by this id.
    ASSERT_EQ(id.size(), 36U);
    json desk = ok("site_support_desk");
    ASSERT_EQ(desk.at("tickets").size(), 1U) << desk;
    EXPECT_EQ(desk.at("tickets").at(0).at("id"), id);
    EXPECT_EQ(desk.at("tickets").at(0).at("status"), "acik");
    EXPECT_EQ(desk.at("tickets").at(0).at("unread"), false);

    EXPECT_EQ(staff({{"ticket", id}, {"reply", "Thanks, we look at it."}}), 200);
    EXPECT_EQ(staff({{"ticket", id}, {"status", "inceleme"}}), 200);
    // The staff's steps turn "unread" to true, where it was false while the user's own message was
    // the only one.
    EXPECT_EQ(ok("site_support_desk").at("tickets").at(0).at("unread"), true);
    EXPECT_EQ(ok("site_support_desk").at("tickets").at(0).at("status"), "inceleme");

    const json thread = ok("site_ticket", {{"id", id}});
    EXPECT_EQ(thread.at("ticket").at("id"), id);
    EXPECT_EQ(thread.at("ticket").at("kind"), "oneri");
    EXPECT_EQ(thread.at("ticket").at("status"), "inceleme");
    EXPECT_EQ(thread.at("ticket").at("shareable"), false);
    EXPECT_TRUE(thread.at("topic").is_null());
    // A status change is an entry of the thread too: a staff message with an empty body and the
    // new status as its "event". The array comparison also fixes the order, which is the order of
    // the steps.
    EXPECT_EQ(messages_without_ids(thread), json::parse(R"([
                  {"staff":false,"body":"After the update my shelf shows nothing.","event":null},
                  {"staff":true,"body":"Thanks, we look at it.","event":null},
                  {"staff":true,"body":"","event":"inceleme"}])"));
    // Reading the thread through site_ticket is what cleared the mark. The desk has to be asked
    // after that call for this to hold.
    EXPECT_EQ(ok("site_support_desk").at("tickets").at(0).at("unread"), false);

    EXPECT_TRUE(ok("site_ticket_reply", {{"id", id}, {"body", "Great, thank you!"}}).is_null());
    // A topic only of a suggestion the user allowed to be public.
    EXPECT_EQ(staff({{"ticket", id}, {"topic", "themes"}}), 409);
    // The ticket was opened with "shareable" false. The same staff request is made on both sides
    // of this call, so the permission alone turns the 409 into a 200.
    EXPECT_TRUE(ok("site_ticket_allow_public", {{"id", id}}).is_null());
    EXPECT_EQ(staff({{"ticket", id}, {"topic", "themes"}}), 200);
    EXPECT_TRUE(ok("site_ticket_close", {{"id", id}}).is_null());

    const json closed = ok("site_ticket", {{"id", id}});
    EXPECT_EQ(closed.at("ticket").at("status"), "cozuldu");
    EXPECT_EQ(closed.at("ticket").at("shareable"), true);
    EXPECT_EQ(closed.at("topic"),
              json::parse(R"({"id":"t-1","community":"themes","votes":0,"replies":0})"));
    const json written = messages_without_ids(closed);
    // Three entries from before, the user's reply and the closing make five. The permission and
    // the topic add none. The check is fatal because entries 3 and 4 are read next.
    ASSERT_EQ(written.size(), 5U);
    EXPECT_EQ(written.at(3), json::parse(R"({"staff":false,"body":"Great, thank you!",
                                             "event":null})"));
    // The user closed the ticket, yet the entry is marked as the staff's, like other status
    // events.
    EXPECT_EQ(written.at(4), json::parse(R"({"staff":true,"body":"","event":"cozuldu"})"));
    // Writing again reopens a resolved ticket.
    EXPECT_TRUE(ok("site_ticket_reply", {{"id", id}, {"body", "One more thing"}}).is_null());
    const json reopened = ok("site_ticket", {{"id", id}});
    EXPECT_EQ(reopened.at("ticket").at("status"), "acik");
    // The reopening leaves no event of its own after the reply: the user's message is the last
    // entry, although the status went back to "acik".
    EXPECT_EQ(messages_without_ids(reopened).back(),
              json::parse(R"({"staff":false,"body":"One more thing","event":null})"));

    // Another account sees nothing of it.
    testing_people::SitePerson bob{site, root.path(), "bob"};
    bob.sign_up("Bob");
    // Someone else's ticket is answered as not found, not as a lack of rights.
    EXPECT_EQ(bob.call("site_ticket", {{"id", id}}).value(),
              json::parse(R"({"kind":"notFound","code":"yok"})"));
    EXPECT_EQ(bob.call("site_support_desk").value(), json::parse(R"({"tickets":[],"reports":[]})"));
    // The reports the user filed come with the desk, the reported kind as the target.
    ASSERT_TRUE(bob.call("site_people_report", {{"user", ada_id}, {"reason", "spam"}}).ok);
    // The whole array is compared, so an extra key in the row, such as the reported user's id,
    // would fail here.
    EXPECT_EQ(bob.call("site_support_desk").value().at("reports"),
              json::parse(R"([{"target":"kisi","reason":"spam","status":"inceleme","at":0}])"));
}

TEST_F(SupportSite, ASixthOpenTicketIsAConflictUntilOneIsClosed) {
    std::vector<std::string> ids;
    for (int i = 0; i < 5; ++i) {
        // Five tickets stay open and also use up the five new ones of this day.
        ids.push_back(open_ticket());
    }
    // Without the new day the sixth request would meet the daily limit as well, and the conflict
    // could not be put down to the open tickets alone.
    next_day();
    EXPECT_EQ(me.call("site_ticket_create", {{"ticket",
                                              {{"kind", "sorun"},
                                               {"subject", "Sixth"},
                                               {"body", "One more problem to report."}}}})
                  .value(),
              json::parse(R"({"kind":"conflict","code":"acik-sinir"})"));
    // Closing one brings the open tickets from five to four, which leaves room for the next. No
    // further day passes in between.
    ok("site_ticket_close", {{"id", ids[0]}});
    EXPECT_EQ(open_ticket().size(), 36U);
}

TEST_F(SupportSite, TheSixthNewTicketOfADayWaitsForTheNextDay) {
    for (int i = 0; i < 5; ++i) {
        const std::string id = open_ticket();
        // Each ticket is closed at once, so no more than one is open at a time and only the count
        // of the day can refuse the sixth.
        ok("site_ticket_close", {{"id", id}});
    }
    const json sixth = {
        {"ticket",
         {{"kind", "sorun"}, {"subject", "Sixth"}, {"body", "One more problem to report."}}}};
    const json refused = me.call("site_ticket_create", sixth).value();
    EXPECT_EQ(refused.at("kind"), "rateLimited") << refused;
    // The wait is in seconds and lies between 1 and one day, 86,400. Its exact value is left open
    // because it depends on the clock at the call.
    EXPECT_GE(refused.at("retryAfter").get<std::int64_t>(), 1) << refused;
    EXPECT_LE(refused.at("retryAfter").get<std::int64_t>(), 86'400) << refused;
    // A full day is at least as long as the longest wait accepted above, so the same request must
    // pass now.
    next_day();
    EXPECT_TRUE(me.call("site_ticket_create", sixth).ok);
}

TEST_F(SupportSite, ThirtyOwnMessagesADayAreTheMostTheSiteTakes) {
    // The new ticket's first message counts; staff messages and status changes do not.
    const std::string id = open_ticket();
    EXPECT_EQ(staff({{"ticket", id}, {"reply", "Which version?"}}), 200);
    EXPECT_EQ(staff({{"ticket", id}, {"status", "inceleme"}}), 200);
    // The ticket's first message and these 29 replies make 30. If the two staff steps counted too,
    // the total would reach 30 after 27 replies and ok() would fail on the 28th, "Note 27".
    for (int i = 0; i < 29; ++i) {
        ok("site_ticket_reply", {{"id", id}, {"body", "Note " + std::to_string(i)}});
    }
    const json refused = me.call("site_ticket_reply", {{"id", id}, {"body", "One more"}}).value();
    EXPECT_EQ(refused.at("kind"), "rateLimited") << refused;
    // A new ticket carries a message, so it falls under the same limit. Only one ticket was opened
    // today and only one is open, which rules out the two ticket limits as the cause.
    EXPECT_EQ(me.call("site_ticket_create", {{"ticket",
                                              {{"kind", "sorun"},
                                               {"subject", "Another"},
                                               {"body", "Another problem to report."}}}})
                  .value()
                  .at("kind"),
              "rateLimited");
    next_day();
    EXPECT_TRUE(ok("site_ticket_reply", {{"id", id}, {"body", "One more"}}).is_null());
}

TEST_F(SupportSite, TheSitesOwnCardCheckBelongsToTheBody) {
    // A card after another digit group is part of a longer run the program tests as a whole;
    // the site looks inside the run.
    const std::string joined = "Order 12 4111 1111 1111 1111 was charged twice.";
    // The run is 2 + 16 = 18 digits long, with the card number as its last 16.
    EXPECT_EQ(me.call("site_ticket_create",
                      {{"ticket", {{"kind", "sorun"}, {"subject", "Charged"}, {"body", joined}}}})
                  .value(),
              json::parse(R"({"kind":"validation","code":"kart","field":"body"})"));
    // The ticket needs an ordinary body to exist at all. The reply is then refused with the same
    // code and field as the new ticket was.
    const std::string id = open_ticket();
    EXPECT_EQ(me.call("site_ticket_reply", {{"id", id}, {"body", joined}}).value(),
              json::parse(R"({"kind":"validation","code":"kart","field":"body"})"));
}

TEST_F(SupportSite, ARefusedSessionCookieAnnouncesTheSignOutOnceBeforeTheError) {
    const std::string id = open_ticket();
    // Counted after the set-up and the new ticket, so events from those steps do not disturb the
    // check for exactly one more.
    const std::size_t before = me.events().size();
    site.force("/api/destek/" + id, {.status = 401, .body = R"({"error":"oturum"})"});
    EXPECT_EQ(me.call("site_ticket", {{"id", id}}).value(),
              json::parse(R"({"kind":"unauthenticated"})"));
    const std::vector<shell::EmittedEvent> events = me.events();
    // Fatal, because back() on an empty list would be undefined.
    ASSERT_EQ(events.size(), before + 1);
    EXPECT_EQ(events.back().window, "main");
    EXPECT_EQ(events.back().event, "site-session");
    // Both sides are parsed, so the order of keys in the payload does not matter.
    EXPECT_EQ(json::parse(events.back().payload.text),
              json::parse(R"({"signedIn":false,"user":null,"protected":true})"));
    // Signed out now: the next call sends nothing.
    const std::size_t sent = site.targets().size();
    EXPECT_EQ(me.call("site_support_desk").value(), json::parse(R"({"kind":"unauthenticated"})"));
    EXPECT_EQ(site.targets().size(), sent);
    // The second refusal adds no event: the sign-out is announced when the session ends, not at
    // each later call.
    EXPECT_EQ(me.events().size(), before + 1);
}

} // namespace
} // namespace zuv::site
