// The link router: which in-app target each link of a notification names, on the site's own
// origin, under "www.", relative, and on an origin that is not the site's.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/record.hpp"
#include "site/client/site_route.hpp"

namespace zuv::site {
namespace {

// Feeds tables of links to route_site_link and compares the dumped JSON of each result with text
// put together by the route helper, so key order and explicit nulls count as well as the values.
// One table runs against this base, a second against a base with a port, and the last test calls
// read_link_param directly on query text. The table checks are labelled with the link and do not
// stop the loop, so one wrong row does not hide the rows after it.
constexpr char route_base[] = "https://zuvskills.example";

struct RouteCase {
    std::string link;
    std::string route; // the route's JSON
};

// kind, id, anchor, community as the interface receives them.
std::string route(std::string_view kind, std::optional<std::string> id = std::nullopt,
                  std::optional<std::string> anchor = std::nullopt,
                  std::optional<std::string> community = std::nullopt) {
    // Nothing is escaped here, so the ids and anchors in the tables must be free of quotes and
    // backslashes. An absent value becomes the bare word null, which differs from an empty string
    // in quotes.
    auto text = [](const std::optional<std::string>& v) {
        return v ? "\"" + *v + "\"" : std::string("null");
    };
    // The order kind, id, anchor, community is fixed because the comparison is of text. For
    // example route("skill", "abc") gives
    // {"kind":"skill","id":"abc","anchor":null,"community":null}.
    return R"({"kind":")" + std::string(kind) + R"(","id":)" + text(id) + R"(,"anchor":)" +
           text(anchor) + R"(,"community":)" + text(community) + "}";
}

// The fallback for a foreign origin, an unknown page and an empty link alike; a link with an
// anchor can still reach kind site with that anchor kept, as pricing#plans does.
const std::string site_page = route("site");

TEST(SiteRoute, RoutesEveryKindOfLink) {
    // One character over the longest id accepted: 160 letters are kept, while 161 leave the kind
    // skill with a null id.
    const std::string long_id(161, 'a');
    // The anchor is split off at the first "#", before the query is read, so
    // "skill?x=1#id=zz&id=b" has no id. A bad id does not have one outcome: k/a%20b stays a skill
    // without id, c/My%20Group falls back to the site page. Community names are lower-cased,
    // profile names keep their case. In a community link a kayit parameter wins over topic.
    const std::vector<RouteCase> cases = {
        // The origin, with and without "www.", and what is not the origin.
        {"https://zuvskills.example/k/abc-1", route("skill", "abc-1")},
        {"https://www.zuvskills.example/k/abc-1", route("skill", "abc-1")},
        {"  https://zuvskills.example/k/abc-1\n", route("skill", "abc-1")},
        {"http://zuvskills.example/k/abc-1", site_page},
        {"https://ZUVSKILLS.example/k/abc-1", site_page},
        {"https://other.example/k/abc-1", site_page},
        {"https://zuvskills.examplek/abc", site_page},
        {"https://zuvskills.example.evil.example/k/abc", site_page},
        {"https://zuvskills.example", site_page},
        {"https://zuvskills.example/", site_page},
        {"", site_page},
        // Skills by path.
        {"/k/abc/", route("skill", "abc")},
        {"k/abc/def", route("skill")},
        {"k", site_page},
        {"k/" + long_id, route("skill")},
        {"k/" + std::string(160, 'a'), route("skill", std::string(160, 'a'))},
        {"k/a%20b", route("skill")},
        // Communities.
        {"c", route("community")},
        {"/c/", route("community")},
        {"c/MyGroup", route("community", "mygroup")},
        {"c/My%20Group", site_page},
        {"c/grp/more", site_page},
        {"c/grp?kayit=77", route("support", "77", std::nullopt, "grp")},
        {"c/grp#destek", route("support", std::nullopt, "destek", "grp")},
        {"c/grp?topic=12#r5", route("topic", "12", "r5", "grp")},
        {"c/grp?topic=12&kayit=9", route("support", "9", std::nullopt, "grp")},
        {"c/grp?kayit=a%2Fb", route("community", "grp")},
        // People.
        {"u/ayse", route("profile", "ayse")},
        {"dev/ayse", route("profile", "ayse")},
        {"u/Ayse", route("profile", "Ayse")},
        {"user/ayse", site_page},
        {"u", site_page},
        // Pages by name.
        {"profile.html?id=ayse", route("profile", "ayse")},
        {"profil?id=ayse", route("profile", "ayse")},
        {"paket?id=b1", route("bundle", "b1")},
        {"bundle.html?id=b1", route("bundle", "b1")},
        {"urun.html?id=p9", route("product", "p9")},
        {"product?id=p9", route("product", "p9")},
        {"skill.html", route("skill")},
        {"skill?id=abc", route("skill", "abc")},
        {"panel?to=u1#messages", route("messages", "u1", "messages")},
        {"panel#messages", route("messages", std::nullopt, "messages")},
        {"panel.html#messages?to=u1", route("panel", std::nullopt, "messages?to=u1")},
        {"panel#people", route("people", std::nullopt, "people")},
        {"panel#other", route("panel", std::nullopt, "other")},
        {"panel", route("panel")},
        {"topluluk.html?konu=5", route("topic", "5")},
        {"topluluk.html", site_page},
        {"community.html?topic=5", route("topic", "5")},
        {"community?konu=5", site_page},
        {"pricing", site_page},
        // Anchors and queries.
        {"k/abc#", route("skill", "abc")},
        {"skill?x=1#id=zz&id=b", route("skill", std::nullopt, "id=zz&id=b")},
        {"skill?id=a&id=b", route("skill", "a")},
        {"skill?xid=a&id=b", route("skill", "b")},
        {"skill?id=&id=b", route("skill")},
        {"skill?id=" + long_id, route("skill")},
        {"pricing#plans", route("site", std::nullopt, "plans")},
    };
    for (const RouteCase& c : cases) {
        EXPECT_EQ(json::dump(route_site_link(c.link, route_base)), c.route) << c.link;
    }
}

TEST(SiteRoute, ComparesTheOriginWithTheBaseUrlsSchemeHostAndPort) {
    const std::string with_port = "http://127.0.0.1:8123";
    // The origin has to end where the base ends: 8123 is a prefix of 81234, yet that row must not
    // match. A query may follow the port directly, without a "/".
    const std::vector<RouteCase> cases = {
        {"http://127.0.0.1:8123/k/abc", route("skill", "abc")},
        {"http://127.0.0.1:8123?x=1#destek", route("site", std::nullopt, "destek")},
        {"http://127.0.0.1/k/abc", site_page},
        {"http://127.0.0.1:81234/k/abc", site_page},
        {"https://127.0.0.1:8123/k/abc", site_page},
        {"/u/ayse", route("profile", "ayse")},
    };
    for (const RouteCase& c : cases) {
        EXPECT_EQ(json::dump(route_site_link(c.link, with_port)), c.route) << c.link;
    }
    // A base URL given with its default port or a trailing "/" names the same origin.
    EXPECT_EQ(json::dump(route_site_link("https://zuvskills.example/k/x",
                                         "https://zuvskills.example:443/")),
              route("skill", "x"));
}

TEST(SiteRoute, ReadsTheFirstParameterOfAKeyWhenItIsAnIdentifier) {
    EXPECT_EQ(read_link_param("id=a&id=b", "id"), "a");
    // The whole name has to match: "xid" ends in "id" but is another key.
    EXPECT_EQ(read_link_param("xid=a&id=b", "id"), "b");
    // The first "id" decides even when its value is no identifier; the search does not go on to
    // the usable "id=b".
    EXPECT_EQ(read_link_param("id=a%20b&id=b", "id"), std::nullopt);
    // A key without "=" has no value, so it counts as absent.
    EXPECT_EQ(read_link_param("id", "id"), std::nullopt);
    EXPECT_EQ(read_link_param("", "id"), std::nullopt);
    // Dot, underscore and hyphen belong to an identifier along with letters and digits.
    EXPECT_EQ(read_link_param("to=u.1_x-2", "to"), "u.1_x-2");
}

} // namespace
} // namespace zuv::site
