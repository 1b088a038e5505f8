// The community commands through the dispatcher against the fake site: the checks that send
// nothing, the exact requests (the site's request log) and the answers.

#include <string>
#include <tuple>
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
using testing_people::targets_since;

// Runs the community commands as one person, `me`, and compares both the answer's JSON and the
// request targets logged by the fake site. `refusal` expects a failure and returns its value,
// while `sent_by` returns the targets a command added to the log and leaves its answer in `last`.
// Tests of local checks compare the log's length before and after, which shows that the refused
// calls sent nothing. GoogleTest builds the fixture anew for each test, so `me` starts signed out,
// and a test that needs a session calls `me.sign_up` first.
class CommunityCommands : public ::testing::Test {
protected:
    // The expectation is not fatal, so a call that wrongly succeeds is reported and its value
    // still returned for the caller's comparison. That value is an object with a `kind` for a
    // typed error, or a plain string when the arguments could not be decoded.
    json refusal(const std::string& command, const json& args) {
        const shell::Answer answer = me.call(command, args);
        EXPECT_FALSE(answer.ok) << command << " " << args.dump() << " " << answer.text;
        return answer.value();
    }

    // The targets of what one command sent.
    std::vector<std::string> sent_by(const std::string& command, const json& args) {
        // The log's length is taken before the call, so earlier traffic such as a sign-up stays
        // out of the result.
        const std::size_t before = site.targets().size();
        last = me.call(command, args);
        return targets_since(site, before);
    }

    // Needs at least one logged request, because `back()` on an empty list is undefined. Call it
    // only after something was sent.
    std::string last_body() const { return site.requests().back().body; }

    // Callers compare the whole object for equality, so an extra or missing key in the answer
    // fails the test as surely as a wrong code.
    static json invalid(const std::string& field, const std::string& code = "gecersiz") {
        return {{"kind", "validation"}, {"code", code}, {"field", field}};
    }

    // A community of the signed-in user, made through the command.
    json create(const std::string& name, const std::string& slug,
                const std::string& visibility = "acik") {
        // Leaves out `about` and `category`, so each use also shows that the two keys are
        // optional.
        const shell::Answer answer =
            me.call("site_community_create",
                    {{"community", {{"name", name}, {"slug", slug}, {"visibility", visibility}}}});
        EXPECT_TRUE(answer.ok) << answer.text;
        return answer.value();
    }

    // Members are constructed in the order they are declared, and that order matters:
    // `config_home` reads `config.path()`, and `me` takes both `site` and `root`. Destruction runs
    // in reverse, so `me` goes before the site it talks to.
    zuv::testing::TempDir root;
    zuv::testing::TempDir config;
    zuv::testing::ScopedEnv config_home{"XDG_CONFIG_HOME", config.path().string()};
    zuv::testing::FakeSite site;
    SitePerson me{site, root.path(), "me"};
    shell::Answer last;
};

TEST_F(CommunityCommands, DirectoryQueriesAreCutCheckedAndEncoded) {
    // One character more than the 60 that are kept of `q`.
    const std::string sixty_one(61, 'k');
    // Null, blank text and a false `newest` all leave their parameter out of the query. Parameters
    // that remain are trimmed and keep the order q, category, sira, and a space inside a value
    // becomes %20, not a plus sign.
    const struct {
        json args;
        std::string target;
    } sent[] = {
        {json::object(), "/api/communities"},
        {{{"q", nullptr}, {"category", nullptr}, {"newest", nullptr}, {"before", nullptr}},
         "/api/communities"},
        {{{"q", " kod "}, {"category", " kod "}, {"newest", true}},
         "/api/communities?q=kod&category=kod&sira=yeni"},
        {{{"q", "a\u011F ara\u00E7"}}, "/api/communities?q=a%C4%9F%20ara%C3%A7"},
        {{{"q", "   "}, {"newest", false}}, "/api/communities"},
        {{{"q", sixty_one}}, "/api/communities?q=" + std::string(60, 'k')},
        // 60 scalar values of two bytes each, the cut counted in characters.
        {{{"q", " " +
                    [] {
                        std::string text;
                        // 61 letters of two UTF-8 bytes make 122 bytes. A cut at 60 bytes would
                        // keep only 30 letters. The space put before them must be trimmed before
                        // the cut, or it would take one of the 60 places and leave 59 letters.
                        for (int i = 0; i < 61; ++i) {
                            text += "\u011F";
                        }
                        return text;
                    }()}},
         "/api/communities?q=" +
             [] {
                 std::string encoded;
                 // U+011F is the bytes C4 9F in UTF-8, so each letter kept adds six characters to
                 // the target.
                 for (int i = 0; i < 60; ++i) {
                     encoded += "%C4%9F";
                 }
                 return encoded;
             }()},
        {{{"category", ""}}, "/api/communities"},
        {{{"category", std::string(24, 'a')}}, "/api/communities?category=" + std::string(24, 'a')},
    };
    for (const auto& c : sent) {
        // Comparing with a list of one target also proves that the command sent exactly one
        // request.
        EXPECT_EQ(sent_by("site_communities", c.args), std::vector<std::string>{c.target})
            << c.args.dump();
        EXPECT_TRUE(last.ok) << last.text;
    }
    // Any identifier goes out as the cursor; this site's own cursors are numbers.
    EXPECT_EQ(sent_by("site_communities", {{"before", " abc_DEF-123 "}}),
              std::vector<std::string>{"/api/communities?before=abc_DEF-123"});

    // A category is refused for an upper-case letter, a digit, a hyphen or a 25th letter, while 24
    // letters passed above. A blank cursor is an error here, unlike in `site_communities_mine`,
    // where it counts as no cursor.
    const struct {
        json args;
        json error;
    } refused[] = {
        {{{"category", "Ab"}}, invalid("category")},
        {{{"category", std::string(25, 'a')}}, invalid("category")},
        {{{"category", "kod1"}}, invalid("category")},
        {{{"category", "kod-ai"}}, invalid("category")},
        // The field word is checked before the cursor.
        {{{"category", "Kod"}, {"before", ""}}, invalid("category")},
        {{{"before", ""}}, invalid("before")},
        {{{"before", "   "}}, invalid("before")},
        {{{"before", "a.b"}}, invalid("before")},
        {{{"before", std::string(121, 'a')}}, invalid("before")},
    };
    // One count covers the whole loop: if any refused case had sent a request, the comparison
    // after the loop would fail.
    const std::size_t before = site.targets().size();
    for (const auto& c : refused) {
        EXPECT_EQ(refusal("site_communities", c.args), c.error) << c.args.dump();
    }
    EXPECT_EQ(site.targets().size(), before);
    // `rfind(prefix, 0)` can match only at position 0, so a result of 0 means the message starts
    // with this prefix. The rest of the decoder's wording is left unchecked.
    EXPECT_EQ(refusal("site_communities", {{"newest", "true"}})
                  .get<std::string>()
                  .rfind("invalid args `newest` for command `site_communities`: ", 0),
              0U);
    EXPECT_EQ(refusal("site_communities", {{"q", 5}})
                  .get<std::string>()
                  .rfind("invalid args `q` for command `site_communities`: ", 0),
              0U);
}

TEST_F(CommunityCommands, MyListsNeedASessionAWordAndANumericCursor) {
    // Both the list word and the cursor are wrong, yet the answer is `unauthenticated`: the
    // session is checked before either value.
    EXPECT_EQ(refusal("site_communities_mine", {{"list", "UYE"}, {"before", "x"}}),
              (json{{"kind", "unauthenticated"}}));
    // The person is still signed out here, so a missing key is reported even before the session is
    // checked.
    EXPECT_EQ(refusal("site_communities_mine", json::object()),
              "invalid args `list` for command `site_communities_mine`: command "
              "site_communities_mine missing required key list");
    // Nobody has signed up yet, so the log must be entirely empty, not merely unchanged.
    EXPECT_TRUE(site.targets().empty());

    me.sign_up("Ada");
    // Counted after the sign-up, whose own requests would otherwise upset the comparison.
    const std::size_t before = site.targets().size();
    // The list word must match exactly, with neither case folding nor trimming, and its error
    // names the field `state` although the argument is `list`. With both values wrong, the list
    // word is reported first. A cursor may hold only digits, and 17 of them are too many.
    for (const auto& [args, error] : std::vector<std::pair<json, json>>{
             {{{"list", "x"}}, invalid("state")},
             {{{"list", "UYE"}}, invalid("state")},
             {{{"list", " uye"}}, invalid("state")},
             {{{"list", "x"}, {"before", "x"}}, invalid("state")},
             {{{"list", "uye"}, {"before", std::string(17, '1')}}, invalid("before")},
             {{{"list", "uye"}, {"before", "-1"}}, invalid("before")},
             {{{"list", "uye"}, {"before", "4a"}}, invalid("before")},
         }) {
        EXPECT_EQ(refusal("site_communities_mine", args), error) << args.dump();
    }
    EXPECT_EQ(site.targets().size(), before);
    // The cursor is trimmed, and a blank one is dropped from the query. Sixteen digits are
    // accepted, one fewer than the refused case above.
    for (const auto& [args, target] : std::vector<std::pair<json, std::string>>{
             {{{"list", "uye"}, {"before", " 42 "}}, "/api/communities?mine=uye&before=42"},
             {{{"list", "davet"}}, "/api/communities?mine=davet"},
             {{{"list", "istek"}, {"before", ""}}, "/api/communities?mine=istek"},
             {{{"list", "uye"}, {"before", "  "}}, "/api/communities?mine=uye"},
             {{{"list", "uye"}, {"before", std::string(16, '1')}},
              "/api/communities?mine=uye&before=" + std::string(16, '1')},
         }) {
        EXPECT_EQ(sent_by("site_communities_mine", args), std::vector<std::string>{target});
        EXPECT_TRUE(last.ok) << last.text;
    }
}

TEST_F(CommunityCommands, MembershipBodiesAreSentByteForByte) {
    // `on` reaches the body only for `mute`; the value given with `join` is dropped. The bodies
    // are compared as text, so key order and spacing count too.
    const struct {
        json action;
        std::string body;
    } cases[] = {
        {{{"action", "join"}, {"on", true}}, R"({"action":"katil"})"},
        {{{"action", "request"}}, R"({"action":"istek"})"},
        {{{"action", "cancelRequest"}}, R"({"action":"istek-iptal"})"},
        {{{"action", "leave"}}, R"({"action":"ayril"})"},
        {{{"action", "mute"}, {"on", false}}, R"({"action":"sessiz","on":false})"},
        {{{"action", "mute"}, {"on", true}}, R"({"action":"sessiz","on":true})"},
    };
    for (const auto& c : cases) {
        // The id is lower-cased before it goes into the path.
        EXPECT_EQ(sent_by("site_community_membership", {{"id", "Agent-Lab"}, {"action", c.action}}),
                  std::vector<std::string>{"/api/communities/agent-lab/members"});
        EXPECT_EQ(last_body(), c.body);
        // Signed out the request goes without a cookie, and the site refuses it.
        EXPECT_FALSE(site.requests().back().header("Cookie").has_value());
        EXPECT_EQ(last.value(), (json{{"kind", "unauthenticated"}}));
    }
    // Pins the literal used above at 30 bytes: 10 for `{"action":`, 8 for `"sessiz"`, 6 for
    // `,"on":`, 5 for `false` and 1 for the closing brace. A stray space in it would show here.
    EXPECT_EQ(std::string(R"({"action":"sessiz","on":false})").size(), 30U);

    const std::size_t before = site.targets().size();
    // The cases are a mute without `on`, an `on` that is text, a word in the wrong case, a bare
    // string in place of the record, and an empty record.
    for (const json& action : {json{{"action", "mute"}}, json{{"action", "mute"}, {"on", "true"}},
                               json{{"action", "Join"}}, json("join"), json::object()}) {
        const json answer =
            refusal("site_community_membership", {{"id", "lab"}, {"action", action}});
        // Fatal on purpose: reading a string out of an object would throw on the next line and
        // hide which answer came.
        ASSERT_TRUE(answer.is_string()) << answer;
        EXPECT_EQ(answer.get<std::string>().rfind(
                      "invalid args `action` for command `site_community_membership`: ", 0),
                  0U)
            << answer;
    }
    // An unknown action word is answered with the list of accepted ones, in this order.
    EXPECT_NE(
        refusal("site_community_membership", {{"id", "lab"}, {"action", {{"action", "Join"}}}})
            .get<std::string>()
            .find("`join`, `request`, `cancelRequest`, `leave`, `mute`"),
        std::string::npos);
    // The id is read, and checked, before the action.
    EXPECT_EQ(refusal("site_community_membership", {{"id", 5}, {"action", "join"}})
                  .get<std::string>()
                  .rfind("invalid args `id`", 0),
              0U);
    // An id of the right type but the wrong form gives a typed error, not a decoding message, and
    // its field is `community` although the argument is `id`.
    EXPECT_EQ(
        refusal("site_community_membership", {{"id", "a b"}, {"action", {{"action", "join"}}}}),
        invalid("community"));
    EXPECT_EQ(site.targets().size(), before);
}

TEST_F(CommunityCommands, CreationChecksInOrderAndSendsTheNormalisedFields) {
    me.sign_up("Ada");
    // Starts from a community that passes the local checks and overwrites or adds the given
    // fields, so a case with one changed field can fail only because of that field.
    const auto community = [](json fields) {
        json base = {{"name", "Agent Lab"}, {"slug", "agent-lab"}, {"visibility", "acik"}};
        base.update(fields);
        return json{{"community", base}};
    };
    std::string long_name;
    // Each emoji is one scalar value but two UTF-16 units, so 31 of them make 62 units and are
    // refused as too long. The 30 sent below make 60 and pass.
    for (int i = 0; i < 31; ++i) {
        long_name += "\U0001F600";
    }
    // A no-break space counts as blank, so the first name is missing and not merely too short. A
    // slug may not start or end with a hyphen or hold two in a row, and underscores, accented
    // letters, two characters and 33 characters are refused as well. The visibility is compared
    // without trimming.
    const struct {
        json args;
        json error;
    } refused[] = {
        {community({{"name", " \t\u00A0 "}}), invalid("name", "required")},
        {community({{"name", "ab"}}), invalid("name", "too-short")},
        {community({{"name", long_name}}), invalid("name", "too-long")},
        {community({{"slug", "a--b"}}), invalid("slug")},
        {community({{"slug", "ab"}}), invalid("slug")},
        {community({{"slug", "-abc"}}), invalid("slug")},
        {community({{"slug", "abc-"}}), invalid("slug")},
        {community({{"slug", "a_bc"}}), invalid("slug")},
        {community({{"slug", std::string(33, 'a')}}), invalid("slug")},
        {community({{"slug", "caf\u00E9"}}), invalid("slug")},
        // The slug is checked before the visibility.
        {community({{"slug", "a--b"}, {"visibility", "Acik"}}), invalid("slug")},
        {community({{"about", std::string(501, 'x')}}), invalid("about", "too-long")},
        {community({{"visibility", "Acik"}}), invalid("visibility")},
        {community({{"visibility", " acik"}}), invalid("visibility")},
        {community({{"category", "Veri"}}), invalid("category")},
        {community({{"category", "ver1"}}), invalid("category")},
        {community({{"category", std::string(25, 'a')}}), invalid("category")},
    };
    // Taken after the sign-up, so only requests from the refused creations could change it.
    const std::size_t before = site.targets().size();
    for (const auto& c : refused) {
        EXPECT_EQ(refusal("site_community_create", c.args), c.error) << c.args.dump();
    }
    EXPECT_EQ(site.targets().size(), before);

    std::string sixty_units;
    for (int i = 0; i < 30; ++i) {
        sixty_units += "\U0001F600";
    }
    // In the first case runs of blanks inside the name shrink to one space, the Kelvin sign U+212A
    // lower-cases to a plain k, and a null `about` becomes empty text. The second gives the record
    // as an array in the order name, slug, about, category, visibility, and its blank category
    // becomes null. Both bodies carry an empty `agents` list that the caller never gave.
    const struct {
        json args;
        std::string body;
    } sent[] = {
        {community({{"name", "  Agent\t Lab   one "},
                    {"slug", " \u212Aind "},
                    {"about", nullptr},
                    {"category", " veri "}}),
         R"({"about":"","agents":[],"category":"veri","name":"Agent Lab one","slug":"kind",)"
         R"("visibility":"acik"})"},
        {json{{"community", {sixty_units, "Agent-LAB", "  hello  ", "   ", "onayli"}}},
         R"({"about":"hello","agents":[],"category":null,"name":")" + sixty_units +
             R"(","slug":"agent-lab","visibility":"onayli"})"},
    };
    for (const auto& c : sent) {
        EXPECT_EQ(sent_by("site_community_create", c.args),
                  std::vector<std::string>{"/api/communities"});
        EXPECT_EQ(last_body(), c.body);
        EXPECT_TRUE(last.ok) << last.text;
    }
    // `last` still holds the answer to the second case, whose slug was given as `Agent-LAB`.
    EXPECT_EQ(last.value().at("slug"), "agent-lab");

    // The site's refusals name their fields.
    EXPECT_EQ(refusal("site_community_create", community({{"slug", "kind"}})),
              (json{{"kind", "conflict"}, {"code", "alinmis"}, {"field", "slug"}}));
    // The slug is free and well formed; the name is what the site refuses, and the answer says so
    // in `field`.
    EXPECT_EQ(refusal("site_community_create", community({{"name", "ZUV team"}, {"slug", "team"}})),
              (json{{"kind", "validation"}, {"code", "ayrilmis"}, {"field", "name"}}));
    // `kind` and `agent-lab` exist already, so these three bring the person to five communities
    // and the next creation is refused.
    for (const std::string slug : {"three", "four", "five"}) {
        create("Lab " + slug, slug);
    }
    EXPECT_EQ(refusal("site_community_create", community({{"slug", "six"}})),
              (json{{"kind", "forbidden"}, {"code", "cok-topluluk"}}));

    // A key given twice inside the record is refused before any check.
    const std::size_t sent_before = site.targets().size();
    // Sent as raw text because a `json` object holds each key once and would lose the repeated
    // `name` before the command saw it.
    const shell::Answer repeated = me.call_text(
        "site_community_create", R"({"community": {"name": "Agent Lab", "name": "Lab Two",)"
                                 R"( "slug": "seven", "visibility": "acik"}})");
    EXPECT_FALSE(repeated.ok);
    EXPECT_NE(repeated.text.find("duplicate field `name`"), std::string::npos) << repeated.text;
    EXPECT_EQ(site.targets().size(), sent_before);
    // An array of four entries instead of five, a record without `visibility`, a name that is a
    // number, and no `community` at all: each fails while the arguments are decoded, so the answer
    // is a message and not a typed error.
    for (const json& args :
         {json{{"community", {"a", "b", nullptr, "acik"}}},
          json{{"community", {{"name", "Lab"}, {"slug", "lab"}}}},
          json{{"community", {{"name", 5}, {"slug", "l"}, {"visibility", "acik"}}}},
          json::object()}) {
        const json answer = refusal("site_community_create", args);
        ASSERT_TRUE(answer.is_string()) << answer;
        EXPECT_EQ(answer.get<std::string>().rfind(
                      "invalid args `community` for command `site_community_create`: ", 0),
                  0U)
            << answer;
    }
}

TEST_F(CommunityCommands, PageAndMembersAnswerTheSitesRecordsUnderTheirKeys) {
    // `sign_up` returns the person's id, which the owner record below must repeat.
    const std::string ada = me.sign_up("Ada");
    const json made = create("Agent Lab", "agent-lab", "onayli");
    // The id is trimmed and lower-cased, so this spelling finds the community made above.
    EXPECT_EQ(sent_by("site_community", {{"id", " Agent-Lab "}}),
              std::vector<std::string>{"/api/communities/agent-lab"});
    ASSERT_TRUE(last.ok) << last.text;
    const json page = last.value();
    EXPECT_EQ(page.at("id"), made.at("id"));
    // The whole record is compared, so `handle`, `mate` and `avatar` must be present as null and
    // not left out.
    EXPECT_EQ(page.at("owner"), (json{{"id", ada},
                                      {"name", "Ada"},
                                      {"handle", nullptr},
                                      {"mate", nullptr},
                                      {"avatar", nullptr},
                                      {"staff", false}}));
    // The creator is a member at once, with the role `sahip`, without any membership command.
    EXPECT_EQ(page.at("me"), (json{{"state", "uye"}, {"role", "sahip"}, {"muted", false}}));
    EXPECT_EQ(page.at("can").at("perms"), 127);
    EXPECT_EQ(page.at("tabs"), (json{"konular", "sohbet", "uyeler", "yonetim", "hakkinda"}));
    // Only the type is checked, since the time of creation differs from run to run.
    EXPECT_TRUE(page.at("createdAt").is_number_integer());
    EXPECT_EQ(refusal("site_community", {{"id", "a/b"}}), invalid("community"));
    // `nowhere` has a valid form, so it passes the check that stopped `a/b` and is answered as not
    // found.
    EXPECT_EQ(refusal("site_community", {{"id", "nowhere"}}),
              (json{{"kind", "notFound"}, {"code", "yok"}}));

    // The command adds `state=uye` itself, and a blank cursor is left out of the query.
    for (const auto& [args, target] : std::vector<std::pair<json, std::string>>{
             {{{"id", "Agent-Lab"}, {"before", " 42 "}},
              "/api/communities/agent-lab/members?state=uye&before=42"},
             {{{"id", "agent-lab"}, {"before", "  "}},
              "/api/communities/agent-lab/members?state=uye"},
         }) {
        EXPECT_EQ(sent_by("site_community_members", args), std::vector<std::string>{target});
    }
    const json members = me.call("site_community_members", {{"id", "agent-lab"}}).value();
    // Fatal, because the lines below read the first item.
    ASSERT_EQ(members.at("items").size(), 1U) << members;
    EXPECT_EQ(members.at("items").at(0).at("badges"), (json{"kurucu", "ilk10"}));
    EXPECT_TRUE(members.at("items").at(0).at("joinedAt").is_number_integer());
    EXPECT_EQ(members.at("next"), nullptr);
    // The id is checked before the cursor, so an empty id is reported even when the cursor is
    // wrong too. Trimming touches only the ends: the space inside `1 2` makes that cursor invalid.
    for (const auto& [args, error] : std::vector<std::pair<json, json>>{
             {{{"id", ""}, {"before", "x"}}, invalid("community")},
             {{{"id", "lab"}, {"before", "12a"}}, invalid("before")},
             {{{"id", "lab"}, {"before", "1 2"}}, invalid("before")},
             {{{"id", "lab"}, {"before", std::string(17, '1')}}, invalid("before")},
         }) {
        EXPECT_EQ(refusal("site_community_members", args), error) << args.dump();
    }
}

TEST_F(CommunityCommands, ReadersOfTheSitesRowsReachTheAnswer) {
    // The forced body gives the counts and flags in types a strict reader would refuse, to show
    // what each one is turned into.
    site.force("/api/communities",
               {.status = 200,
                .body = R"({"items": [{"id": "c1", "members": "12", "unread": "true"},)"
                        R"( {"members": " 7 ", "unread": "True"}, {"members": 3.9, "unread": 1},)"
                        R"( {"members": 1e30}, {"members": true}], "next": 42})"});
    const json page = me.call("site_communities", json::object()).value();
    std::vector<json> counts;
    std::vector<json> unread;
    for (const json& item : page.at("items")) {
        counts.push_back(item.at("members"));
        unread.push_back(item.at("unread"));
    }
    // Text is trimmed and parsed, 3.9 loses its fraction, 1e30 is held at the largest 64-bit
    // signed value, and a boolean counts as 0.
    EXPECT_EQ(counts, (std::vector<json>{12, 7, 3, 9223372036854775807LL, 0}));
    // Only the boolean true, the number 1 or the exact text `true` could give true here: the text
    // `True` and the two missing keys give false. The forced rows use the text and the number.
    EXPECT_EQ(unread, (std::vector<json>{true, false, true, false, false}));
    // A numeric cursor is answered as text.
    EXPECT_EQ(page.at("next"), "42");

    // A success status does not save an unusable body: null `items` is a server error that still
    // reports status 200.
    site.force("/api/communities", {.status = 200, .body = R"({"items": null})"});
    EXPECT_EQ(refusal("site_communities", json::object()),
              (json{{"kind", "server"}, {"status", 200}, {"code", "bad-response"}}));
    // The reply is forced by path alone; the members request adds `?state=uye` and still gets it.
    site.force("/api/communities/lab/members", {.status = 200, .body = "null"});
    me.sign_up("Ada");
    EXPECT_EQ(refusal("site_community_members", {{"id", "lab"}}),
              (json{{"kind", "server"}, {"status", 200}, {"code", "bad-response"}}));
    // An empty object is enough for a membership answer: missing `state` and `role` become null
    // and `muted` becomes false.
    site.force("/api/communities/lab/members", {.status = 200, .body = "{}"});
    EXPECT_EQ(
        me.call("site_community_membership", {{"id", "lab"}, {"action", {{"action", "join"}}}})
            .value(),
        (json{{"state", nullptr}, {"role", nullptr}, {"muted", false}}));
    // An empty body, unlike an empty object, is not JSON and is refused.
    site.force("/api/communities/lab/members", {.status = 200, .body = ""});
    EXPECT_EQ(
        refusal("site_community_membership", {{"id", "lab"}, {"action", {{"action", "join"}}}}),
        (json{{"kind", "server"}, {"status", 200}, {"code", "bad-response"}}));
}

TEST_F(CommunityCommands, OfficialCommunityIsTheAccountRepliesEntry) {
    // With no official community set, the answer is a successful null, not an error.
    EXPECT_EQ(me.call("site_community_official").value(), nullptr);
    const json official = {{"id", "c1"}, {"slug", "resmi"}, {"name", "ZUV"}, {"members", " 12 "}};
    ASSERT_EQ(site.control("/__fake/official", json{{"official", official}}), 200);
    // The count given as the text ` 12 ` comes back as a number, and the keys missing from the
    // entry are filled with null.
    const json expected = {{"id", "c1"},       {"slug", "resmi"},   {"name", "ZUV"},
                           {"about", nullptr}, {"avatar", nullptr}, {"cover", nullptr},
                           {"members", 12}};
    EXPECT_EQ(sent_by("site_community_official", json::object()),
              std::vector<std::string>{"/api/me"});
    EXPECT_EQ(last.value(), expected);
    EXPECT_FALSE(site.requests().back().header("Cookie").has_value());

    // An entry holding nothing but a numeric id is answered as null, not as a bad response.
    ASSERT_EQ(site.control("/__fake/official", json{{"official", {{"id", 12}}}}), 200);
    EXPECT_EQ(me.call("site_community_official").value(), nullptr);
    // Written as raw text to keep the repeated `name`. Inside the entry a repeated key is
    // tolerated and the last value wins.
    site.force("/api/me",
               {.status = 200,
                .body = R"({"user": null, "official": {"slug": "s", "name": "A", "name": "B"}})"});
    EXPECT_EQ(me.call("site_community_official").value().at("name"), "B");
    // The same repetition one level up, of `official` itself, makes the whole reply a bad
    // response.
    site.force("/api/me",
               {.status = 200, .body = R"({"user": null, "official": {}, "official": {}})"});
    EXPECT_EQ(refusal("site_community_official", json::object()),
              (json{{"kind", "server"}, {"status", 200}, {"code", "bad-response"}}));
}

} // namespace
} // namespace zuv::site
