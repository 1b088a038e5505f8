// check_media_path: which picture paths of the site become a request path, byte for byte.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "site/communities/media_path.hpp"

namespace zuv::site::communities {
namespace {

// Runs check_media_path over accepted and refused picture paths and compares the optional it
// returns. An accepted path comes back without its leading "/" and without the base, ready to be
// used as a request path; a refused one gives no value. The base is passed in by the caller, so
// only an address that starts with exactly these bytes counts as the site's own.
constexpr std::string_view base = "https://zuvskills.example";

TEST(MediaPath, AcceptsOnlyTheSitesPicturePaths) {
    // The longest owner id that is accepted: 64 characters pass, and the row that adds one more
    // "a" is refused.
    const std::string id64(64, 'a');
    // White space around the text is trimmed first, then the rest must match in full. The owner id
    // takes letters of either case, digits, "_" and "-", so a dot is refused, and with it "..", as
    // are bytes outside ASCII. The stamp is eight lowercase hex digits: seven, nine, a "g" or
    // capitals fail. A query, a fragment or a trailing "/" is refused, not cut off.
    const struct {
        std::string text;
        std::optional<std::string> request;
    } cases[] = {
        {"/m/u/abc/avatar-0123abcd.png", "m/u/abc/avatar-0123abcd.png"},
        {"  /m/c/Lab_1-x/cover-ffffffff.webp\n", "m/c/Lab_1-x/cover-ffffffff.webp"},
        {"https://zuvskills.example/m/u/abc/avatar-0123abcd.jpg", "m/u/abc/avatar-0123abcd.jpg"},
        {"/m/u/" + id64 + "/avatar-00000000.png", "m/u/" + id64 + "/avatar-00000000.png"},
        {"/m/u/ABC/avatar-0123abcd.png", "m/u/ABC/avatar-0123abcd.png"},
        // The base URL in another form, or no leading "/".
        {"m/u/abc/avatar-0123abcd.png", std::nullopt},
        {"HTTPS://ZUVSKILLS.EXAMPLE/m/u/abc/avatar-0123abcd.png", std::nullopt},
        {"http://zuvskills.example/m/u/abc/avatar-0123abcd.png", std::nullopt},
        {"https://zuvskills.example/m/u/abc/avatar-0123abcd.png?x=1", std::nullopt},
        {"/m/u/abc/avatar-0123abcd.png?x=1", std::nullopt},
        {"/m/u/abc/avatar-0123abcd.png#top", std::nullopt},
        {"/m/u/abc/avatar-0123abcd.png/", std::nullopt},
        {"/m/u/abc/def/avatar-0123abcd.png", std::nullopt},
        {"/m/u/avatar-0123abcd.png", std::nullopt},
        {"/m/u/../avatar-0123abcd.png", std::nullopt},
        {"/m/u/../x", std::nullopt},
        {"/m/u//avatar-0123abcd.png", std::nullopt},
        {"/m/u/" + id64 + "a/avatar-0123abcd.png", std::nullopt},
        {"/m/u/a.b/avatar-0123abcd.png", std::nullopt},
        {"/m/u/\xC3\xA7/avatar-0123abcd.png", std::nullopt},
        // Owner, kind, stamp and extension exactly.
        {"/m/user/abc/avatar-0123abcd.png", std::nullopt},
        {"/m/U/abc/avatar-0123abcd.png", std::nullopt},
        {"/m/u/abc/AVATAR-0123abcd.png", std::nullopt},
        {"/m/u/abc/Avatar-0123abcd.png", std::nullopt},
        {"/m/u/abc/banner-0123abcd.png", std::nullopt},
        {"/m/u/abc/avatar-0123ABCD.png", std::nullopt},
        {"/m/u/abc/avatar-0123abc.png", std::nullopt},
        {"/m/u/abc/avatar-0123abcde.png", std::nullopt},
        {"/m/u/abc/avatar-0123abcg.png", std::nullopt},
        {"/m/u/abc/avatar-0123abcd.PNG", std::nullopt},
        {"/m/u/abc/avatar-0123abcd.jpeg", std::nullopt},
        {"/m/u/abc/avatar-0123abcd.gif", std::nullopt},
        {"/m/u/abc/avatar-0123abcd", std::nullopt},
        {"/m/u/abc/avatar0123abcd.png", std::nullopt},
        {"/m/u/abc/avatar-0123abcd.png.png", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    // Comparing optionals covers both questions at once: whether the path is accepted and which
    // bytes come out.
    for (const auto& c : cases) {
        EXPECT_EQ(check_media_path(c.text, base), c.request) << c.text;
    }
}

} // namespace
} // namespace zuv::site::communities
