#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "app/commands/https_link.hpp"
#include "url/url.hpp"

namespace zuv::app {
namespace {

using namespace std::string_literals;

struct Accepted {
    std::string text;
    const char* href;
};

// A case's text in the test's name: printable ASCII as it is, every other byte as "\xHH".
void print_text(std::string_view text, std::ostream* out) {
    constexpr char hex[] = "0123456789ABCDEF";
    *out << '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F) {
            *out << ch;
        } else {
            *out << "\\x" << hex[c >> 4] << hex[c & 0x0F];
        }
    }
    *out << '"';
}

void PrintTo(const Accepted& c, std::ostream* out) {
    print_text(c.text, out);
}

class AcceptedLink : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedLink, OpensInItsNormalisedText) {
    const auto link = parse_https_link(GetParam().text);
    ASSERT_TRUE(link) << link.error();
    EXPECT_EQ(link->href, GetParam().href);
}

INSTANTIATE_TEST_SUITE_P(
    ParseHttpsLink, AcceptedLink,
    ::testing::Values(
        Accepted{"https://example.com/docs/a?b=1#top", "https://example.com/docs/a?b=1#top"},
        // Scheme and host in capitals, no path.
        Accepted{"HTTPS://EXAMPLE.COM", "https://example.com/"},
        Accepted{"https://Docs.Example.com:443", "https://docs.example.com/"},
        Accepted{"https://example.com:8443/x", "https://example.com:8443/x"},
        Accepted{"https://example.com:0443/", "https://example.com/"},
        Accepted{"  https://example.com/a\n", "https://example.com/a"},
        Accepted{"https://exam\tple.com/", "https://example.com/"},
        Accepted{"https://example.com/a/../b/./c", "https://example.com/b/c"},
        Accepted{"https://example.com?q", "https://example.com/?q"},
        // Spaces and quotes are percent-encoded by component, the query's space as %20.
        Accepted{"https://example.com/a b?q=a b'#x y",
                 "https://example.com/a%20b?q=a%20b%27#x%20y"},
        Accepted{"https://example.com/s\xc3\xbc", "https://example.com/s%C3%BC"},
        // Any run of slashes or backslashes separates a special scheme from the host.
        Accepted{"https:example.com", "https://example.com/"},
        Accepted{"https:\\\\example.com\\a\\b", "https://example.com/a/b"},
        Accepted{"https:///example.com", "https://example.com/"},
        // An empty user name and password are none.
        Accepted{"https://:@example.com/", "https://example.com/"},
        Accepted{"https://ex%41mple.com/", "https://example.com/"},
        Accepted{"https://0x7f.1/", "https://127.0.0.1/"},
        // The host is the URL parser's: IDNA to punycode, dot segments in any spelling.
        Accepted{"https://b\xC3\xBCrger.example/", "https://xn--brger-kva.example/"},
        Accepted{"https://\xEF\xBC\xA5xample.com/", "https://example.com/"},
        Accepted{"https://example.com/a/%2e%2E/b", "https://example.com/b"},
        Accepted{"https:\\\\example.com\\a\\.%2e\\b", "https://example.com/b"},
        // Outside the host a control is percent-encoded, a zero byte too.
        Accepted{"https://example.com/a\0b?c\x01#d\x7f"s, "https://example.com/a%00b?c%01#d%7F"},
        Accepted{"https://example.com/a^b?c^#d^", "https://example.com/a%5Eb?c^#d^"},
        Accepted{"https://example.com/?a\\b#c\\d", "https://example.com/?a\\b#c\\d"}));

// The link that was checked is the one opened: its text reads back as itself, to the rule and
// to the URL parser alike.
TEST_P(AcceptedLink, ReadsBackAsItself) {
    const auto link = parse_https_link(GetParam().text);
    ASSERT_TRUE(link) << link.error();
    const auto again = parse_https_link(link->href);
    ASSERT_TRUE(again) << link->href << ": " << again.error();
    EXPECT_EQ(again->href, link->href);
    const auto url = url::parse_url(link->href);
    ASSERT_TRUE(url) << link->href << ": " << url.error();
    EXPECT_EQ(url->serialize(), link->href);
}

struct Refused {
    std::string text;
    const char* error;
};

void PrintTo(const Refused& c, std::ostream* out) {
    print_text(c.text, out);
}

class RefusedLink : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedLink, FailsWithTheRulesText) {
    const auto link = parse_https_link(GetParam().text);
    ASSERT_FALSE(link) << link->href;
    EXPECT_EQ(link.error(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    ParseHttpsLink, RefusedLink,
    ::testing::Values(
        Refused{"http://example.com/", https_only_text},
        Refused{"HTTP://example.com/", https_only_text},
        Refused{"https://user@example.com/", https_only_text},
        Refused{"https://:secret@example.com/", https_only_text},
        Refused{"https://user:secret@example.com/", https_only_text},
        Refused{"https://a@b@example.com/", https_only_text},
        Refused{"mailto:x@y", https_only_text}, Refused{"javascript:alert(1)", https_only_text},
        Refused{"file:///etc/passwd", https_only_text},
        Refused{"wss://example.com/", https_only_text}, Refused{"", invalid_link_text},
        Refused{"   ", invalid_link_text}, Refused{"https://", invalid_link_text},
        Refused{"https:///", invalid_link_text}, Refused{"https://?q", invalid_link_text},
        Refused{"https://user@/", invalid_link_text}, Refused{"http://", invalid_link_text},
        Refused{"garbage", invalid_link_text}, Refused{"//example.com/", invalid_link_text},
        Refused{"1https://example.com/", invalid_link_text},
        Refused{"https://exa mple.com/", invalid_link_text},
        Refused{"https://exa<mple.com/", invalid_link_text},
        Refused{"https://example.com:99999/", invalid_link_text},
        Refused{"https://example.com:8a/", invalid_link_text},
        // Hosts the URL parser refuses: a zero byte, hidden delimiters, bad numbers and escapes.
        Refused{"https://docs.example\0.evil.example/path"s, invalid_link_text},
        Refused{"https://127.0.0.1\xEF\xBC\x8F.example.com/", invalid_link_text},
        Refused{"https://a\xE2\x80\x85z.example/", invalid_link_text},
        Refused{"https://a|b.example/", invalid_link_text},
        Refused{"https://%2541.example/", invalid_link_text},
        Refused{"https://256.256.256.256/", invalid_link_text},
        Refused{"https://%zz/", invalid_link_text},
        Refused{"https://xn--a.example/", invalid_link_text},
        // A bad host is no URL, whatever its scheme or credentials.
        Refused{"http://a|b.example/", invalid_link_text},
        Refused{"https://user@a|b.example/", invalid_link_text}));

} // namespace
} // namespace zuv::app
