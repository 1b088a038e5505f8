// The support desk's commands through the dispatcher against the fake site: the checks that
// send nothing (and their order with the sign-in check), the argument forms, the exact
// requests and bodies in the site's log, and the answers to the site's replies.

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;

// Runs the support desk commands in three ways: with bad arguments that must leave the request log
// unchanged, with good ones whose method, target and body are compared exactly, and with forced
// replies whose translation into an answer is checked. `sent_request` serves the second kind: it
// makes the call, leaves the answer in `last` and returns the single request that was logged. A
// ticket the site really holds is needed only where its own replies are used, so that test creates
// tickets first and acts on the last one. The fixed id serves the others.
const std::string support_ticket_id = "3f2b8c1e-9a4d-4e7b-8c2f-1d6a5b9e0c47";
const std::string support_ticket_path = "/api/destek/" + support_ticket_id;
// Written in groups of four, so the tests that use it also show that spaces between the digits do
// not hide a card number.
const std::string support_card = "4111 1111 1111 1111";

// A ticket that passes the checks, without the optional transaction id and shareable flag. Tests
// change one member of it, or pass another kind, to reach a single rule.
json good_ticket(const std::string& kind = "sorun") {
    return {{"kind", kind},
            {"subject", "The shelf is empty"},
            {"body", "After the update my shelf shows nothing."}};
}

class SupportCommands : public testing_people::OnePersonSiteTest {
protected:
    // The method, target and body of the one request a command sent; its answer in `last`.
    std::tuple<std::string, std::string, std::string> sent_request(const std::string& command,
                                                                   const json& args) {
        // Counted before the call, because signing up and earlier commands have already filled the
        // log.
        const std::size_t before = site.requests().size();
        last = me.call(command, args);
        // The log is kept in a local vector because `request` below refers into it.
        const std::vector<zuv::testing::LoggedRequest> requests = site.requests();
        EXPECT_EQ(requests.size(), before + 1) << command << " " << args.dump();
        // The EXPECT above records the failure but does not stop the function, and ASSERT cannot
        // be used in one that returns a value. Returning three empty strings avoids reading the
        // last entry of a log that may be empty or belong to another call.
        if (requests.size() != before + 1) {
            return {};
        }
        const zuv::testing::LoggedRequest& request = requests.back();
        return {request.method, request.target, request.body};
    }

    const json unauthenticated = {{"kind", "unauthenticated"}};
};

TEST_F(SupportCommands, SignedOutABadArgumentIsItsErrorAGoodOneUnauthenticatedAndNothingGoes) {
    const std::string bad_id = "not-a-ticket";
    // Each command is tried with a malformed id and then with a well-formed one. With no session
    // in either case, the first gives the id's error and the second the sign-in error, so the
    // arguments are checked first.
    for (const auto& [command, bad, good] : std::vector<std::tuple<std::string, json, json>>{
             {"site_ticket", {{"id", bad_id}}, {{"id", support_ticket_id}}},
             {"site_ticket_close", {{"id", bad_id}}, {{"id", support_ticket_id}}},
             {"site_ticket_allow_public", {{"id", bad_id}}, {{"id", support_ticket_id}}},
             {"site_ticket_reply",
              {{"id", bad_id}, {"body", "thanks"}},
              {{"id", support_ticket_id}, {"body", "thanks"}}},
         }) {
        expect_refused_unsent(command, bad, invalid("id"));
        expect_refused_unsent(command, good, unauthenticated);
    }
    expect_refused_unsent("site_ticket_reply", {{"id", support_ticket_id}, {"body", " "}},
                          invalid("body", "required"));
    // The kind is compared exactly: `Sorun` with a capital is refused where `sorun` passes.
    expect_refused_unsent("site_ticket_create", {{"ticket", good_ticket("Sorun")}},
                          invalid("kind"));
    expect_refused_unsent("site_ticket_create", {{"ticket", good_ticket()}}, unauthenticated);
    expect_refused_unsent("site_support_desk", json::object(), unauthenticated);
    // The refusals show up only as answers; none of them raises an event.
    EXPECT_TRUE(me.events().empty());
}

TEST_F(SupportCommands, TheTicketArgumentIsAnObjectOrAnArrayOfThreeToFive) {
    me.sign_up("Ada");
    // Taken after signing up, so that the later comparison covers just the refused tickets.
    const std::size_t before = site.targets().size();
    // The arguments are raw text because a `json` object holds a key once, so the repeated `kind`
    // would be lost before the command saw it. The arrays fail with two or six elements, and with
    // null in the fifth place, where a boolean belongs. Null is likewise refused for `shareable`
    // in the object form.
    const std::vector<std::string> refused = {
        R"({})",
        R"({"ticket":null})",
        R"({"ticket":"sorun"})",
        R"({"ticket":{"kind":"sorun","subject":"Subject"}})",
        R"({"ticket":{"kind":"sorun","subject":"Subject","body":"Long enough body","shareable":null}})",
        R"({"ticket":{"kind":"sorun","subject":"Subject","body":"Long enough body","transactionId":5}})",
        R"({"ticket":{"kind":"sorun","kind":"oneri","subject":"Subject","body":"Long enough body"}})",
        R"({"ticket":["sorun","Subject"]})",
        R"({"ticket":["sorun","Subject","Long enough body",null,false,1]})",
        R"({"ticket":["sorun","Subject","Long enough body",null,null]})",
    };
    for (const std::string& args : refused) {
        const shell::Answer answer = me.call_text("site_ticket_create", args);
        EXPECT_FALSE(answer.ok) << args;
        // A ticket of the wrong shape is answered with a plain string, not with the error object
        // that a bad value such as a wrong kind gets.
        EXPECT_TRUE(answer.value().is_string()) << args << " " << answer.text;
        EXPECT_TRUE(answer.value().get<std::string>().starts_with("invalid args")) << answer.text;
    }
    EXPECT_EQ(site.targets().size(), before);
    // The empty object was among the refused forms above; here the whole message is fixed, not
    // just its start.
    EXPECT_EQ(me.call("site_ticket_create", json::object()).value(),
              "invalid args `ticket` for command `site_ticket_create`: command "
              "site_ticket_create missing required key ticket");
    // The array may stop after the body or run on to the shareable flag. In the object form a null
    // transaction id and an unknown member do no harm.
    for (const std::string& args : {
             std::string(R"({"ticket":["oneri","Subject","Long enough body"]})"),
             std::string(R"({"ticket":["oneri","Subject","Long enough body",null,true]})"),
             std::string(R"({"ticket":{"kind":"oneri","subject":"Subject","body":"Long enough )"
                         R"(body","transactionId":null,"extra":[1]}})"),
         }) {
        const shell::Answer answer = me.call_text("site_ticket_create", args);
        EXPECT_TRUE(answer.ok) << args << " " << answer.text;
    }
}

TEST_F(SupportCommands, TheFourWritesSendTheirBodiesByteForByteWithSortedKeys) {
    me.sign_up("Ada");
    // U+00AD in UTF-8, a character that is normally not drawn. It must be gone from the body that
    // is sent.
    const std::string soft_hyphen = "\xC2\xAD";
    // The transaction id is sent as `islem` for the kind `hesap`, while the same id on a `sorun`
    // ticket goes out as null. Likewise `shareable` makes the `oneri` ticket public, but is sent
    // as false for `sorun` and `sikayet`. An array gives kind, subject, body, transaction id and
    // shareable in that order.
    const struct {
        json ticket;
        std::string body;
    } creates[] = {
        {{{"kind", "hesap"},
          {"subject", " Charged twice "},
          {"body", "I paid twice for the Pro" + soft_hyphen + " plan."},
          {"transactionId", "  TX-2024_77  "}},
         R"({"body":"I paid twice for the Pro plan.","islem":"TX-2024_77","kind":"hesap",)"
         R"("public":false,"subject":"Charged twice"})"},
        {{{"kind", "sorun"},
          {"subject", "Charged twice"},
          {"body", "I paid twice this month."},
          {"transactionId", "TX-2024_77"},
          {"shareable", true}},
         R"({"body":"I paid twice this month.","islem":null,"kind":"sorun","public":false,)"
         R"("subject":"Charged twice"})"},
        {json::array({"sikayet", "Spam posts", "A user posts spam everywhere.", nullptr, true}),
         R"({"body":"A user posts spam everywhere.","islem":null,"kind":"sikayet",)"
         R"("public":false,"subject":"Spam posts"})"},
        {json::array({"oneri", "Dark mode", "Please add a dark \"mode\".", nullptr, true}),
         R"({"body":"Please add a dark \"mode\".","islem":null,"kind":"oneri","public":true,)"
         R"("subject":"Dark mode"})"},
    };
    std::string created;
    for (const auto& c : creates) {
        const auto [method, target, body] =
            sent_request("site_ticket_create", {{"ticket", c.ticket}});
        EXPECT_EQ(method, "POST");
        EXPECT_EQ(target, "/api/destek");
        EXPECT_EQ(body, c.body);
        // Stops the test before the id is read from an error answer, where `at` would throw.
        ASSERT_TRUE(last.ok) << last.text;
        // Overwritten on each pass, so the actions below work on the ticket of the last row.
        created = last.value().at("id");
        EXPECT_EQ(last.value().at("no").get<std::string>().substr(0, 2), "D-");
    }
    // Capitals and spaces in the id: the path holds it trimmed and in lower case.
    std::string shouted = created;
    for (char& c : shouted) {
        // The cast to unsigned char is needed because `toupper` is undefined for negative values,
        // which a plain char can hold.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const json id = " " + shouted + "\t";
    const std::string path = "/api/destek/" + created;
    // The three actions share one path and differ in the `action` member of the body. The reply
    // text begins with a zero-width space, which is removed together with the ordinary spaces
    // around it.
    const struct {
        std::string command;
        json args;
        std::string body;
    } actions[] = {
        {"site_ticket_reply",
         {{"id", id}, {"body", "\xE2\x80\x8B Any news? "}},
         R"({"action":"yanit","body":"Any news?"})"},
        {"site_ticket_allow_public", {{"id", id}}, R"({"action":"acik-yap"})"},
        {"site_ticket_close", {{"id", id}}, R"({"action":"kapat"})"},
    };
    for (const auto& c : actions) {
        const auto [method, target, body] = sent_request(c.command, c.args);
        EXPECT_EQ(method, "POST") << c.command;
        EXPECT_EQ(target, path) << c.command;
        EXPECT_EQ(body, c.body) << c.command;
        // The site's reply to an action is not passed on; success is a plain null.
        EXPECT_EQ(last.text, "null") << c.command;
    }
    // Reading uses the same path as the actions, with GET and no body, and the id is tidied in the
    // same way.
    const auto [method, target, body] = sent_request("site_ticket", {{"id", id}});
    EXPECT_EQ(method, "GET");
    EXPECT_EQ(target, path);
    EXPECT_EQ(body, "");
}

TEST_F(SupportCommands, CardNumbersAndInvisibleCharactersAreCaughtBeforeAnythingIsSent) {
    me.sign_up("Ada");
    json with_card = good_ticket();
    // The number stands in the middle of a sentence, so the whole body is searched and not just a
    // body that consists of digits.
    with_card["body"] = "My card is " + support_card + ", please help.";
    expect_refused_unsent("site_ticket_create", {{"ticket", with_card}}, invalid("body", "kart"));
    // `hesap` is the kind whose transaction id is sent to the site, which makes it the one to test
    // that field with.
    json account = good_ticket("hesap");
    account["transactionId"] = support_card;
    expect_refused_unsent("site_ticket_create", {{"ticket", account}},
                          invalid("transactionId", "kart"));
    // A transaction id that is malformed but not a card number gets the ordinary error, so `kart`
    // marks the card case alone.
    account["transactionId"] = "tx 1";
    expect_refused_unsent("site_ticket_create", {{"ticket", account}}, invalid("transactionId"));
    json invisible = good_ticket();
    // Two zero-width spaces, a space and a byte order mark. The string is 10 bytes long but has
    // nothing visible in it, so it counts as missing.
    invisible["subject"] = "\xE2\x80\x8B\xE2\x80\x8B \xEF\xBB\xBF";
    expect_refused_unsent("site_ticket_create", {{"ticket", invisible}},
                          invalid("subject", "required"));
    // Replies go through the same card check as new tickets.
    expect_refused_unsent("site_ticket_reply",
                          {{"id", support_ticket_id}, {"body", "card " + support_card}},
                          invalid("body", "kart"));
}

TEST_F(SupportCommands, RepliesOfTheSiteAreReadAsTheCommandsSay) {
    me.sign_up("Ada");
    // Returns the value whether the call succeeded or not, because most rows below expect an
    // error.
    const auto answer_of = [&](const std::string& command, const json& args) {
        return me.call(command, args).value();
    };
    const json create = {{"ticket", good_ticket()}};
    // Creating a ticket reports an unreadable reply with status 201 even if the site sent 200 or
    // 202, as the first two rows show. The other commands report the status that came.
    const json bad_201 = {{"kind", "server"}, {"status", 201}, {"code", "bad-response"}};
    // A new ticket needs a non-empty id, while a missing number becomes an empty string. Repeated
    // keys and text after the JSON make a reply unreadable. The site's `kart` is put on the body
    // for a new ticket and for a reply, but closing has no body argument, so there the error names
    // no field. A desk reply without lists gives two empty ones, while a null list is refused.
    const struct {
        std::string path;
        zuv::testing::ForcedAnswer reply;
        std::string command;
        json args;
        json answer;
    } cases[] = {
        {"/api/destek",
         {.status = 200, .body = R"({"id":""})"},
         "site_ticket_create",
         create,
         bad_201},
        {"/api/destek",
         {.status = 202, .body = R"({"no":"D-1"})"},
         "site_ticket_create",
         create,
         bad_201},
        {"/api/destek",
         {.status = 201, .body = R"({"id":"x-1","extra":[1,{}]})"},
         "site_ticket_create",
         create,
         {{"id", "x-1"}, {"no", ""}}},
        {"/api/destek",
         {.status = 201, .body = R"({"id":"x-1","id":"x-2"})"},
         "site_ticket_create",
         create,
         {{"kind", "server"}, {"status", 201}, {"code", "bad-response"}}},
        {"/api/destek",
         {.status = 201, .body = R"({"id":"x-1"} [])"},
         "site_ticket_create",
         create,
         {{"kind", "server"}, {"status", 201}, {"code", "bad-response"}}},
        {"/api/destek",
         {.status = 400, .body = R"({"error":"kart"})"},
         "site_ticket_create",
         create,
         invalid("body", "kart")},
        {support_ticket_path,
         {.status = 204, .body = ""},
         "site_ticket_reply",
         {{"id", support_ticket_id}, {"body", "ok"}},
         {{"kind", "server"}, {"status", 204}, {"code", "bad-response"}}},
        {support_ticket_path,
         {.status = 200, .body = "fine"},
         "site_ticket_close",
         {{"id", support_ticket_id}},
         {{"kind", "server"}, {"status", 200}, {"code", "bad-response"}}},
        {support_ticket_path,
         {.status = 204, .body = ""},
         "site_ticket_allow_public",
         {{"id", support_ticket_id}},
         {{"kind", "server"}, {"status", 204}, {"code", "bad-response"}}},
        {support_ticket_path,
         {.status = 400, .body = R"({"error":"gecersiz"})"},
         "site_ticket_reply",
         {{"id", support_ticket_id}, {"body", "ok"}},
         invalid("body")},
        {support_ticket_path,
         {.status = 400, .body = R"({"error":"kart"})"},
         "site_ticket_reply",
         {{"id", support_ticket_id}, {"body", "ok"}},
         invalid("body", "kart")},
        {support_ticket_path,
         {.status = 400, .body = R"({"error":"kart"})"},
         "site_ticket_close",
         {{"id", support_ticket_id}},
         {{"kind", "validation"}, {"code", "kart"}}},
        {support_ticket_path,
         {.status = 404, .body = R"({"error":"yok"})"},
         "site_ticket_reply",
         {{"id", support_ticket_id}, {"body", "ok"}},
         {{"kind", "notFound"}, {"code", "yok"}}},
        {support_ticket_path,
         {.status = 200, .body = ""},
         "site_ticket",
         {{"id", support_ticket_id}},
         {{"kind", "server"}, {"status", 200}, {"code", "bad-response"}}},
        {support_ticket_path,
         {.status = 200, .body = R"({"topic":{"votes":12.0}})"},
         "site_ticket",
         {{"id", support_ticket_id}},
         {{"kind", "server"}, {"status", 200}, {"code", "bad-response"}}},
        {"/api/destek",
         {.status = 200, .body = R"({"tickets":null})"},
         "site_support_desk",
         json::object(),
         {{"kind", "server"}, {"status", 200}, {"code", "bad-response"}}},
        {"/api/destek",
         {.status = 200, .body = "{}"},
         "site_support_desk",
         json::object(),
         {{"tickets", json::array()}, {"reports", json::array()}}},
    };
    for (const auto& c : cases) {
        // Forced just before its own call, so each row gets its own reply and the fixed ticket id
        // need not exist on the site.
        site.force(c.path, c.reply);
        EXPECT_EQ(answer_of(c.command, c.args), c.answer) << c.command << " " << c.reply.body;
    }
}

} // namespace
} // namespace zuv::site
