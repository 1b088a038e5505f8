// The direct-message commands through the dispatcher against the fake site: the checks that
// send nothing, the exact requests and bodies (the site's request log) and the answers.

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;
using testing_people::SitePerson;

// `count` copies of a text.
std::string repeated(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += piece;
    }
    return out;
}

// The sign is four bytes in UTF-8 but a surrogate pair in UTF-16, so 1000 copies are 4000 bytes,
// 1000 code points and 2000 units. The length tests rely on that to tell the three ways of
// counting apart.
const std::string face = "\xF0\x9F\x98\x80"; // outside the Basic Multilingual Plane: 2 units

class MessageCommands : public testing_people::OnePersonSiteTest {
protected:
    const json unauthenticated = {{"kind", "unauthenticated"}};
    // Most tests that let a request through never open a conversation, so this is the answer they
    // expect. It shows the request reached the fake site and was understood without needing a
    // second person.
    const json no_conversation = {{"kind", "notFound"}, {"code", "yok"}};
};

TEST_F(MessageCommands, SignedOutTheReadingCommandsSendNothingAndTheWritingOnesLetTheSiteRefuse) {
    // The cursor "12a" and the id 0 get other errors once somebody is signed in, as the tests
    // below show. Getting the unauthenticated error here means the session is looked at before the
    // arguments.
    for (const auto& [command, args] : std::vector<std::pair<std::string, json>>{
             {"site_messages_inbox", {{"requests", false}, {"before", "12a"}}},
             {"site_messages_thread", {{"id", 0}, {"after", nullptr}, {"before", nullptr}}},
             {"site_messages_thread", {{"id", 5}}},
         }) {
        expect_refused_unsent(command, args, unauthenticated);
    }
    for (const auto& [command, args, target] :
         std::vector<std::tuple<std::string, json, std::string>>{
             {"site_messages_send", {{"to", "abcdef"}, {"text", "hi"}}, "/api/messages"},
             {"site_messages_reply", {{"id", 3}, {"text", "hi"}}, "/api/messages/3"},
             {"site_messages_act", {{"id", 3}, {"action", "okundu"}}, "/api/messages/3"},
             {"site_messages_undo", {{"id", 3}, {"message", 4}}, "/api/messages/3"},
             {"site_messages_report", {{"id", 3}, {"reason", "spam"}}, "/api/messages/3"},
         }) {
        // sent_by has to run before the checks on last, which then holds the answer of that same
        // command.
        EXPECT_EQ(sent_by(command, args), std::vector<std::string>{target}) << command;
        EXPECT_EQ(last.value(), unauthenticated) << command;
        // The request goes out without a session, so the refusal compared above is the site's own
        // reply and not one made up locally.
        EXPECT_FALSE(site.requests().back().header("Cookie").has_value()) << command;
    }
}

TEST_F(MessageCommands, InboxChecksItsCursorAndAsksForTheChosenBox) {
    me.sign_up("Ada");
    // The first value has 17 digits, one more than the longest cursor accepted below. The others
    // show that only digits pass: no letters, no sign and no space between digits.
    for (const json& before :
         {json("17" + std::string(15, '0')), json("12a"), json("-5"), json("1 2"), json("+5")}) {
        expect_refused_unsent("site_messages_inbox", {{"requests", true}, {"before", before}},
                              invalid("before"));
    }
    // Outer spaces are trimmed, and a blank cursor counts as none. The box parameter appears only
    // when requests is true, and it comes before the cursor. Sixteen nines must arrive unchanged,
    // although a double would round them to 10000000000000000.
    const struct {
        json args;
        std::string target;
    } sent[] = {
        {{{"requests", true}, {"before", " 42 "}}, "/api/messages?box=istek&before=42"},
        {{{"requests", false}, {"before", nullptr}}, "/api/messages"},
        {{{"requests", false}}, "/api/messages"},
        {{{"requests", true}, {"before", "   "}}, "/api/messages?box=istek"},
        {{{"requests", false}, {"before", std::string(16, '9')}},
         "/api/messages?before=" + std::string(16, '9')},
    };
    for (const auto& c : sent) {
        EXPECT_EQ(sent_by("site_messages_inbox", c.args), std::vector<std::string>{c.target});
        // Comparing the raw text instead of parsed JSON also pins the order of the keys and the
        // explicit null for next.
        EXPECT_EQ(last.text, R"({"items":[],"next":null,"unread":0,"requests":0})");
    }
}

TEST_F(MessageCommands, ThreadAsksWithOneCursorAndNamesNoConversationBelowOne) {
    me.sign_up("Ada");
    // These ids are answered locally with the same error the site gives for an unknown
    // conversation, so a caller can't tell the two apart.
    for (const int id : {0, -3}) {
        expect_refused_unsent("site_messages_thread", {{"id", id}, {"after", 7}}, no_conversation);
    }
    // When both cursors are given, after wins and before is dropped. Negative cursors are raised
    // to 0, and null counts as absent. The id 9007199254740993 is 2^53 + 1, which a double can't
    // hold, so it shows that ids stay integers all the way into the path.
    const struct {
        json args;
        std::string target;
    } sent[] = {
        {{{"id", 5}, {"after", 7}, {"before", 3}}, "/api/messages/5?after=7"},
        {{{"id", 5}, {"after", -2}, {"before", 3}}, "/api/messages/5?after=0"},
        {{{"id", 5}, {"after", nullptr}, {"before", 0}}, "/api/messages/5?before=0"},
        {{{"id", 5}, {"before", -9}}, "/api/messages/5?before=0"},
        {{{"id", 9007199254740993}, {"after", nullptr}, {"before", nullptr}},
         "/api/messages/9007199254740993"},
    };
    for (const auto& c : sent) {
        EXPECT_EQ(sent_by("site_messages_thread", c.args), std::vector<std::string>{c.target});
        EXPECT_EQ(last.value(), no_conversation) << c.args.dump();
    }
}

TEST_F(MessageCommands, AnIdThatIsNoSigned64BitIntegerIsAnArgumentError) {
    me.sign_up("Ada");
    // Signing up has already made requests of its own, so the final check compares with this count
    // instead of with zero.
    const std::size_t before = site.targets().size();
    // The ids are kept as JSON source text so that each keeps its exact form. 9223372036854775808
    // is 2^63, one above the largest signed 64-bit value, and 1e3 is parsed as a floating-point
    // number even though it is whole.
    const std::vector<std::string> ids = {"1.5", R"("15")", "9223372036854775808", "1e3", "true"};
    for (const std::string& id : ids) {
        // The second text begins with a comma because it is joined on after the id, giving for
        // example {"id":1.5,"text":"hi"}. The other arguments are valid, so only the id can be at
        // fault.
        for (const auto& [command, rest] : std::vector<std::pair<std::string, std::string>>{
                 {"site_messages_thread", ""},
                 {"site_messages_reply", R"(,"text":"hi")"},
                 {"site_messages_act", R"(,"action":"okundu")"},
                 {"site_messages_undo", R"(,"message":1)"},
                 {"site_messages_report", R"(,"reason":"spam")"},
             }) {
            const json args = json::parse(R"({"id":)" + id + rest + "}");
            const shell::Answer answer = me.call(command, args);
            EXPECT_FALSE(answer.ok) << command << " " << id;
            // An argument error is a plain string, while the other refusals are objects with a
            // kind.
            EXPECT_TRUE(answer.value().is_string()) << command << " " << id << " " << answer.text;
        }
    }
    // Here the id is good and another argument has the wrong type. The cursors differ by command:
    // a thread takes integers, the inbox takes text, so "3" fails in one and 42 in the other. For
    // an undo, message is required and may not be null.
    for (const auto& [command, args] : std::vector<std::pair<std::string, std::string>>{
             {"site_messages_thread", R"({"id":5,"after":2.5})"},
             {"site_messages_thread", R"({"id":5,"before":"3"})"},
             {"site_messages_undo", R"({"id":5,"message":null})"},
             {"site_messages_undo", R"({"id":5})"},
             {"site_messages_report", R"({"id":5,"message":1.5,"reason":"spam"})"},
             {"site_messages_inbox", R"({"requests":"true"})"},
             {"site_messages_inbox", R"({"requests":true,"before":42})"},
         }) {
        const shell::Answer answer = me.call(command, json::parse(args));
        EXPECT_FALSE(answer.ok) << command << " " << args;
        EXPECT_TRUE(answer.value().is_string()) << command << " " << args << " " << answer.text;
    }
    // One comparison covers both loops: not a single one of those calls reached the site.
    EXPECT_EQ(site.targets().size(), before);
    EXPECT_EQ(me.call("site_messages_inbox", json::object()).value(),
              "invalid args `requests` for command `site_messages_inbox`: command "
              "site_messages_inbox missing required key requests");
}

TEST_F(MessageCommands, SendChecksTheUserIdAndTheTextBeforeAsking) {
    me.sign_up("Ada");
    // The ids are one character too short, one too long, or hold a character that isn't allowed.
    // The text is empty as well, yet the error names the user, so the user is checked first.
    for (const std::string& to :
         std::vector<std::string>{"abcde", std::string(65, 'a'), "abc.def", "abc def", ""}) {
        expect_refused_unsent("site_messages_send", {{"to", to}, {"text", ""}}, invalid("user"));
    }
    // Blank text counts as missing, and a no-break space is blank too. The limit is 2000 UTF-16
    // units: 1001 faces make 2002, and 1000 faces with one letter make 2001.
    const struct {
        std::string text;
        json error;
    } refused[] = {
        {"", invalid("text", "required")},
        {" \n\t\u00A0 ", invalid("text", "required")},
        {std::string(2001, 'a'), invalid("text", "too-long")},
        {repeated(face, 1001), invalid("text", "too-long")},
        {repeated(face, 1000) + "a", invalid("text", "too-long")},
    };
    for (const auto& c : refused) {
        expect_refused_unsent("site_messages_send", {{"to", "abcdef"}, {"text", c.text}}, c.error);
        // A reply goes through the same text checks as a first message, so both must give the same
        // error.
        expect_refused_unsent("site_messages_reply", {{"id", 4}, {"text", c.text}}, c.error);
    }

    // Within the limits the request goes out, with the trimmed values under sorted keys.
    const struct {
        std::string to;
        std::string text;
        std::string body;
    } sent[] = {
        {"  abcdef  ", "  hi  ", R"({"text":"hi","to":"abcdef"})"},
        {std::string(64, 'z'), std::string(2000, 'a'),
         R"({"text":")" + std::string(2000, 'a') + R"(","to":")" + std::string(64, 'z') + R"("})"},
        {"a-b_c1", repeated(face, 1000),
         R"({"text":")" + repeated(face, 1000) + R"(","to":"a-b_c1"})"},
        {"abcdef", repeated("\xC5\x9F", 2000),
         R"({"text":")" + repeated("\xC5\x9F", 2000) + R"(","to":"abcdef"})"},
    };
    // These are the largest values that pass: a 64-character id and texts of exactly 2000 units.
    // The two-byte letter repeated 2000 times is 4000 bytes, which proves that bytes aren't what
    // is counted.
    for (const auto& c : sent) {
        EXPECT_EQ(sent_by("site_messages_send", {{"to", c.to}, {"text", c.text}}),
                  std::vector<std::string>{"/api/messages"});
        EXPECT_EQ(last_body(), c.body);
        EXPECT_EQ(last.value(), no_conversation); // nobody of that id
    }
}

TEST_F(MessageCommands, ReplyPostsGonderToTheConversationAndAnIdBelowOneAsZero) {
    me.sign_up("Ada");
    // Unlike the thread command, a reply to an id below one isn't refused locally. It goes out
    // with the id raised to 0, and the site says there is no such conversation.
    for (const auto& [id, target] : std::vector<std::pair<int, std::string>>{
             {42, "/api/messages/42"}, {0, "/api/messages/0"}, {-4, "/api/messages/0"}}) {
        EXPECT_EQ(sent_by("site_messages_reply", {{"id", id}, {"text", " hello "}}),
                  std::vector<std::string>{target});
        EXPECT_EQ(last_body(), R"({"action":"gonder","text":"hello"})");
        EXPECT_EQ(last.value(), no_conversation);
    }
}

TEST_F(MessageCommands, TheSitesRefusalsAndAnEmptyReplyComeBackAsTheyShould) {
    // The SitePerson is a temporary that is gone after this statement. The account stays on the
    // fake site, and its id is all that the rest of the test needs.
    const std::string bob = SitePerson(site, root.path(), "bob").sign_up("Bob");
    me.sign_up("Ada");
    EXPECT_EQ(refusal("site_messages_send", {{"to", bob}, {"text", "this is Yasak here"}}),
              invalid("text", "icerik"));
    const shell::Answer sent = me.call("site_messages_send", {{"to", bob}, {"text", "hello"}});
    ASSERT_TRUE(sent.ok) << sent.text;
    const std::int64_t conversation = sent.value().at("conversation").get<std::int64_t>();
    EXPECT_EQ(sent.value().at("message").at("text"), "hello");
    EXPECT_EQ(sent.value().at("message").at("mine"), true);

    // A request waits: nothing more from its writer until the other accepts it.
    EXPECT_EQ(refusal("site_messages_reply", {{"id", conversation}, {"text", "again"}}),
              json::parse(R"({"kind":"forbidden","code":"istek"})"));

    // A success status isn't enough for a send: an empty body can't be read as a reply, so it
    // becomes a server error that still carries the status 200.
    site.force("/api/messages", {.status = 200, .body = ""});
    EXPECT_EQ(refusal("site_messages_send", {{"to", bob}, {"text", "hello"}}),
              json::parse(R"({"kind":"server","status":200,"code":"bad-response"})"));
    // An empty object is accepted, and each field that isn't there takes its default: 0, false or
    // an empty text.
    site.force("/api/messages", {.status = 201, .body = "{}"});
    EXPECT_EQ(me.call("site_messages_send", {{"to", bob}, {"text", "hello"}}).text,
              R"({"conversation":0,"message":{"id":0,"mine":false,"text":"","at":""}})");
    const std::string path = "/api/messages/" + std::to_string(conversation);
    // Although the content of an action's reply is not used, the body must still be there. An
    // empty one is refused just as it is for a send.
    site.force(path, {.status = 200, .body = ""});
    EXPECT_EQ(refusal("site_messages_act", {{"id", conversation}, {"action", "okundu"}}),
              json::parse(R"({"kind":"server","status":200,"code":"bad-response"})"));
    // An action's reply is dropped, whatever it holds.
    site.force(path, {.status = 200, .body = R"({"ok":true,"more":[1,2]})"});
    EXPECT_EQ(me.call("site_messages_act", {{"id", conversation}, {"action", "okundu"}}).text,
              "null");
    // A send turns this code into an error on the field text, as above. An action has no text to
    // blame, so its error carries no field.
    site.force(path, {.status = 422, .body = R"({"error":"icerik"})"});
    EXPECT_EQ(refusal("site_messages_act", {{"id", conversation}, {"action", "okundu"}}),
              json::parse(R"({"kind":"validation","code":"icerik"})"));
}

TEST_F(MessageCommands, ActUndoAndReportSendTheirBodiesByteForByte) {
    me.sign_up("Ada");
    // Action names must match exactly, without trimming or folding of case. "geri" is refused here
    // too, although it is the action that the undo command itself puts in its body.
    for (const std::string action : {"Sil", " sil", "delete", "geri", ""}) {
        expect_refused_unsent("site_messages_act", {{"id", 3}, {"action", action}},
                              invalid("action"));
    }
    // 250 letters and 125 faces of two units each make exactly 500 units, the longest note
    // allowed. One more letter tips it over.
    const std::string note_500 = std::string(250, 'n') + repeated(face, 125);
    // The third row has both a bad reason and a note that is too long, and the reason is what gets
    // reported, so it is checked first. In the last row the note is still 501 units after
    // trimming.
    const struct {
        std::string reason;
        json note;
        json error;
    } refused_reports[] = {
        {"Spam", nullptr, invalid("reason")},
        {"spam ", nullptr, invalid("reason")},
        {"Spam", note_500 + "n", invalid("reason")},
        {"spam", note_500 + "n", invalid("note", "too-long")},
        {"diger", "  " + std::string(501, 'x') + "  ", invalid("note", "too-long")},
    };
    for (const auto& c : refused_reports) {
        expect_refused_unsent("site_messages_report",
                              {{"id", 3}, {"message", 7}, {"reason", c.reason}, {"note", c.note}},
                              c.error);
    }

    // A report leaves message out when it is missing, null or below one, and always sends a note,
    // empty if none was given. An undo passes its message number on unchanged, even -3.
    // Conversation ids below one become 0 in the path.
    const struct {
        std::string command;
        json args;
        std::string target;
        std::string body;
    } sent[] = {
        {"site_messages_act",
         {{"id", 3}, {"action", "sil"}},
         "/api/messages/3",
         R"({"action":"sil"})"},
        {"site_messages_act",
         {{"id", 3}, {"action", "kabul"}},
         "/api/messages/3",
         R"({"action":"kabul"})"},
        {"site_messages_act",
         {{"id", -5}, {"action", "engelle"}},
         "/api/messages/0",
         R"({"action":"engelle"})"},
        {"site_messages_undo",
         {{"id", 3}, {"message", -3}},
         "/api/messages/3",
         R"({"action":"geri","message":-3})"},
        {"site_messages_undo",
         {{"id", 0}, {"message", 0}},
         "/api/messages/0",
         R"({"action":"geri","message":0})"},
        {"site_messages_report",
         {{"id", 3}, {"message", 7}, {"reason", "spam"}, {"note", "  why  "}},
         "/api/messages/3",
         R"({"action":"sikayet","message":7,"note":"why","reason":"spam"})"},
        {"site_messages_report",
         {{"id", 3}, {"message", 0}, {"reason", "taciz"}},
         "/api/messages/3",
         R"({"action":"sikayet","note":"","reason":"taciz"})"},
        {"site_messages_report",
         {{"id", 3}, {"message", -1}, {"reason", "kimlik"}, {"note", " "}},
         "/api/messages/3",
         R"({"action":"sikayet","note":"","reason":"kimlik"})"},
        {"site_messages_report",
         {{"id", 3}, {"message", nullptr}, {"reason", "uygunsuz"}},
         "/api/messages/3",
         R"({"action":"sikayet","note":"","reason":"uygunsuz"})"},
        {"site_messages_report",
         {{"id", -2}, {"reason", "diger"}, {"note", note_500}},
         "/api/messages/0",
         R"({"action":"sikayet","note":")" + note_500 + R"(","reason":"diger"})"},
    };
    for (const auto& c : sent) {
        EXPECT_EQ(sent_by(c.command, c.args), std::vector<std::string>{c.target}) << c.args.dump();
        EXPECT_EQ(last_body(), c.body);
        EXPECT_EQ(last.value(), no_conversation) << c.args.dump();
    }
}

TEST_F(MessageCommands, ARefusedSessionCookieIsAnnouncedSignedOutBeforeTheError) {
    for (const auto& [command, args] : std::vector<std::pair<std::string, json>>{
             {"site_messages_inbox", {{"requests", false}}},
             {"site_messages_send", {{"to", "abcdef"}, {"text", "hi"}}},
         }) {
        // Cutting 14 characters removes "site_messages_", so the names are "Ada inbox" and "Ada
        // send". Signing up inside the loop is needed because the refusal at the end of each round
        // leaves the program signed out.
        me.sign_up("Ada " + command.substr(14));
        // Counted after the sign-up, so that events caused by signing up aren't taken for the one
        // expected below.
        const std::size_t from = me.events().size();
        site.force("/api/messages", {.status = 401, .body = R"({"error":"oturum"})"});
        EXPECT_EQ(refusal(command, args), unauthenticated) << command;
        // The cookie shows that a session was sent and refused by the site. Without this check a
        // send made while signed out would give the same error and pass.
        EXPECT_TRUE(site.requests().back().header("Cookie").has_value()) << command;
        const auto events = me.events();
        // Exactly one event may follow the refusal. Stopping here on a mismatch keeps the checks
        // on the last event from reading the wrong one.
        ASSERT_EQ(events.size(), from + 1) << command;
        EXPECT_EQ(events.back().event, "site-session");
        EXPECT_EQ(events.back().window, "main");
        EXPECT_EQ(events.back().payload.text, R"({"signedIn":false,"user":null,"protected":true})");
        EXPECT_EQ(me.call("site_session").value().at("signedIn"), false);
    }
}

} // namespace
} // namespace zuv::site
