// The community reply records read from reply bytes and written back: the lenient readers of
// their counts, flags, lists and cursors, and the strict rules of their texts and shapes.

#include <string>

#include <gtest/gtest.h>

#include "json/record.hpp"
#include "site/client/official_community.hpp"
#include "site/communities/records/community_arguments.hpp"
#include "site/communities/records/community_records.hpp"
#include "support/reply_records.hpp"

namespace zuv::site::communities {
namespace {

using zuv::testing::reads_as;
using zuv::testing::rewritten;

// Gives JSON texts to the community records and checks what they write back or that they refuse
// the text. Records answered as they are read go through rewritten; the community page and the
// member page are read into a raw record first and then converted by community_detail or
// community_member_page, so their tests use a small lambda for both steps. Command arguments are
// only read, since what matters there is which alternative or refusal comes out. empty_card is the
// card with its members at their defaults and is the expected text wherever nothing known was
// given.
constexpr char empty_card[] =
    R"({"id":"","slug":"","name":"","about":null,"avatar":null,"cover":null,"members":0,)"
    R"("visibility":"","category":null,"mark":null,"me":null,"unread":false})";

// Wraps one member, key and value, in braces to make a whole card, so a table row can hold just
// the part it is about.
std::string card_with(const std::string& member) {
    return rewritten<CommunityCard>("{" + member + "}");
}

TEST(CommunityReaders, CountsFlagsListsAndCursorsNeverFailOnAType) {
    // Counts cut toward zero (3.9 gives 3, -3.9 gives -3) and hold at the largest 64-bit signed
    // value instead of overflowing, as 1e30 shows. White space around a count in a text is
    // ignored, but a flag's text must match exactly: " 7 " reads as 7 while " true" is false. A
    // boolean is not taken as a count, so true gives 0 and not 1.
    const struct {
        std::string member;
        std::string written;
    } members[] = {
        {R"("members": "12")", R"("members":12)"},
        {R"("members": " 7 ")", R"("members":7)"},
        {R"("members": 3.9)", R"("members":3)"},
        {R"("members": -3.9)", R"("members":-3)"},
        {R"("members": 1e30)", R"("members":9223372036854775807)"},
        {R"("members": true)", R"("members":0)"},
        {R"("members": false)", R"("members":0)"},
        {R"("members": "x")", R"("members":0)"},
        {R"("members": null)", R"("members":0)"},
        {R"("members": [1])", R"("members":0)"},
        {R"("unread": 1)", R"("unread":true)"},
        {R"("unread": "1")", R"("unread":true)"},
        {R"("unread": "true")", R"("unread":true)"},
        {R"("unread": "True")", R"("unread":false)"},
        {R"("unread": "yes")", R"("unread":false)"},
        {R"("unread": 0)", R"("unread":false)"},
        {R"("unread": " true")", R"("unread":false)"},
        {R"("unread": {})", R"("unread":false)"},
    };
    // Only the written member is searched for, since the rest of the card stays at its defaults.
    for (const auto& c : members) {
        EXPECT_NE(card_with(c.member).find(c.written), std::string::npos) << c.member;
    }

    // Agents may come as a list or as a text that itself holds a JSON list. Elements that are not
    // texts are dropped one by one, so ["codex", 5, "claude"] keeps two, and a text that is no
    // list gives an empty list. An unreadable created_at becomes null, unlike a count, which
    // becomes 0. The fragments span three neighbouring keys so that their order is checked too.
    const struct {
        std::string body;
        std::string agents_and_created;
    } pages[] = {
        {R"({"agents": "[\"codex\", \"claude\"]", "created_at": "1700000000000"})",
         R"("agents":["codex","claude"],"members":0,"createdAt":1700000000000)"},
        {R"({"agents": ["codex", 5, "claude"], "created_at": " 12 "})",
         R"("agents":["codex","claude"],"members":0,"createdAt":12)"},
        {R"({"agents": "codex", "created_at": true})",
         R"("agents":[],"members":0,"createdAt":null)"},
        {R"({"agents": null, "created_at": ""})", R"("agents":[],"members":0,"createdAt":null)"},
        {R"({"agents": "[1]", "created_at": 3.9})", R"("agents":[],"members":0,"createdAt":3)"},
    };
    // The read result is dereferenced without a test, so a body added to this table must be one
    // that reads; refusals belong in the tables that expect "fails".
    for (const auto& c : pages) {
        const std::string written =
            json::dump(community_detail(*json::read<RawCommunity>(c.body, json::strict())));
        EXPECT_NE(written.find(c.agents_and_created), std::string::npos) << c.body << written;
    }

    // A cursor is handed back as text: the number 42 becomes "42", and the spaces in " a " are
    // kept because trimming would change the cursor. An empty text means no further page, just as
    // null does, and so do values of other types.
    const struct {
        std::string next;
        std::string written;
    } cursors[] = {
        {"42", R"("next":"42")"},    {R"("42")", R"("next":"42")"}, {R"(" a ")", R"("next":" a ")"},
        {R"("")", R"("next":null)"}, {"false", R"("next":null)"},   {"[]", R"("next":null)"},
        {"null", R"("next":null)"},
    };
    for (const auto& c : cursors) {
        EXPECT_EQ(rewritten<CommunityList>(R"({"items": [], "next": )" + c.next + "}"),
                  R"({"items":[],)" + c.written + "}")
            << c.next;
    }
}

TEST(CommunityRecords, StrictTextsAndShapes) {
    // Each row carries its own reader as a function pointer, which lets one table mix different
    // record types. In the array forms the elements follow the order of the written keys; missing
    // ones take defaults and one too many fails. The permissions row shows the flag rules side by
    // side: 2 and -1 are true because they are not 0, "True" is false, and the last element "127"
    // is read as the number perms.
    const struct {
        std::string (*reader)(std::string_view);
        std::string body;
        std::string written;
    } cases[] = {
        {rewritten<CommunityCard>, "{}", empty_card},
        {rewritten<CommunityCard>, "[]", empty_card},
        {rewritten<CommunityCard>, R"({"id": 12})", "fails"},
        {rewritten<CommunityCard>, R"({"id": null})", "fails"},
        {rewritten<CommunityCard>, R"({"about": 5})", "fails"},
        // A repeated known key fails; a repeated unknown key is skipped both times.
        {rewritten<CommunityCard>, R"({"slug": "a", "slug": "b"})", "fails"},
        {rewritten<CommunityCard>, R"({"extra": 1, "extra": 2})", empty_card},
        {rewritten<CommunityCard>, R"({"me": {}})",
         R"({"id":"","slug":"","name":"","about":null,"avatar":null,"cover":null,"members":0,)"
         R"("visibility":"","category":null,"mark":null,)"
         R"("me":{"state":null,"role":null,"muted":false},"unread":false})"},
        {rewritten<CommunityCard>, R"({"me": "uye"})", "fails"},
        // The array forms: short, exact and one too long.
        {rewritten<Membership>, R"(["uye"])", R"({"state":"uye","role":null,"muted":false})"},
        {rewritten<Membership>, R"(["uye", "sahip", "1"])",
         R"({"state":"uye","role":"sahip","muted":true})"},
        {rewritten<Membership>, R"(["uye", "sahip", true, 1])", "fails"},
        {rewritten<Person>, R"(["p1", "Ada"])",
         R"({"id":"p1","name":"Ada","handle":null,"mate":null,"avatar":null,"staff":false})"},
        {rewritten<Person>, R"(["p1", "Ada", null, null, null, 2])",
         R"({"id":"p1","name":"Ada","handle":null,"mate":null,"avatar":null,"staff":true})"},
        {rewritten<Person>, R"(["p1", "Ada", null, null, null, 2, 7])", "fails"},
        {rewritten<Person>, R"({"handle": 5})", "fails"},
        {rewritten<Person>, R"({"id": 7})", "fails"},
        {rewritten<Person>, R"({"id": "p", "bio": "x", "email": "e"})",
         R"({"id":"p","name":"","handle":null,"mate":null,"avatar":null,"staff":false})"},
        {rewritten<CommunityCan>, R"([1, 0, "true", "True", 2, -1, "127"])",
         R"({"post":true,"chat":false,"manage":true,"join":false,"request":true,"owner":true,)"
         R"("perms":127})"},
        {rewritten<CommunityCan>, R"([1, 0, 0, 0, 0, 0, 0, 0])", "fails"},
        {rewritten<CommunityList>, "{}", R"({"items":[],"next":null})"},
        {rewritten<CommunityList>, R"({"items": null})", "fails"},
        {rewritten<CommunityList>, R"({"items": [5]})", "fails"},
        {rewritten<CommunityList>, R"({"items": [[], {}]})",
         R"({"items":[)" + std::string(empty_card) + "," + empty_card + R"(],"next":null})"},
        {rewritten<CommunityList>, R"([[], 7, 8])", "fails"},
        // Only white space may follow the document.
        {rewritten<CommunityList>, "{}\n", R"({"items":[],"next":null})"},
        {rewritten<CommunityList>, "{} x", "fails"},
        {rewritten<CommunityList>, "{}{}", "fails"},
        {rewritten<CreatedCommunity>, "{}", R"({"id":"","slug":""})"},
        {rewritten<CreatedCommunity>, R"(["c1", "kod"])", R"({"id":"c1","slug":"kod"})"},
        {rewritten<CreatedCommunity>, R"(["c1", "kod", "x"])", "fails"},
        {rewritten<CreatedCommunity>, R"({"id": 5})", "fails"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.reader(c.body), c.written) << c.body;
    }
}

// Here an absent member, a null one and one of the wrong type can differ, and the conversion to
// the answer adds rules of its own. The card keeps an empty "me" as a membership of nulls, while
// the detail turns one without a state into null.
TEST(CommunityPageRecord, CanMeAndOwnerAsTheDetailAnswersThem) {
    // Reads and converts in one step, so an expected text describes what the page answers and not
    // the raw record in between.
    const auto detail = [](const std::string& body) -> std::string {
        auto raw = json::read<RawCommunity>(body, json::strict());
        return raw ? json::dump(community_detail(std::move(*raw))) : std::string("fails");
    };
    // The answer for a body that says nothing: no membership, no owner and a `can` with its flags
    // off. Several later bodies must come out exactly like it, which shows that their members had
    // no effect.
    const std::string signed_out =
        R"({"id":"","slug":"","name":"","about":null,"rules":null,"avatar":null,"cover":null,)"
        R"("visibility":"","category":null,"agents":[],"members":0,"createdAt":null,"mark":null,)"
        R"("slow":null,"publisher":false,"tabs":[],"owner":null,"me":null,)"
        R"("can":{"post":false,"chat":false,"manage":false,"join":false,"request":false,)"
        R"("owner":false,"perms":0}})";
    EXPECT_EQ(detail("{}"), signed_out);
    // `can` absent takes its defaults, `can` null or a text fails.
    EXPECT_EQ(detail(R"({"can": null})"), "fails");
    EXPECT_EQ(detail(R"({"can": "all"})"), "fails");
    EXPECT_EQ(detail(R"({"can": 1})"), "fails");
    // Unlike `can`, both owner and me accept null, and it means the same as leaving them out.
    EXPECT_EQ(detail(R"({"owner": null, "me": null})"), signed_out);
    // A membership without a state is none; an empty state is a state.
    EXPECT_EQ(detail(R"({"me": {"role": "sahip", "muted": true}})"), signed_out);
    EXPECT_EQ(detail(R"({"me": {"state": null}})"), signed_out);
    EXPECT_NE(
        detail(R"({"me": {"state": ""}})").find(R"("me":{"state":"","role":null,"muted":false})"),
        std::string::npos);
    // The fragment runs from slow to the end of owner, so it also shows that the lenient staff
    // flag applies inside a nested person: "1" becomes true.
    EXPECT_NE(detail(R"({"owner": {"id": "p1", "name": "Ada", "staff": "1"}, "slow": 30})")
                  .find(R"("slow":30,"publisher":false,"tabs":[],"owner":{"id":"p1","name":"Ada",)"
                        R"("handle":null,"mate":null,"avatar":null,"staff":true})"),
              std::string::npos);
    EXPECT_EQ(detail(R"({"owner": 5})"), "fails");
    EXPECT_EQ(detail(R"({"about": 5})"), "fails");
    EXPECT_EQ(detail(R"({"name": "a", "name": "b"})"), "fails");
    // The document is complete before the comma, so the refusal comes from what follows it.
    EXPECT_EQ(detail(R"({"created_at": 1} ,)"), "fails");
    // The site's "createdAt" is a key the page does not know.
    EXPECT_EQ(detail(R"({"createdAt": 5})"), signed_out);
}

// Member rows mix strict texts with lenient values, and the site's joined_at is answered as
// joinedAt.
TEST(CommunityMemberRecords, RowsMoveUnchangedUnderTheAnsweredKeys) {
    const auto page = [](const std::string& body) -> std::string {
        auto raw = json::read<RawMemberPage>(body, json::strict());
        return raw ? json::dump(community_member_page(std::move(*raw))) : std::string("fails");
    };
    EXPECT_EQ(page("{}"), R"({"items":[],"next":null})");
    EXPECT_EQ(page(R"({"items": null})"), "fails");
    // One body covers the row rules together: the joined_at text becomes a number, the badge 3 is
    // dropped while its neighbours stay in order, and the unknown email is skipped. The second row
    // is in array form with only its id, so its other members are written as null, false or an
    // empty list.
    EXPECT_EQ(
        page(R"({"items": [{"id": "p1", "name": "Ada", "role": "sahip", "state": "uye",)"
             R"( "joined_at": "1700000000000", "staff": "1", "badges": ["kurucu", 3, "a"],)"
             R"( "email": "x"}, ["p2"]], "next": 42})"),
        R"({"items":[{"id":"p1","name":"Ada","handle":null,"mate":null,"avatar":null,)"
        R"("role":"sahip","state":"uye","joinedAt":1700000000000,"staff":true,)"
        R"("badges":["kurucu","a"]},{"id":"p2","name":"","handle":null,"mate":null,)"
        R"("avatar":null,"role":null,"state":null,"joinedAt":null,"staff":false,"badges":[]}],)"
        R"("next":"42"})");
    // A single row with a wrong text refuses the whole page; the row is not left out.
    EXPECT_EQ(page(R"({"items": [{"handle": 5}]})"), "fails");
    EXPECT_EQ(page(R"({"items": [{"id": null}]})"), "fails");
    EXPECT_EQ(page(R"({"items": [[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]]})"), "fails");
    // The same row shape with lenient members does not fail: 12.9 is cut to 12, "yes" is not a
    // true flag, and a plain text is not taken as a list of one badge.
    EXPECT_NE(page(R"({"items": [{"staff": "yes", "joined_at": 12.9, "badges": "kurucu"}]})")
                  .find(R"("joinedAt":12,"staff":false,"badges":[])"),
              std::string::npos);
}

TEST(CommunityArguments, ActionsAndNewCommunities) {
    // Shows the chosen alternative by its index in the variant, so reordering the alternatives
    // changes the expected numbers below. Only the mute action carries a value, added as " on" or
    // " off"; on failure the error's message is kept so that its wording can be checked.
    const auto action = [](const std::string& text) -> std::string {
        auto read = json::read<MembershipAction>(text, json::strict());
        if (!read) {
            return "fails: " + read.error().message;
        }
        return std::to_string(read->index()) +
               (std::holds_alternative<MuteAction>(*read)
                    ? (std::get<MuteAction>(*read).on ? " on" : " off")
                    : "");
    };
    // Members an action does not use are skipped, even "on", which has a meaning for mute.
    EXPECT_EQ(action(R"({"action": "join", "on": true})"), "0");
    EXPECT_EQ(action(R"({"action": "request"})"), "1");
    EXPECT_EQ(action(R"({"action": "cancelRequest"})"), "2");
    EXPECT_EQ(action(R"({"action": "leave", "extra": 1})"), "3");
    EXPECT_EQ(action(R"({"action": "mute", "on": false})"), "4 off");
    EXPECT_EQ(action(R"({"action": "mute", "on": true})"), "4 on");
    // Arguments do not get the leniency of the site's replies: "on" must be present and a real
    // boolean, so the text "true" is refused here although a reply's flag would accept it.
    EXPECT_TRUE(action(R"({"action": "mute"})").starts_with("fails"));
    EXPECT_TRUE(action(R"({"action": "mute", "on": "true"})").starts_with("fails"));
    EXPECT_TRUE(action(R"({"action": "mute", "on": null})").starts_with("fails"));
    EXPECT_TRUE(action(R"("join")").starts_with("fails"));
    EXPECT_TRUE(action(R"({})").starts_with("fails"));
    // Action words are case-sensitive, and the refusal has to list the accepted ones in this
    // order.
    const std::string unknown = action(R"({"action": "Join"})");
    EXPECT_NE(unknown.find("`join`, `request`, `cancelRequest`, `leave`, `mute`"),
              std::string::npos)
        << unknown;

    // Visibility is the fifth place of the array form, after two places that may be null. With
    // four elements "acik" lands in one of those two and visibility is missing, so the next
    // reading fails.
    EXPECT_TRUE(reads_as<NewCommunity>(R"(["Name", "slug", null, null, "acik"])"));
    EXPECT_FALSE(reads_as<NewCommunity>(R"(["Name", "slug", null, "acik"])"));
    EXPECT_FALSE(reads_as<NewCommunity>(R"(["Name", "slug", null, null, "acik", 1])"));
    // In the object form the members that may be null can also be left out, but name, slug and
    // visibility are required.
    EXPECT_TRUE(reads_as<NewCommunity>(R"({"name": "N", "slug": "s", "visibility": "acik"})"));
    EXPECT_FALSE(reads_as<NewCommunity>(R"({"name": "N", "slug": "s"})"));
    EXPECT_FALSE(reads_as<NewCommunity>(R"({"name": 5, "slug": "s", "visibility": "acik"})"));
    EXPECT_FALSE(
        reads_as<NewCommunity>(R"({"name": "N", "slug": "s", "visibility": "acik", "about": 1})"));
    EXPECT_FALSE(reads_as<NewCommunity>(R"({"name": null, "slug": "s", "visibility": "acik"})"));
}

TEST(OfficialCommunityRecord, MembersReadLenientlyAndLaterKeysWin) {
    // A number is cut to a whole one, but a text must hold a whole number already: 12.9 gives 12
    // while "12.5" gives 0. The slug next to it survives in each row, so an unreadable count costs
    // only itself.
    const struct {
        std::string members;
        std::string written;
    } cases[] = {
        {"12", "12"},
        {R"("12")", "12"},
        {R"(" 12 ")", "12"},
        {"12.9", "12"},
        {"-3", "-3"},
        {R"("12.5")", "0"},
        {R"("abc")", "0"},
        {"true", "0"},
        {"null", "0"},
        {"{}", "0"},
        {"1e30", "9223372036854775807"},
    };
    // The case text is pasted into the body as raw JSON, which is why a text value in the table
    // carries its own quotes.
    for (const auto& c : cases) {
        EXPECT_EQ(
            rewritten<OfficialCommunity>(R"({"slug": "resmi", "members": )" + c.members + "}"),
            R"({"id":"","slug":"resmi","name":"","about":null,"avatar":null,"cover":null,)"
            R"("members":)" +
                c.written + "}")
            << c.members;
    }
}

} // namespace
} // namespace zuv::site::communities
