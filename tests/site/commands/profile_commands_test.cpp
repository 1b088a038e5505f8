// The profile commands against the fake site: which key reads whose profile, the handle, the
// profile edit's checks in their order with the body each sends, the plain profile pair, and
// the session that the site ends on a refused cookie.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "site/commands/people_commands_fixture.hpp"

namespace zuv::site::people_testing {
namespace {

using nlohmann::json;

// The same answer stands for a key that cannot name a person, where nothing is sent, and for one
// the site does not know. The page cannot tell the two apart.
const json no_such_person = json::parse(R"({"kind":"notFound","code":"yok"})");

using ProfileCommands = PeopleCommands;

TEST_F(ProfileCommands, NoKeyReadsTheOwnProfileAndSignedOutSendsNothing) {
    // A null, empty or blank key counts as no key and so asks for the own profile. That needs a
    // session, so without one the command answers at once.
    for (const json& args :
         {json::object(), json{{"key", nullptr}}, json{{"key", ""}}, json{{"key", " \t "}}}) {
        const shell::Answer answer = call("site_people_profile", args);
        EXPECT_EQ(value_of(answer), signed_out) << args.dump();
    }
    EXPECT_EQ(sent_count(), 0U);

    const std::string id = sign_up("ada@example.com");
    for (const json& args : {json::object(), json{{"key", ""}}, json{{"key", "  "}}}) {
        const std::size_t mark = sent_count();
        const shell::Answer answer = call("site_people_profile", args);
        ASSERT_TRUE(answer.ok) << answer.text;
        const json profile = value_of(answer);
        EXPECT_EQ(profile.at("id"), id);
        EXPECT_EQ(profile.at("name"), "Ada Lovelace");
        EXPECT_EQ(profile.at("me"), true);
        const auto sent = sent_since(mark);
        ASSERT_EQ(sent.size(), 1U);
        // The request carries no u parameter; the session cookie tells the site whose profile is
        // meant.
        expect_request(sent[0], "GET", "/api/profil", site.origin());
        EXPECT_TRUE(sent[0].header("Cookie").value_or("").starts_with("zuv_session="));
    }
}

TEST_F(ProfileCommands, AKeyNamesAPersonByHandleOrIdOrNobody) {
    const std::string kaan = sign_up("kaan@example.com", "Kaan");
    ASSERT_TRUE(call("site_people_handle", {{"handle", "kaan"}}).ok);
    // Signing out shows that another person's profile can be read without a session, and it is why
    // the requests below must carry no cookie.
    sign_out();

    // The target and the rejection are set independently: a key can be sent and still be unknown
    // to the site, as AbC_dEf12 is, or be turned down before sending, as a lone @ is.
    struct Case {
        std::string key;
        std::optional<std::string> target; // none: nothing sent
        std::optional<json> rejection;     // none: Kaan's profile
    };
    // Blanks around the key and its leading @ signs are dropped, and a key marked with @ is
    // lower-cased as a handle, so "  @@KAAN " asks for kaan. A key without the mark is sent in its
    // own case. Two letters, a double underscore, a blank inside, 65 letters or a letter outside
    // ASCII send nothing.
    const std::vector<Case> cases = {
        {"@Kaan", "/api/profil?u=kaan", std::nullopt},
        {"  @@KAAN ", "/api/profil?u=kaan", std::nullopt},
        {kaan, "/api/profil?u=" + kaan, std::nullopt},
        {"AbC_dEf12", "/api/profil?u=AbC_dEf12", no_such_person}, // an id keeps its case
        {"@", std::nullopt, no_such_person},
        {"a b", std::nullopt, no_such_person},
        {"ab", std::nullopt, no_such_person},
        {"a__b", std::nullopt, no_such_person},
        {std::string(65, 'a'), std::nullopt, no_such_person},
        {"k\u00e4an", std::nullopt, no_such_person},
    };
    for (const Case& c : cases) {
        const std::size_t mark = sent_count();
        const shell::Answer answer = call("site_people_profile", {{"key", c.key}});
        const auto sent = sent_since(mark);
        if (c.target) {
            ASSERT_EQ(sent.size(), 1U) << c.key;
            expect_request(sent[0], "GET", *c.target, site.origin());
            EXPECT_EQ(sent[0].header("Cookie"), std::nullopt) << "signed out";
        } else {
            EXPECT_TRUE(sent.empty()) << c.key;
        }
        if (c.rejection) {
            EXPECT_EQ(value_of(answer), *c.rejection) << c.key;
        } else {
            ASSERT_TRUE(answer.ok) << c.key << ": " << answer.text;
            // The handle in two spellings and the id must all lead to the same account.
            EXPECT_EQ(value_of(answer).at("id"), kaan) << c.key;
            EXPECT_EQ(value_of(answer).at("handle"), "kaan") << c.key;
        }
    }
}

TEST_F(ProfileCommands, AnotherPersonsProfileCarriesTheRelationAndWhatTheViewerMayDo) {
    sign_up("kaan@example.com", "Kaan");
    ASSERT_TRUE(call("site_people_handle", {{"handle", "kaan"}}).ok);
    // The second sign-up takes over the session, so the viewer from here on is a different person
    // from the owner of the handle.
    sign_up("ada@example.com");

    const json profile = value_of(call("site_people_profile", {{"key", "kaan"}}));
    EXPECT_EQ(profile.at("me"), false);
    // With no step taken by either side the state is none and mine is null, and both connecting
    // and messaging are open to the viewer.
    EXPECT_EQ(profile.at("rel"), json::parse(R"({"state":"none","mine":null})"));
    EXPECT_EQ(profile.at("can"), json::parse(R"({"connect":true,"message":true})"));
}

TEST_F(ProfileCommands, TheHandleIsSentNormalisedOrRefusedUnsent) {
    sign_up("ada@example.com");
    const std::size_t mark = sent_count();
    // U+212A is the Kelvin sign, whose Unicode lower case is the plain letter k. The lower-casing
    // therefore has to know more than ASCII, and it has to come before the check of the
    // characters, or this handle would be refused. Blanks and both @ signs go as well, which
    // leaves kaan_1.
    const shell::Answer answer = call("site_people_handle", {{"handle", " @@\u212Aaan_1 "}});
    ASSERT_TRUE(answer.ok) << answer.text;
    EXPECT_EQ(value_of(answer).at("handle"), "kaan_1");
    const auto sent = sent_since(mark);
    ASSERT_EQ(sent.size(), 1U);
    expect_request(sent[0], "POST", "/api/profil", site.origin(),
                   R"({"action":"handle","handle":"kaan_1"})");

    // An underscore may not be doubled, lead or trail. Lengths of 2 and 21 fall just outside the
    // bounds, and a hyphen or a letter outside ASCII is not taken. The last two have nothing left
    // once the @ or the blanks are dropped.
    const std::vector<std::string> refused = {
        "a__b", "_ab", "ab_", "ab", std::string(21, 'a'), "a-b", "k\u00e4an", "@", "  "};
    for (const std::string& handle : refused) {
        const std::size_t before = sent_count();
        EXPECT_EQ(value_of(call("site_people_handle", {{"handle", handle}})),
                  invalid("gecersiz", "handle"))
            << handle;
        EXPECT_EQ(sent_count(), before) << handle;
    }
    // The other side of those bounds: 3 and 20 characters pass, and so do single underscores
    // between letters.
    for (const std::string& handle :
         std::vector<std::string>{"abc", std::string(20, 'a'), "a_b_c1"}) {
        EXPECT_TRUE(call("site_people_handle", {{"handle", handle}}).ok) << handle;
    }
}

TEST_F(ProfileCommands, TheSitesRefusalsOfAHandleComeOnTheHandleField) {
    sign_up("kaan@example.com", "Kaan");
    ASSERT_TRUE(call("site_people_handle", {{"handle", "kaan"}}).ok);
    sign_up("ada@example.com");

    // The handle is normalised before it is sent, so @Kaan collides with the kaan of the first
    // account.
    EXPECT_EQ(value_of(call("site_people_handle", {{"handle", "@Kaan"}})),
              json::parse(R"({"kind":"conflict","code":"alinmis","field":"handle"})"));
    // admin and yasak_1 both have the shape of a good handle, so the command lets them through and
    // these two refusals are the site's own, each with its code.
    EXPECT_EQ(value_of(call("site_people_handle", {{"handle", "admin"}})),
              invalid("ayrilmis", "handle"));
    EXPECT_EQ(value_of(call("site_people_handle", {{"handle", "yasak_1"}})),
              invalid("icerik", "handle"));
}

// One edit and its expected outcome. A body means that the edit is accepted and sent as exactly
// this text; without a body the rejection is answered and no request leaves.
struct EditCase {
    const char* name;
    json edit;
    std::optional<std::string> body; // none: refused with `rejection`, nothing sent
    json rejection = nullptr;
};

TEST_F(ProfileCommands, TheEditChecksInItsOrderAndSendsAllFiveFieldsSorted) {
    sign_up("ada@example.com");
    // The part up to and including the slash after the host is 18 characters long, so 183 letters
    // make 201 and 182 make 200, one past the limit and right at it.
    const std::string link201 = "https://e.example/" + std::string(183, 'a');
    const std::string link200 = "https://e.example/" + std::string(182, 'a');
    // A field that is absent or blank is still sent, as an empty text, an empty list or, for the
    // mate, null. An edit thus replaces the whole profile: a field left out of it is cleared and
    // not kept.
    const std::string empty_body = R"({"agents":[],"bio":"","links":[],"mate":null,"motto":""})";
    // Lengths are counted in UTF-16 units after trimming: 78 letters and one emoji of two units
    // make 80, which fits. Blank links and repeated agents are dropped before counting, so eight
    // agents with two repeats pass as six. Each link is checked before their number is, so an http
    // link among four answers gecersiz and not too-long. Links are sent in normal form, without
    // the default port and with the host in lower case or Punycode. The array form reads motto,
    // mate, bio, links and agents by position.
    const std::vector<EditCase> cases = {
        {"empty", json::object(), empty_body},
        {"blanks",
         {{"motto", "  "}, {"bio", "\n"}, {"links", {"", " "}}, {"mate", " "}},
         empty_body},
        {"motto 81 units before every other fault",
         {{"motto", std::string(81, 'm')},
          {"bio", std::string(281, 'b')},
          {"links", {"http://x.example"}},
          {"agents", {"Codex"}}},
         std::nullopt,
         invalid("too-long", "motto")},
        {"motto 80 units, two of them one character",
         {{"motto", " " + std::string(78, 'm') + "\U0001F600 "}},
         R"({"agents":[],"bio":"","links":[],"mate":null,"motto":")" + std::string(78, 'm') +
             "\U0001F600\"}"},
        {"bio 281 units",
         {{"bio", std::string(281, 'b')}},
         std::nullopt,
         invalid("too-long", "bio")},
        {"bio 280 units once trimmed",
         {{"bio", "  " + std::string(280, 'b') + "  "}},
         R"({"agents":[],"bio":")" + std::string(280, 'b') +
             R"(","links":[],"mate":null,"motto":""})"},
        {"a blank link dropped",
         {{"links", {"https://a.example/", "   ", "https://b.example/"}}},
         R"({"agents":[],"bio":"","links":["https://a.example/","https://b.example/"],"mate":null,"motto":""})"},
        {"an http link before a fourth link",
         {{"links",
           {"https://a.example/", "http://b.example/", "https://c.example/",
            "https://d.example/"}}},
         std::nullopt,
         invalid("gecersiz", "links")},
        {"four links",
         {{"links",
           {"https://a.example/", "https://b.example/", "https://c.example/",
            "https://d.example/"}}},
         std::nullopt,
         invalid("too-long", "links")},
        {"an upper-case host and the default port",
         {{"links", {"HTTPS://Example.COM:443", "https://B\u00fccher.example\\x"}}},
         R"({"agents":[],"bio":"","links":["https://example.com/","https://xn--bcher-kva.example/x"],"mate":null,"motto":""})"},
        {"a link of 200 characters",
         {{"links", {link200}}},
         R"({"agents":[],"bio":"","links":[")" + link200 + R"("],"mate":null,"motto":""})"},
        {"a link of 201 characters",
         {{"links", {link201}}},
         std::nullopt,
         invalid("gecersiz", "links")},
        {"a link with a user",
         {{"links", {"https://ada@a.example/"}}},
         std::nullopt,
         invalid("gecersiz", "links")},
        {"repeated agents dropped",
         {{"agents", {"codex", " codex ", "claude", "a", "b", "c", "d", "codex"}}},
         R"({"agents":["codex","claude","a","b","c","d"],"bio":"","links":[],"mate":null,"motto":""})"},
        {"a seventh agent",
         {{"agents", {"a", "b", "c", "d", "e", "f", "g"}}},
         std::nullopt,
         invalid("too-long", "agents")},
        {"an upper-case agent",
         {{"agents", {"Codex"}}},
         std::nullopt,
         invalid("gecersiz", "agents")},
        {"an empty agent", {{"agents", {" "}}}, std::nullopt, invalid("gecersiz", "agents")},
        {"a mate of 40 bytes",
         {{"mate", std::string(40, 'm')}},
         R"({"agents":[],"bio":"","links":[],"mate":")" + std::string(40, 'm') +
             R"(","motto":""})"},
        {"a mate of 41 bytes",
         {{"mate", std::string(41, 'm')}},
         std::nullopt,
         invalid("gecersiz", "mate")},
        {"an upper-case mate", {{"mate", "Codex"}}, std::nullopt, invalid("gecersiz", "mate")},
        {"mate null",
         {{"mate", nullptr}, {"agents", {"codex"}}},
         R"({"agents":["codex"],"bio":"","links":[],"mate":null,"motto":""})"},
        {"the array form of one position", json::array({"Hi"}),
         R"({"agents":[],"bio":"","links":[],"mate":null,"motto":"Hi"})"},
        {"the array form of five positions",
         json::array({"Hi", "codex", "About", {"https://a.example"}, {"codex"}}),
         R"({"agents":["codex"],"bio":"About","links":["https://a.example/"],"mate":"codex","motto":"Hi"})"},
        {"unknown keys",
         {{"motto", "Hi"}, {"colour", 3}},
         R"({"agents":[],"bio":"","links":[],"mate":null,"motto":"Hi"})"},
    };
    for (const EditCase& c : cases) {
        const std::size_t mark = sent_count();
        const shell::Answer answer = call("site_people_profile_update", {{"edit", c.edit}});
        const auto sent = sent_since(mark);
        // A refusal must leave no trace at the site, so both branches look at the requests as well
        // as at the answer.
        if (c.body) {
            ASSERT_TRUE(answer.ok) << c.name << ": " << answer.text;
            ASSERT_EQ(sent.size(), 1U) << c.name;
            // The body is compared as text, which holds the five fields to their sorted order.
            expect_request(sent[0], "POST", "/api/profil", site.origin(), *c.body);
            // The update answers the viewer's own profile and not a bare success.
            EXPECT_EQ(value_of(answer).at("me"), true) << c.name;
        } else {
            EXPECT_EQ(value_of(answer), c.rejection) << c.name;
            EXPECT_TRUE(sent.empty()) << c.name;
        }
    }
}

TEST_F(ProfileCommands, TheEditAnswersTheProfileAsTheSiteKeepsIt) {
    sign_up("ada@example.com");
    const shell::Answer answer =
        call("site_people_profile_update", {{"edit",
                                             {{"motto", "Hello"},
                                              {"bio", "About me"},
                                              {"links", {"https://ada.example"}},
                                              {"agents", {"codex"}},
                                              {"mate", "codex"}}}});
    ASSERT_TRUE(answer.ok) << answer.text;
    const json read = value_of(call("site_people_profile"));
    // The update's answer and a fresh reading go through the same checks, so the answer cannot be
    // a mere echo of what was typed.
    for (const json& profile : {value_of(answer), read}) {
        EXPECT_EQ(profile.at("motto"), "Hello");
        EXPECT_EQ(profile.at("bio"), "About me");
        // The link was given without a closing slash and comes back with one, since it is stored
        // in its normal form.
        EXPECT_EQ(profile.at("links"), json::array({"https://ada.example/"}));
        EXPECT_EQ(profile.at("agents"), json::array({"codex"}));
        EXPECT_EQ(profile.at("mate"), "codex");
        EXPECT_EQ(profile.at("chosenMate"), true);
    }
    // This bio is short enough for the command's own check, so the refusal is the site's, and it
    // still names the field it belongs to.
    EXPECT_EQ(value_of(call("site_people_profile_update", {{"edit", {{"bio", "yasak"}}}})),
              invalid("icerik", "bio"));
}

TEST_F(ProfileCommands, AnEditOfAWrongTypeIsAnArgumentErrorAndSendsNothing) {
    sign_up("ada@example.com");
    const std::size_t mark = sent_count();
    // A wrong type is told apart from a bad value: it is an argument error on edit, whichever
    // field caused it. The array of six holds one more than the five positions. A null motto is
    // refused here, although a null mate is a proper way to have none.
    for (const json& edit :
         {json(nullptr), json("motto"), json(3), json::array({"a", "", "", {}, {}, "sixth"}),
          json{{"motto", nullptr}}, json{{"mate", 3}}, json{{"links", "https://a.example"}},
          json{{"agents", {"codex", 3}}}, json{{"bio", false}}}) {
        EXPECT_TRUE(is_argument_error(call("site_people_profile_update", {{"edit", edit}}), "edit"))
            << edit.dump();
    }
    EXPECT_TRUE(is_argument_error(call("site_people_profile_update"), "edit"));
    EXPECT_EQ(sent_count(), mark);
}

TEST_F(ProfileCommands, SignedOutTheEditIsSentAndTheSitesRefusalAnswered) {
    // An empty edit is valid and passes the command's checks, so what is answered here can come
    // only from the missing session. Reading the own profile signed out stops before sending, but
    // the edit goes out without a cookie and the site refuses it.
    const shell::Answer answer = call("site_people_profile_update", {{"edit", json::object()}});
    EXPECT_EQ(value_of(answer), signed_out);
    const auto sent = sent_since(0);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].header("Cookie"), std::nullopt);
}

TEST_F(ProfileCommands, ThePlainProfileReadAnswersTheSitesValueAsItIs) {
    // Without an id, or with a null one, this reads the own profile, which needs a session.
    EXPECT_EQ(value_of(call("site_profile")), signed_out);
    EXPECT_EQ(value_of(call("site_profile", {{"id", nullptr}})), signed_out);
    EXPECT_EQ(sent_count(), 0U);
    // An empty or blank id is an error here, whereas the people profile takes an empty key as the
    // own profile. These are refused while signed out, so the check of the id does not wait for a
    // session.
    for (const json& id : {json(""), json("  "), json(std::string(121, 'a')), json("a.b")}) {
        EXPECT_EQ(value_of(call("site_profile", {{"id", id}})), invalid("gecersiz", "id"));
    }
    EXPECT_EQ(sent_count(), 0U);

    const std::string id = sign_up("ada@example.com");
    std::size_t mark = sent_count();
    const shell::Answer own = call("site_profile");
    ASSERT_TRUE(own.ok) << own.text;
    EXPECT_EQ(value_of(own).at("id"), id);
    EXPECT_EQ(value_of(own).at("chosen"), false); // the site's own key, not the record's
    expect_request(sent_since(mark).at(0), "GET", "/api/profil", site.origin());

    sign_out();
    mark = sent_count();
    // The blanks around the id are trimmed before it goes into the query. This command asks with
    // id, where the people profile asks with u, and it too works without a session.
    const shell::Answer by_id = call("site_profile", {{"id", " " + id + " "}});
    ASSERT_TRUE(by_id.ok) << by_id.text;
    EXPECT_EQ(value_of(by_id).at("name"), "Ada Lovelace");
    expect_request(sent_since(mark).at(0), "GET", "/api/profil?id=" + id, site.origin());

    // Whatever JSON value the site sends is passed on, be it a text, a number or an unknown
    // object. Only the order of the keys may change: dump sorts them, so the last body is expected
    // as {"a":{"b":3,"y":2},"z":1}.
    for (const char* body : {R"("just text")", "42", R"({"z":1,"a":{"y":2,"b":3}})"}) {
        site.force("/api/profil", {.status = 200, .body = body});
        const shell::Answer answer = call("site_profile", {{"id", id}});
        ASSERT_TRUE(answer.ok) << body;
        EXPECT_EQ(answer.text, json::parse(body).dump()) << body;
    }
    // A body that is no JSON at all cannot be passed on, so even with status 200 it becomes a bad
    // response.
    site.force("/api/profil", {.status = 200, .body = "<html>"});
    EXPECT_EQ(value_of(call("site_profile", {{"id", id}})),
              json::parse(R"({"kind":"server","status":200,"code":"bad-response"})"));
}

TEST_F(ProfileCommands, ThePlainUpdateSendsMateMottoAndOpenness) {
    sign_up("ada@example.com");
    // The body and the rejection are independent here. A body without a rejection is a change that
    // succeeds, a body with one is refused by the site, and a rejection without a body is refused
    // before sending.
    struct Case {
        json args;
        std::optional<std::string> body;
        json rejection = nullptr;
    };
    // open is the one argument each case gives; an absent mate is sent as null and an absent motto
    // as an empty text. The motto is trimmed and limited as in the edit: 40 emoji of two UTF-16
    // units each make 80 and pass, while 81 letters are refused unsent.
    const std::vector<Case> cases = {
        {{{"open", true}}, R"({"mate":null,"motto":"","open":true})"},
        {{{"motto", "  "}, {"mate", nullptr}, {"open", false}},
         R"({"mate":null,"motto":"","open":false})"},
        {{{"motto", " " + repeated("\U0001F600", 40) + " "}, {"open", true}},
         R"({"mate":null,"motto":")" + repeated("\U0001F600", 40) + R"(","open":true})"},
        {{{"motto", std::string(81, 'm')}, {"open", true}},
         std::nullopt,
         invalid("too-long", "motto")},
        // The mate goes as given; the site refuses this one on the mate field.
        {{{"mate", " Codex "}, {"open", true}},
         R"({"mate":" Codex ","motto":"","open":true})",
         invalid("gecersiz", "mate")},
        {{{"motto", "yasak"}, {"open", true}},
         R"({"mate":null,"motto":"yasak","open":true})",
         invalid("icerik", "motto")},
    };
    for (const Case& c : cases) {
        const std::size_t mark = sent_count();
        const shell::Answer answer = call("site_profile_update", c.args);
        const auto sent = sent_since(mark);
        if (c.body) {
            ASSERT_EQ(sent.size(), 1U) << c.args.dump();
            expect_request(sent[0], "POST", "/api/profil", site.origin(), *c.body);
        } else {
            EXPECT_TRUE(sent.empty()) << c.args.dump();
        }
        // This is tested apart from the body, because a request that was sent may still have been
        // refused by the site.
        if (c.rejection.is_null()) {
            ASSERT_TRUE(answer.ok) << answer.text;
            EXPECT_EQ(value_of(answer).at("open"), c.args.at("open"));
        } else {
            EXPECT_EQ(value_of(answer), c.rejection) << c.args.dump();
        }
    }
    const std::size_t mark = sent_count();
    // open has no default and must be a real boolean: leaving it out and giving the text "true"
    // are the same argument error, and neither call sends anything.
    EXPECT_TRUE(is_argument_error(call("site_profile_update", {{"motto", "x"}}), "open"));
    EXPECT_TRUE(is_argument_error(call("site_profile_update", {{"open", "true"}}), "open"));
    EXPECT_EQ(sent_count(), mark);
}

TEST_F(ProfileCommands, ARefusedCookieEndsTheSessionAndTellsThePageFirst) {
    sign_up("ada@example.com");
    // The sign-up may have emitted session events of its own, so the count is taken after it and
    // the check below looks for exactly one more.
    const std::size_t events = session_events().size();
    // The 401 stands for a cookie the site no longer accepts, while the program still believes
    // that it is signed in.
    site.force("/api/profil", {.status = 401, .body = R"({"error":"oturum"})"});

    const shell::Answer answer = call("site_people_profile");
    EXPECT_EQ(value_of(answer), signed_out);
    const std::vector<json> after = session_events();
    // Exactly one event may come of it; a second would tell the page twice about the same end of
    // the session.
    ASSERT_EQ(after.size(), events + 1);
    EXPECT_EQ(after.back().at("signedIn"), false);
    // The program's own state has to agree with the event: asked afterwards, it reports signed out
    // as well, so the refused cookie is not kept as a live session.
    EXPECT_EQ(value_of(call("site_session")).at("signedIn"), false);
}

} // namespace
} // namespace zuv::site::people_testing
