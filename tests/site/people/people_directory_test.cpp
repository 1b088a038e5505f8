// The people page read as person cards: the text searches it is built from, the profile key
// of a link, each card's fields, and the cards that are left out.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "json/record.hpp"
#include "site/people/directory/html_text.hpp"
#include "site/people/directory/people_directory.hpp"
#include "site/people/directory/profile_link.hpp"

namespace zuv::site::people {
namespace {

// Tests the reading of the people page from the bottom up: first the searches that pull text and
// attributes out of markup, then the rule that turns a link into a profile key, then
// parse_people_directory, which combines them into cards and a next cursor. The page tests build
// small documents with card and page, then compare the result's JSON as one string, so a field's
// value, order and default are all pinned at once. An absolute profile link counts only when it
// starts with the base address given here.
constexpr char directory_base[] = "https://zuvskills.example";

// One card in the site's markup, its opening tag's rest first.
std::string card(const std::string& inside) {
    // The tag is left open on purpose, so the inside has to supply its ">". An attribute placed
    // before that needs its own leading space.
    return R"(<article class="xcard")" + inside + "</article>\n";
}

std::string page(const std::string& cards) {
    return "<html><body><main>" + cards + "</main></body></html>";
}

std::string parsed(const std::string& text) {
    return json::dump(parse_people_directory(text, directory_base));
}

// The card JSON with the defaults of everything not named.
std::string person(const std::string& key, const std::string& name,
                   const std::optional<std::string>& id = std::nullopt) {
    // A missing id must be a bare null, while a present one is quoted. Key and name go in
    // unescaped, so pass only text that needs no JSON escaping.
    return R"({"id":)" + (id ? "\"" + *id + "\"" : std::string("null")) + R"(,"key":")" + key +
           R"(","name":")" + name +
           R"(","mate":null,"motto":null,"tier":0,"followers":0,"staff":false,"common":null,)"
           R"("skill":null})";
}

// References are decoded in a single pass, so "&amp;lt;" ends as "&lt;" and not "<". One that is
// unknown, malformed or not a valid code point, such as the surrogate D800 or anything above
// 10FFFF, stays as written. A no-break space counts as white space in both its forms, and a tag
// that never closes takes the rest of the text with it.
TEST(CleanHtmlText, DropsMarkupDecodesTheListedReferencesAndCollapsesWhiteSpace) {
    const struct {
        // One literal is split before its "c" because a hex escape swallows every hex digit after
        // it: "\xA0c" would be read as a single, too large escape.
        std::string fragment;
        std::string text;
    } cases[] = {
        {"  a <b>bold</b>\n text ", "a bold text"},
        {"&amp;lt;", "&lt;"},
        {"&#x41;&#66;", "AB"},
        {"&#x1F600;", "\xF0\x9F\x98\x80"},
        {"&#xD800;", "&#xD800;"},
        {"&#x110000;", "&#x110000;"},
        {"&#X41;", "&#X41;"},
        {"&#x;&#;", "&#x;&#;"},
        {"&quot;&apos;&gt;", "\"'>"},
        {"a&nbsp;b\xC2\xA0"
         "c",
         "a b c"},
        {"a & b", "a & b"},
        {"&copy;", "&copy;"},
        {"&averyverylongname;", "&averyverylongname;"},
        {"x > y", "x > y"},
        {"a <b", "a"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clean_html_text(c.fragment), c.text) << c.fragment;
    }
}

// The name must stand at the start of the fragment or after white space, and be followed directly
// by an equals sign and a double quote. That keeps "href" from matching inside "data-href", and
// "data-follow" from matching "data-followers". The value found is cleaned like other text, so
// references are decoded and the ends trimmed.
TEST(HtmlAttribute, MatchesOnlyAWholeDoubleQuotedAttribute) {
    const struct {
        std::string fragment;
        std::string name;
        // An attribute that is present but empty gives empty text; nullopt means that no complete
        // attribute was found.
        std::optional<std::string> value;
    } cases[] = {
        {R"(<a href="/u/x">)", "href", "/u/x"},
        {R"(href="/u/x")", "href", "/u/x"},
        {R"(<a data-href="/u/other" href="/u/mine">)", "href", "/u/mine"},
        {R"(<a data-href="/u/other">)", "href", std::nullopt},
        {"<a\thref=\"/u/tab\">", "href", "/u/tab"},
        {R"(<b data-followers="9" data-follow="abcdef1">)", "data-follow", "abcdef1"},
        {R"(<b data-followers="9">)", "data-follow", std::nullopt},
        {R"(<a href='/u/x'>)", "href", std::nullopt},
        {R"(<a href = "/u/x">)", "href", std::nullopt},
        {R"(<a href="/u/x)", "href", std::nullopt},
        {R"(<a href="">)", "href", ""},
        {R"(<a href=" a &amp; b ">)", "href", "a & b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(html_attribute(c.fragment, c.name), c.value) << c.fragment;
    }
}

// The opening tag is skipped through its ">" and the content comes back uncleaned, with tags and
// spaces intact. Nesting is not tracked, so an inner closing tag ends the outer element.
TEST(HtmlElementText, TakesTheRawTextUpToTheFirstClosingMarker) {
    EXPECT_EQ(html_element_text(R"(<p class="m" x="1"> a <i>b</i> </p>)", "<p", "</p>"),
              " a <i>b</i> ");
    EXPECT_EQ(html_element_text("<p></p>", "<p", "</p>"), "");
    EXPECT_EQ(html_element_text("<b>1<b>2</b>3</b>", "<b", "</b>"), "1<b>2");
    // Three ways to find nothing: no opening marker, an opening tag without its ">", and no
    // closing marker. An element that is merely empty gives "" instead.
    EXPECT_EQ(html_element_text("no element", "<p", "</p>"), std::nullopt);
    EXPECT_EQ(html_element_text("<p class", "<p", "</p>"), std::nullopt);
    EXPECT_EQ(html_element_text("<p>never closed", "<p", "</p>"), std::nullopt);
}

// The key is the path segment after "/u/" or "/dev/", up to the next "/", "?" or "#". It is
// percent-decoded before it is checked, so "a%5Fb" passes as "a_b", while a cut-off escape,
// invalid UTF-8 or a decoded "ç" gives no key. Case is kept, unlike in check_profile_key, which
// lowers a handle. The base must match exactly and be followed by the path, so another subdomain,
// a capitalised host or a longer host that begins with the same text is refused.
TEST(ProfileKeyFromLink, FollowsTheLinkRulesByteForByte) {
    const struct {
        std::string link;
        std::optional<std::string> key;
    } cases[] = {
        {"/u/Ab_c", "Ab_c"},
        {"/u/a%5Fb", "a_b"},
        {"/u/a%5fb", "a_b"},
        {"/dev/someone?tab=1", "someone"},
        {"/dev/x?tab=1", std::nullopt},
        {"/u/abcdef1/posts", "abcdef1"},
        {"/u/abc#top", "abc"},
        {" \t/u/spaced\n", "spaced"},
        {"/u/", std::nullopt},
        {"/u/a", std::nullopt},
        {"/u/50%", std::nullopt},
        {"/u/%C3%28abc", std::nullopt},
        {"/u/%FF%FEabcd", std::nullopt},
        {"/u/%C3%A7ok", std::nullopt},
        {"https://zuvskills.example/u/Ada_Lovelace", "Ada_Lovelace"},
        {"https://www.zuvskills.example/u/ada", std::nullopt},
        {"https://ZUVSKILLS.example/u/ada", std::nullopt},
        {"https://elsewhere.example/u/ada", std::nullopt},
        {"https://zuvskills.example.evil.example/u/ada", std::nullopt},
        {"//zuvskills.example/u/ada", std::nullopt},
        {"/profile/ada", std::nullopt},
        {"u/ada", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(profile_key_from_link(c.link, directory_base), c.key) << c.link;
    }
}

// The follow id serves as both id and key, so the link's "ignored" is not used. The follower count
// joins the digits in the element's text, past the inner tag and not from the attribute:
// "1.2<span>k</span>" reads as 12. The skill is the untranslated span inside the why line, and the
// number in common comes from the same line.
TEST(PeopleDirectory, ReadsEachCardsFields) {
    const std::string full =
        card(R"( data-follow="user_01a" data-mate="fox-2">)"
             R"(<span class="studio__badge--2">Verified</span>)"
             R"(<h3 class="xcard__name"><a href="/u/ignored"> Ada  <i>L.</i> </a></h3>)"
             R"(<b data-followers="x">1.2<span>k</span></b>)"
             R"(<p class="xcard__motto">Ships &amp; tests</p>)"
             R"(<p class="xcard__why"><b>3 skills</b> in common, like )"
             R"(<span translate="no">Deploy kit</span></p>)"
             R"(<span class="role-badge role-badge--ekip">Team</span>)");
    EXPECT_EQ(parsed(page(full)),
              R"({"items":[{"id":"user_01a","key":"user_01a","name":"Ada L.","mate":"fox-2",)"
              R"("motto":"Ships & tests","tier":2,"followers":12,"staff":true,"common":3,)"
              R"("skill":"Deploy kit"}],"next":null})");
}

TEST(PeopleDirectory, FieldRulesAndTheirFallbacks) {
    // Shared by the rows that test some other field; its link supplies the key "ada_l" whenever
    // the follow id is missing or unusable.
    const std::string name = R"(<a class="xcard__name" href="/u/ada_l">Ada</a>)";
    const struct {
        // Starts either with extra attributes for the article tag or directly with its ">". The
        // row for "/dev/x" closes its card early and adds a second one, which shows that a key of
        // one character drops only its own card.
        std::string inside;
        std::string item;
    } cases[] = {
        // The user id of the follow attribute wins over the link; a short one does not.
        {R"( data-follow="abcdef1">)" + name, person("abcdef1", "Ada", "abcdef1")},
        {R"( data-follow="abc">)" + name, person("ada_l", "Ada")},
        // The name tag is the element that holds the name marker, from its "<".
        {R"(><h3 class="xcard__name"><a href="/dev/x_y?tab=1">Ada</a></h3>)", person("x_y", "Ada")},
        // The mend: a data-href before the href must not give another person's key.
        {R"(><a class="xcard__name" data-href="/u/someone_else" href="/u/ada_l">Ada</a>)",
         person("ada_l", "Ada")},
        {R"(><a class="xcard__name" href="/u/a%5Fb">Ada</a>)", person("a_b", "Ada")},
        {R"(><a class="xcard__name" href="/u/Ab_c">Ada</a>)", person("Ab_c", "Ada")},
        {R"(><a class="xcard__name" href="/dev/x?tab=1">Ada</a>)" + std::string("</article>") +
             card(R"(><a class="xcard__name" href="/u/kept_one">Kept</a>)"),
         person("kept_one", "Kept")},
        // Tier: the one character after the badge marker.
        {">" + name + R"(<i class="studio__badge--12">)",
         R"({"id":null,"key":"ada_l","name":"Ada","mate":null,"motto":null,"tier":1,)"
         R"("followers":0,"staff":false,"common":null,"skill":null})"},
        {">" + name + R"(<i class="studio__badge--x">)", person("ada_l", "Ada")},
        {">" + name + "studio__badge--", person("ada_l", "Ada")},
        // Followers without digits, or without the closing marker.
        {">" + name + "<b data-followers>none</b>", person("ada_l", "Ada")},
        {">" + name + "<b data-followers>12", person("ada_l", "Ada")},
        {">" + name + "<b data-followers>99999999999999999999</b>", person("ada_l", "Ada")},
        // A blank motto, a mate with a capital, a why line without its number.
        {">" + name + R"(<p class="xcard__motto">  </p>)", person("ada_l", "Ada")},
        {R"( data-mate="Fox">)" + name, person("ada_l", "Ada")},
        {">" + name + R"(<p class="xcard__why">Like <span translate="no">Kit</span></p>)",
         R"({"id":null,"key":"ada_l","name":"Ada","mate":null,"motto":null,"tier":0,)"
         R"("followers":0,"staff":false,"common":null,"skill":"Kit"})"},
        // An unclosed tag in the name drops the rest of it.
        {R"(><a class="xcard__name" href="/u/bob_b">Bob <b</a>)", person("bob_b", "Bob")},
        // A name with references decoded once.
        {R"(><a class="xcard__name" href="/u/ada_l">&amp;lt;b&#x1F600;</a>)",
         person("ada_l", "&lt;b\xF0\x9F\x98\x80")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parsed(page(card(c.inside))), R"({"items":[)" + c.item + R"(],"next":null})")
            << c.inside;
    }
}

// One of the eight cards survives. "abcdef3" is kept although its link is too short for a key,
// because the follow id already gives one; "abcdef2" has an id too, but its name is empty once
// cleaned. The last card's name has no closing "</a>" before the card ends, so it counts as
// missing.
TEST(PeopleDirectory, LeavesOutCardsWithoutANameOrAKey) {
    // A follow id outside the cards, which must not be taken for the id of the first one.
    const std::string stray_follow = R"(<header data-follow="header_user1"></header>)";
    const std::string cards =
        card(R"( data-follow="abcdef1"><a href="/u/abcdef1">No name marker</a>)") +
        card(R"(><a class="xcard__name" href="/profile/ada">Ada</a>)") +
        card(R"(><a class="xcard__name" href="https://www.zuvskills.example/u/ada">Ada</a>)") +
        card(R"(><a class="xcard__name" href="https://elsewhere.example/u/ada">Ada</a>)") +
        card(R"(><a class="xcard__name" href="/u/%C3%28abc">Ada</a>)") +
        card(R"( data-follow="abcdef2"><a class="xcard__name" href="/u/x"> <b></b> </a>)") +
        card(R"( data-follow="abcdef3"><a class="xcard__name" href="/u/x">Kept</a>)") +
        card(R"(><a class="xcard__name" href="/u/bob_b">Bob <b)");
    EXPECT_EQ(parsed(page(stray_follow + cards)),
              R"({"items":[)" + person("abcdef3", "Kept", "abcdef3") + R"(],"next":null})");
}

// Shows three endings: the closing tag, the next card's opening tag, and the end of the text. The
// second card has no closing tag, and without the cut at the third it would pick up "third_1" as
// its own id. The third has no link at all and takes its key from that id.
TEST(PeopleDirectory, ACardEndsAtItsEndMarkerOrAtTheNextCard) {
    // The first card's follow id lies after its end: it is not the card's, and the second
    // card's fields stay its own.
    const std::string text =
        R"(<article class="xcard"><a class="xcard__name" href="/u/first">One</a></article>)"
        R"(<div data-follow="outside1"></div>)"
        R"(<article class="xcard"><a class="xcard__name" href="/u/second">Two</a>)"
        R"(<article class="xcard" data-follow="third_1"><a class="xcard__name">Three</a>)";
    EXPECT_EQ(parsed(text), R"({"items":[)" + person("first", "One") + "," +
                                person("second", "Two") + "," +
                                person("third_1", "Three", "third_1") + R"(],"next":null})");
}

// A malformed cursor is read as no next page, and the page itself still parses. The attribute's
// value is trimmed before the check, which is why " 1.5.user_01" passes here while
// check_directory_cursor refuses a leading space.
TEST(PeopleDirectory, TakesTheNextCursorOnlyInItsForm) {
    const struct {
        std::string attribute;
        // JSON text, so a real cursor carries its own quotes and null stands bare.
        std::string next;
    } cases[] = {
        {R"(<div data-people-more="12.345.user_01">)", R"("12.345.user_01")"},
        {R"(<div data-people-more="1.5.abc">)", "null"},
        {R"(<div data-people-more="123.5.user_01">)", "null"},
        {R"(<div data-people-more="1.5">)", "null"},
        {R"(<div data-people-more=" 1.5.user_01">)", R"("1.5.user_01")"},
        {"", "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parsed(page(c.attribute)), R"({"items":[],"next":)" + c.next + "}")
            << c.attribute;
    }
    EXPECT_EQ(parsed("plain text, no cards"), R"({"items":[],"next":null})");
}

} // namespace
} // namespace zuv::site::people
