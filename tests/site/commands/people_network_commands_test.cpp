// The people finding and tie commands through the dispatcher against the fake site: the checks
// that send nothing, the exact requests (the site's request log) and the answers.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "people_network_test_fixture.hpp"
#include "site/client/site_response.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;
using testing_people::SitePerson;

// Runs the people commands as a person and compares what each call answers with what it adds to
// the site's request log. The tests use refusal() for the error of a failed call and sent_by() for
// the targets that one call sent. sent_by() leaves its answer in `last`, so a check on `last` has
// to come right after the call it is about. Where a check must send nothing, the log is counted
// after signing up and again after the refusals, and both counts must agree. force() sets a fixed
// reply for a path, used for answers such as an empty 204 or a page of plain text.
class PeopleNetworkCommands : public testing_people::OnePersonSiteTest {};

TEST_F(PeopleNetworkCommands, SignedOutTheListsSendNothingAndTheStepsLetTheSiteRefuse) {
    const json unauthenticated = {{"kind", "unauthenticated"}};
    // Several of these arguments are malformed too, such as the view "Bad" or the cursor "12a".
    // The answer is still `unauthenticated`, so the session is looked at before the arguments are
    // checked.
    for (const auto& [command, args] : std::vector<std::pair<std::string, json>>{
             {"site_people_directory", {{"view", "Bad"}, {"after", "x"}}},
             {"site_people_search", {{"q", "ada"}}},
             {"site_people_connections", {{"list", "in"}, {"before", "x"}}},
             {"site_people_connection_states", {{"users", {"abcdef"}}}},
             {"site_people_blocks", {{"before", "12a"}}},
         }) {
        EXPECT_EQ(refusal(command, args), unauthenticated) << command;
    }
    // The whole log can be compared with empty here because nobody has signed up in this test.
    EXPECT_TRUE(site.targets().empty());

    // These three do reach the site without a session. The arguments are well formed, so the
    // request goes out with no Cookie header and the refusal comes from the site's reply.
    for (const auto& [command, args, path] :
         std::vector<std::tuple<std::string, json, std::string>>{
             {"site_people_connect",
              {{"user", "abcdef"}, {"action", "request"}},
              "/api/connections"},
             {"site_people_block", {{"user", "abcdef"}, {"kind", "engel"}}, "/api/blocks"},
             {"site_people_report", {{"user", "abcdef"}, {"reason", "spam"}}, "/api/reports"},
         }) {
        EXPECT_EQ(sent_by(command, args), std::vector<std::string>{path}) << command;
        EXPECT_EQ(last.value(), unauthenticated) << command;
        EXPECT_FALSE(site.requests().back().header("Cookie").has_value()) << command;
    }
}

TEST_F(PeopleNetworkCommands, DirectoryChecksItsViewAndCursorBeforeAsking) {
    me.sign_up("Ada");
    // Each row breaks one part of the cursor's three dotted parts: three digits in the first,
    // sixteen in the second, an empty second, a letter in the first, a five-character id, or a
    // fourth part. The row with both a bad view and a bad cursor names `view`, so the view is
    // checked first. The cursor refused with `active` is accepted with `all` further down, so what
    // is valid depends on the view.
    const struct {
        json args;
        json error;
    } refused[] = {
        {{{"view", "All"}}, invalid("view")},
        {{{"view", " all"}}, invalid("view")},
        {{{"view", ""}}, invalid("view")},
        {{{"view", "Bad"}, {"after", "x"}}, invalid("view")},
        {{{"view", "active"}, {"after", "2.1718000000000.abcdef"}}, invalid("after")},
        {{{"view", "all"}, {"after", "123.1.abcdef"}}, invalid("after")},
        {{{"view", "all"}, {"after", "1.1234567890123456.abcdef"}}, invalid("after")},
        {{{"view", "all"}, {"after", "1.1.abcde"}}, invalid("after")},
        {{{"view", "all"}, {"after", "1.1.abc.def"}}, invalid("after")},
        {{{"view", "all"}, {"after", "1..abcdef"}}, invalid("after")},
        {{{"view", "all"}, {"after", "a.1.abcdef"}}, invalid("after")},
    };
    const std::size_t before = site.targets().size();
    for (const auto& c : refused) {
        EXPECT_EQ(refusal("site_people_directory", c.args), c.error) << c.args.dump();
    }
    EXPECT_EQ(site.targets().size(), before);

    // The cursor is trimmed before it is checked and sent. One that is blank or null counts as no
    // cursor, and `after` is then left out of the target instead of being sent empty.
    const struct {
        json args;
        std::string target;
    } sent[] = {
        {{{"view", "all"}, {"after", " 2.1718000000000.abcdef "}},
         "/people?view=all&after=2.1718000000000.abcdef"},
        {{{"view", "similar"}, {"after", "   "}}, "/people?view=similar"},
        {{{"view", "active"}, {"after", nullptr}}, "/people?view=active"},
    };
    for (const auto& c : sent) {
        EXPECT_EQ(sent_by("site_people_directory", c.args), std::vector<std::string>{c.target});
        EXPECT_TRUE(last.ok) << last.text;
    }
}

TEST_F(PeopleNetworkCommands, DirectoryPagesTwentyCardsAtATime) {
    std::vector<std::string> others;
    // Twenty-one others is one more than a page holds, so the second page must carry exactly one
    // card. Each person gets a directory name of their own, p0 to p20, and the accounts stay on
    // the site after the loop's object is gone.
    for (int i = 0; i < 21; ++i) {
        SitePerson other(site, root.path(), "p" + std::to_string(i));
        others.push_back(other.sign_up("Person " + std::to_string(i)));
    }
    // The caller has an account as well, which makes 22 in all, yet the pages hold 20 and 1 cards:
    // the caller's own card is not listed.
    me.sign_up("Ada");

    const shell::Answer first = me.call("site_people_directory", {{"view", "all"}});
    ASSERT_TRUE(first.ok) << first.text;
    const json page = first.value();
    ASSERT_EQ(page.at("items").size(), 20u);
    // The card is compared whole, so a field without a value must still be present as null, zero
    // or false. The earliest account comes first, and its key is the same as its id.
    EXPECT_EQ(page.at("items").at(0),
              json::parse(R"({"id":")" + others[0] + R"(","key":")" + others[0] +
                          R"(","name":"Person 0","mate":null,"motto":null,"tier":0,)"
                          R"("followers":0,"staff":false,"common":null,"skill":null})"));
    ASSERT_TRUE(page.at("next").is_string());

    // The `next` text goes back unchanged as `after`. The last page answers null there, which is
    // how a caller knows to stop.
    const shell::Answer second =
        me.call("site_people_directory", {{"view", "all"}, {"after", page.at("next")}});
    ASSERT_TRUE(second.ok) << second.text;
    const json rest = second.value();
    ASSERT_EQ(rest.at("items").size(), 1u);
    EXPECT_EQ(rest.at("items").at(0).at("id"), others[20]);
    EXPECT_TRUE(rest.at("next").is_null());
}

TEST_F(PeopleNetworkCommands, DirectoryWithoutContentIsSignedOutAndKeepsTheSession) {
    me.sign_up("Ada");
    // An empty 204 from the directory is read as being signed out, but the stored session must
    // survive it: `site_session` still answers signedIn afterwards.
    site.force("/people", {.status = 204, .content_type = "text/html"});
    EXPECT_EQ(refusal("site_people_directory", {{"view", "all"}}),
              json::parse(R"({"kind":"unauthenticated"})"));
    EXPECT_EQ(me.call("site_session").value().at("signedIn"), true);

    // A 200 page with no cards in it is an empty list, not an error.
    site.force("/people", {.status = 200, .body = "plain text", .content_type = "text/html"});
    EXPECT_EQ(me.call("site_people_directory", {{"view", "all"}}).value(),
              json::parse(R"({"items":[],"next":null})"));
}

TEST_F(PeopleNetworkCommands, ADirectoryPageCutAtTheReplyLimitIsABadResponse) {
    me.sign_up("Ada");
    const std::string card = R"(<article class="xcard" data-follow="abcdef1">)"
                             R"(<a class="xcard__name" href="/u/abcdef1">Ada</a></article>)";
    std::string long_page;
    // The loop stops once the page is at least one byte over the limit. Its first cards are
    // complete and could be read, but a cut page has to be refused as a whole, or a caller would
    // take a partial list for the full one.
    while (long_page.size() <= reply_body_limit) {
        long_page += card;
    }
    site.force("/people", {.status = 200, .body = long_page, .content_type = "text/html"});
    EXPECT_EQ(refusal("site_people_directory", {{"view", "all"}}),
              json::parse(R"({"kind":"server","status":200,"code":"bad-response"})"));

    // A page just under the limit is read whole.
    long_page.resize(reply_body_limit - reply_body_limit % card.size());
    // The length was rounded down to a multiple of the card's, so the page ends on a complete card
    // and the division below is exact. With a limit of 1000, say, the 103-byte card would give 927
    // bytes and 9 cards. The cards are identical and all are counted, so repeated ids are not
    // merged.
    site.force("/people", {.status = 200, .body = long_page, .content_type = "text/html"});
    const shell::Answer whole = me.call("site_people_directory", {{"view", "all"}});
    ASSERT_TRUE(whole.ok) << whole.text.substr(0, 200);
    EXPECT_EQ(whole.value().at("items").size(), long_page.size() / card.size());
}

TEST_F(PeopleNetworkCommands, SearchTrimsCutsAndEncodesItsText) {
    me.sign_up("Ada");
    // Seventy two-byte letters, of which sixty must be sent. That is 120 bytes, so the cut counts
    // characters and never splits one.
    std::string ggg;
    for (int i = 0; i < 70; ++i) {
        ggg += "\xC4\x9F";
    }
    std::string encoded_ggg;
    for (int i = 0; i < 60; ++i) {
        encoded_ggg += "%C4%9F";
    }
    // `sixty` holds 59 letters, so `sixty + " b"` is 61 characters and the cut drops the "b". The
    // space now at the end is still sent as %20, which shows that trimming comes before the cut
    // and is not repeated after it. Text that is blank after trimming leaves `q` out altogether.
    const std::string sixty(59, 'a');
    const struct {
        std::string q;
        std::string target;
    } cases[] = {
        {"  hello  ", "/api/search?q=hello&tur=people"},
        {"", "/api/search?tur=people"},
        {" \t ", "/api/search?tur=people"},
        {sixty + " b", "/api/search?q=" + sixty + "%20&tur=people"},
        {std::string(61, 'x'), "/api/search?q=" + std::string(60, 'x') + "&tur=people"},
        {ggg, "/api/search?q=" + encoded_ggg + "&tur=people"},
        {"a&b=c/d", "/api/search?q=a%26b%3Dc%2Fd&tur=people"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sent_by("site_people_search", {{"q", c.q}}), std::vector<std::string>{c.target});
        EXPECT_TRUE(last.ok) << last.text;
    }

    site.force("/api/search", {.status = 200, .body = "{}"});
    EXPECT_EQ(me.call("site_people_search", {{"q", "x"}}).value(),
              json::parse(R"({"items":[],"suggest":false})"));
    // Three hits, two kept. The first takes its key from the /u/ address, while its
    // three-character id is too short and becomes null. The second has neither a usable id nor a
    // /u/ address and is dropped. The third has no address, so its id serves as the key.
    site.force("/api/search",
               {.status = 200,
                .body = R"({"people":[{"id":"abc","url":"/u/some_one","name":"A"},)"
                        R"({"id":"abc","url":"/profile/x"},{"id":"abcdef1","name":"B"}],)"
                        R"("suggest":true})"});
    const json hits = me.call("site_people_search", {{"q", "x"}}).value();
    EXPECT_EQ(hits.at("suggest"), true);
    ASSERT_EQ(hits.at("items").size(), 2u);
    EXPECT_EQ(hits.at("items").at(0).at("key"), "some_one");
    EXPECT_TRUE(hits.at("items").at(0).at("id").is_null());
    EXPECT_EQ(hits.at("items").at(1).at("key"), "abcdef1");
    // Unlike the directory, search does not read a 204 as being signed out: it is a bad response.
    site.force("/api/search", {.status = 204});
    EXPECT_EQ(refusal("site_people_search", {{"q", "x"}}),
              json::parse(R"({"kind":"server","status":204,"code":"bad-response"})"));
}

TEST_F(PeopleNetworkCommands, ConnectionStatesAskForTheFirstFiftyIdsWithoutNeighbourRepeats) {
    me.sign_up("Ada");
    // Ids are trimmed and the unusable "x" and blank dropped, then equal neighbours are merged,
    // and only then is the list cut at fifty. The first four entries become abcdef, ghijkl,
    // abcdef, since the later abcdef has another id before it. That leaves room for 47 of the
    // doubled ids, user_100 to user_146.
    json users = json::array({" abcdef ", "abcdef", "ghijkl", "abcdef", "x", "   "});
    std::string expected = "/api/connections?users=abcdef%2Cghijkl%2Cabcdef";
    for (int i = 0; i < 60; ++i) {
        const std::string id = "user_" + std::to_string(100 + i);
        users.push_back(id);
        users.push_back(id);
        if (i < 47) {
            expected += "%2C" + id;
        }
    }
    EXPECT_EQ(sent_by("site_people_connection_states", {{"users", users}}),
              std::vector<std::string>{expected});
    ASSERT_TRUE(last.ok) << last.text;
    // Fifty ids were asked for, but abcdef was among them twice and is one key in the answer,
    // hence 49.
    EXPECT_EQ(last.value().at("states").size(), 49u);
    EXPECT_EQ(last.value().at("states").at("abcdef"), "none");

    // When no usable id is left, the command answers by itself with empty states and sends
    // nothing.
    for (const json& nobody : {json::array(), json::array({"x", "  ", "abcde"})}) {
        EXPECT_TRUE(sent_by("site_people_connection_states", {{"users", nobody}}).empty());
        EXPECT_EQ(last.text, R"({"states":{},"me":null})");
    }
    // Not an array of texts: the argument reading refuses it with its text.
    const std::size_t before = site.targets().size();
    for (const json& bad : {json::array({nullptr}), json("abcdef")}) {
        EXPECT_TRUE(refusal("site_people_connection_states", {{"users", bad}}).is_string());
    }
    EXPECT_EQ(site.targets().size(), before);
}

TEST_F(PeopleNetworkCommands, ConnectAndListsCheckTheirArgumentsFirst) {
    me.sign_up("Ada");
    const std::size_t before = site.targets().size();
    // Both arguments are wrong and the answer names `user`, so the user is checked before the
    // action. The list is likewise checked before its cursor below.
    EXPECT_EQ(refusal("site_people_connect", {{"user", "abcde"}, {"action", "block"}}),
              invalid("user"));
    // The action must match exactly, in case and without spaces around it, whereas the user id and
    // the cursor are trimmed.
    for (const std::string action : {"Request", " accept", "block"}) {
        EXPECT_EQ(refusal("site_people_connect", {{"user", "abcdef"}, {"action", action}}),
                  invalid("action"));
    }
    for (const std::string list : {"IN", "all"}) {
        EXPECT_EQ(refusal("site_people_connections", {{"list", list}, {"before", "x"}}),
                  invalid("list"));
    }
    EXPECT_EQ(refusal("site_people_connections", {{"list", "in"}, {"before", "12a"}}),
              invalid("before"));
    EXPECT_EQ(
        refusal("site_people_connections", {{"list", "in"}, {"before", std::string(17, '1')}}),
        invalid("before"));
    EXPECT_EQ(site.targets().size(), before);

    EXPECT_EQ(sent_by("site_people_connections", {{"list", "on"}, {"before", "  123  "}}),
              std::vector<std::string>{"/api/connections?list=on&before=123"});
    EXPECT_EQ(last.text, R"({"items":[],"next":null})");
    // The id has a valid form but belongs to no account, so the request is sent and the notFound
    // answer comes from the site.
    EXPECT_EQ(sent_by("site_people_connect", {{"user", "  abcdef  "}, {"action", "request"}}),
              std::vector<std::string>{"/api/connections"});
    EXPECT_EQ(last_body(), R"({"action":"request","user":"abcdef"})");
    EXPECT_EQ(last.value(), json::parse(R"({"kind":"notFound","code":"yok"})"));
}

TEST_F(PeopleNetworkCommands, BlockSendsANullKindForALiftAndRefusesAnEmptyOne) {
    const std::string other = SitePerson(site, root.path(), "other").sign_up("Bob");
    me.sign_up("Ada");
    const std::size_t before = site.targets().size();
    // An empty kind is refused instead of being taken for a lift, so a caller's blank value cannot
    // remove a block by accident.
    for (const std::string kind : {"", "Engel", " engel"}) {
        EXPECT_EQ(refusal("site_people_block", {{"user", other}, {"kind", kind}}), invalid("kind"));
    }
    EXPECT_EQ(refusal("site_people_block", {{"user", "abcde"}, {"kind", ""}}), invalid("user"));
    EXPECT_EQ(refusal("site_people_blocks", {{"before", "12a"}}), invalid("before"));
    EXPECT_EQ(site.targets().size(), before);

    EXPECT_EQ(sent_by("site_people_block", {{"user", " " + other + " "}, {"kind", "sessiz"}}),
              std::vector<std::string>{"/api/blocks"});
    EXPECT_EQ(last_body(), R"({"kind":"sessiz","user":")" + other + R"("})");
    EXPECT_EQ(last.text, R"({"kind":"sessiz"})");
    // Leaving `kind` out and passing null mean the same: the body names `kind` as null in both
    // cases.
    for (const json& lift : {json{{"user", other}}, json{{"user", other}, {"kind", nullptr}}}) {
        EXPECT_EQ(sent_by("site_people_block", lift), std::vector<std::string>{"/api/blocks"});
        EXPECT_EQ(last_body(), R"({"kind":null,"user":")" + other + R"("})");
        EXPECT_EQ(last.text, R"({"kind":null})");
    }
    EXPECT_EQ(sent_by("site_people_blocks", {{"before", "   "}}),
              std::vector<std::string>{"/api/blocks"});
    EXPECT_EQ(sent_by("site_people_blocks", {{"before", " 42 "}}),
              std::vector<std::string>{"/api/blocks?before=42"});

    site.force("/api/blocks",
               {.status = 200, .body = "<html></html>", .content_type = "text/html"});
    EXPECT_EQ(refusal("site_people_block", {{"user", other}, {"kind", "engel"}}),
              json::parse(R"({"kind":"server","status":200,"code":"bad-response"})"));
}

TEST_F(PeopleNetworkCommands, ReportTrimsItsNoteAndMeasuresItInUtf16Units) {
    const std::string other = SitePerson(site, root.path(), "other").sign_up("Bob");
    me.sign_up("Ada");
    // Each face takes four bytes in UTF-8 and two units in UTF-16, so 250 of them are 1000 bytes
    // but exactly 500 units, the longest note accepted. One more makes 502 and is refused below.
    std::string faces_250;
    for (int i = 0; i < 250; ++i) {
        faces_250 += "\xF0\x9F\x98\x80";
    }
    const std::string note_500(500, 'n');
    // The padded note is 504 characters long and still passes, so it is measured after trimming. A
    // note that is missing or blank is sent as an empty text.
    const struct {
        json note;
        std::string sent_note;
    } kept[] = {
        {nullptr, ""},
        {"   ", ""},
        {"  " + note_500 + "  ", note_500},
        {faces_250, faces_250},
    };
    for (const auto& c : kept) {
        json args = {{"user", " " + other}, {"reason", "taciz"}};
        if (!c.note.is_null()) {
            args["note"] = c.note;
        }
        EXPECT_EQ(sent_by("site_people_report", args), std::vector<std::string>{"/api/reports"});
        EXPECT_EQ(last.text, "null");
        EXPECT_EQ(
            json::parse(last_body()),
            (json{{"id", other}, {"kind", "kisi"}, {"note", c.sent_note}, {"reason", "taciz"}}));
        // The parsed comparison above ignores the order of the keys, so this one checks that `id`
        // comes first in the bytes sent.
        EXPECT_EQ(last_body().substr(0, 7), R"({"id":")");
    }

    const std::size_t before = site.targets().size();
    EXPECT_EQ(refusal("site_people_report",
                      {{"user", other}, {"reason", "spam"}, {"note", note_500 + "n"}}),
              invalid("note", "too-long"));
    EXPECT_EQ(
        refusal("site_people_report",
                {{"user", other}, {"reason", "spam"}, {"note", faces_250 + "\xF0\x9F\x98\x80"}}),
        invalid("note", "too-long"));
    // The note is too long here as well, but the answer names `reason`, so the reason is checked
    // before the note. The call after the loop shows that the user comes before both.
    for (const std::string reason : {"Spam", "spam ", "other"}) {
        EXPECT_EQ(refusal("site_people_report",
                          {{"user", other}, {"reason", reason}, {"note", note_500 + "n"}}),
                  invalid("reason"));
    }
    EXPECT_EQ(refusal("site_people_report", {{"user", "abcde"}, {"reason", "other"}}),
              invalid("user"));
    EXPECT_EQ(site.targets().size(), before);
}

} // namespace
} // namespace zuv::site
