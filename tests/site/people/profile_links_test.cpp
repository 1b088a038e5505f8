// The links of a profile edit: each one checked and answered in the URL Standard's form, blank
// ones skipped, the first refusal ending the whole list.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "site/people/profile_links.hpp"

namespace zuv::site::people::link_tests {
namespace {

const SiteError refused = make_validation_error("gecersiz", "links");

const std::string host = "https://e.example/"; // 18 characters

std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

struct LinkCase {
    const char* name;
    std::string text;
    std::optional<std::string> kept; // none: refused
};

TEST(ProfileLinks, EachLinkIsCheckedAndAnsweredInItsStandardForm) {
    const std::vector<LinkCase> cases = {
        {"plain", "https://example.com/me", "https://example.com/me"},
        {"white space around it", " \u3000https://example.com/me\t", "https://example.com/me"},
        {"upper-case scheme and host, no path", "HTTPS://Example.COM", "https://example.com/"},
        {"the default port", "https://example.com:443/a", "https://example.com/a"},
        {"the default port and no path", "https://example.com:443", "https://example.com/"},
        {"another port", "https://example.com:8443/a", "https://example.com:8443/a"},
        {"an international host", "https://B\u00fccher.example/x",
         "https://xn--bcher-kva.example/x"},
        {"backslashes in the path", "https://example.com\\a\\b", "https://example.com/a/b"},
        {"characters the path encodes", "https://example.com/\"a\"<\u00e9>{}",
         "https://example.com/%22a%22%3C%C3%A9%3E%7B%7D"},
        {"dot segments", "https://example.com/a/../b/./c", "https://example.com/b/c"},
        {"query and fragment", "https://example.com/?q=1#top", "https://example.com/?q=1#top"},
        {"200 characters", host + std::string(182, 'a'), host + std::string(182, 'a')},
        {"200 characters and white space", "  " + host + std::string(182, 'a') + " ",
         host + std::string(182, 'a')},
        // Counted in characters of the text as given, not in bytes nor in the longer answer.
        {"200 characters of two bytes", host + repeated("\u00e9", 182),
         host + repeated("%C3%A9", 182)},
        {"201 characters", host + std::string(183, 'a'), std::nullopt},
        {"201 characters of two bytes", host + repeated("\u00e9", 183), std::nullopt},
        {"http", "http://example.com/", std::nullopt},
        {"no scheme", "example.com/me", std::nullopt},
        {"another scheme", "ftp://example.com/", std::nullopt},
        {"a user name", "https://ada@example.com/", std::nullopt},
        {"a user name and a password", "https://ada:secret@example.com/", std::nullopt},
        {"a password alone", "https://:secret@example.com/", std::nullopt},
        {"no host", "https:///", std::nullopt},
        {"a host that is no host", "https://exa mple.com/", std::nullopt},
        {"a port out of range", "https://example.com:99999/", std::nullopt},
    };
    for (const LinkCase& c : cases) {
        const auto answer = check_profile_link(c.text);
        if (c.kept) {
            ASSERT_TRUE(answer.has_value()) << c.name;
            EXPECT_EQ(*answer, *c.kept) << c.name;
        } else {
            EXPECT_EQ(answer, std::unexpected(refused)) << c.name;
        }
    }
}

struct ListCase {
    const char* name;
    std::vector<std::string> links;
    std::expected<std::vector<std::string>, SiteError> answer;
};

TEST(ProfileLinks, AListKeepsItsOrderAndRepeatsAndStopsAtTheFirstRefusal) {
    using Links = std::vector<std::string>;
    const std::vector<ListCase> cases = {
        {"none", {}, Links{}},
        {"only blanks", {"", "  ", "\n"}, Links{}},
        {"blanks between",
         {"https://a.example", " ", "https://b.example"},
         Links{"https://a.example/", "https://b.example/"}},
        {"repeats",
         {"https://a.example/", "https://a.example/"},
         Links{"https://a.example/", "https://a.example/"}},
        {"no limit here", Links(5, "https://a.example/"), Links(5, "https://a.example/")},
        {"the second bad",
         {"https://a.example/", "http://b.example/", "https://c.example/"},
         std::unexpected(refused)},
    };
    for (const ListCase& c : cases) {
        EXPECT_EQ(collect_profile_links(c.links), c.answer) << c.name;
    }
}

TEST(ProfileLinks, AStepSkipsBlanksAndEndsAtARefusalWithTheErrorInItsSlot) {
    const std::vector<std::string> links = {" ", "https://A.example", "", "nope",
                                            "https://c.example"};
    std::span<const std::string> rest = links;
    std::optional<SiteError> error;

    EXPECT_EQ(next_profile_link(rest, error), "https://a.example/");
    EXPECT_FALSE(error.has_value());
    EXPECT_EQ(rest.size(), 3U);

    EXPECT_EQ(next_profile_link(rest, error), std::nullopt);
    EXPECT_EQ(error, refused);
    EXPECT_TRUE(rest.empty()); // the later link is not looked at

    const std::vector<std::string> blanks = {"", " "};
    std::span<const std::string> only_blanks = blanks;
    std::optional<SiteError> none;
    EXPECT_EQ(next_profile_link(only_blanks, none), std::nullopt);
    EXPECT_FALSE(none.has_value());
}

} // namespace
} // namespace zuv::site::people::link_tests
