#include <ostream>

#include <gtest/gtest.h>

#include "url/url.hpp"

namespace zuv::url {
namespace {

struct Serialised {
    const char* text;
    const char* serialised;
    HostKind kind;
};

void PrintTo(const Serialised& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.text);
}

class UrlSerialisation : public ::testing::TestWithParam<Serialised> {};

TEST_P(UrlSerialisation, GivesTheStandardForm) {
    const auto url = parse_url(GetParam().text);
    ASSERT_TRUE(url) << url.error();
    EXPECT_EQ(url->serialize(), GetParam().serialised);
    EXPECT_EQ(url->host_kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UrlSerialisation,
    ::testing::Values(
        Serialised{"https://Example.COM", "https://example.com/", HostKind::domain},
        Serialised{"HTTPS://MCP.Example.com/Path", "https://mcp.example.com/Path",
                   HostKind::domain},
        Serialised{"https://a.example:443/x?q=1", "https://a.example/x?q=1", HostKind::domain},
        Serialised{"https://a.example:0443/", "https://a.example/", HostKind::domain},
        Serialised{"https://a.example:8443/", "https://a.example:8443/", HostKind::domain},
        Serialised{"http://a.example:80/", "http://a.example/", HostKind::domain},
        Serialised{"https://a.example/a/../b/./c", "https://a.example/b/c", HostKind::domain},
        Serialised{"https://a.example/x#frag", "https://a.example/x#frag", HostKind::domain},
        Serialised{"https://a.example/x?", "https://a.example/x?", HostKind::domain},
        Serialised{"https://a.example/x#", "https://a.example/x#", HostKind::domain},
        Serialised{"https://a.example/x#a?b", "https://a.example/x#a?b", HostKind::domain},
        Serialised{"https://a.example/%C3%A9", "https://a.example/%C3%A9", HostKind::domain},
        Serialised{"https://a.example/\xC3\xA9", "https://a.example/%C3%A9", HostKind::domain},
        Serialised{"https://a.example/{x}", "https://a.example/%7Bx%7D", HostKind::domain},
        Serialised{"https://ex%41mple.com/", "https://example.com/", HostKind::domain},
        Serialised{"https://\xC3\xBCmlaut.example/", "https://xn--mlaut-jva.example/",
                   HostKind::domain},
        Serialised{"https://\xC3\x9CMLAUT.example/", "https://xn--mlaut-jva.example/",
                   HostKind::domain},
        Serialised{"https://a.0x1G/", "https://a.0x1g/", HostKind::domain},
        Serialised{"https://u:p@a.example/", "https://u:p@a.example/", HostKind::domain},
        Serialised{"https://@a.example/", "https://a.example/", HostKind::domain},
        Serialised{"https://127.0.0.1/", "https://127.0.0.1/", HostKind::ipv4},
        Serialised{"https://127.1/", "https://127.0.0.1/", HostKind::ipv4},
        Serialised{"https://0x7f.0.0.1/", "https://127.0.0.1/", HostKind::ipv4},
        Serialised{"https://2130706433/", "https://127.0.0.1/", HostKind::ipv4},
        Serialised{"https://0177.0.0.1./", "https://127.0.0.1/", HostKind::ipv4},
        Serialised{"https://[::1]:8080/", "https://[::1]:8080/", HostKind::ipv6},
        // The host as the standard maps it: percent-decoded, then IDNA, then the number forms.
        Serialised{"https://%C3%BC.example/", "https://xn--tda.example/", HostKind::domain},
        Serialised{"https://XN--BCHER-KVA.example/", "https://xn--bcher-kva.example/",
                   HostKind::domain},
        Serialised{"https://a\xE3\x80\x82zz.example/", "https://a.zz.example/", HostKind::domain},
        Serialised{"https://\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x97.0.0.1/", "https://127.0.0.1/",
                   HostKind::ipv4},
        Serialised{"https://a-b_c~d.example/", "https://a-b_c~d.example/", HostKind::domain},
        // Dot segments in any spelling, backslashes as separators of a special scheme's path.
        Serialised{"https://a.example/a/%2e%2E/b", "https://a.example/b", HostKind::domain},
        Serialised{"https://a.example/a/.%2e", "https://a.example/", HostKind::domain},
        Serialised{"https://a.example/a/%2E", "https://a.example/a/", HostKind::domain},
        Serialised{"https://a.example/a/%2e%2e/../b", "https://a.example/b", HostKind::domain},
        Serialised{"https://a.example/a/b/%2e./../c", "https://a.example/c", HostKind::domain},
        Serialised{"https://a.example/x/..?q", "https://a.example/?q", HostKind::domain},
        Serialised{"https://a.example/../a", "https://a.example/a", HostKind::domain},
        Serialised{"https://a.example/%2e%2e%2e/.x/..y", "https://a.example/%2e%2e%2e/.x/..y",
                   HostKind::domain},
        Serialised{"https://a.example//x/./", "https://a.example//x/", HostKind::domain},
        Serialised{"https://a.example/a\\b\\..\\c", "https://a.example/a/c", HostKind::domain},
        Serialised{"https://a.example\\b\\c", "https://a.example/b/c", HostKind::domain},
        Serialised{"HTTPS://a.example:443\\b", "https://a.example/b", HostKind::domain},
        Serialised{"https:\\\\a.example\\b", "https://a.example/b", HostKind::domain},
        Serialised{"https://a.example\\b?c\\d#e\\f", "https://a.example/b?c\\d#e\\f",
                   HostKind::domain},
        Serialised{"https://a.example/a^b", "https://a.example/a%5Eb", HostKind::domain},
        // libcurl reads a number host in any scheme, so a decoded one is read so too.
        Serialised{"foo://0x%41/", "foo://0.0.0.10/", HostKind::ipv4},
        // Another scheme's host keeps its case and Unicode, and is written as an opaque host.
        Serialised{"foo://H\xC3\xA9st/p", "foo://H%C3%A9st/p", HostKind::domain},
        Serialised{"foo://h%C3%A9st/p", "foo://h%C3%A9st/p", HostKind::domain}));

// What the parser gives reads back as itself: a checked URL and the one handed on are the same.
TEST_P(UrlSerialisation, ReadsBackAsItself) {
    const auto url = parse_url(GetParam().text);
    ASSERT_TRUE(url) << url.error();
    const auto again = parse_url(url->serialize());
    ASSERT_TRUE(again) << url->serialize() << ": " << again.error();
    EXPECT_EQ(again->serialize(), url->serialize());
    EXPECT_EQ(again->host, url->host);
}

TEST(Url, GivesTheParts) {
    const auto url = parse_url("https://user:secret@Host.example:8443/p/q?a=b#top");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "https");
    EXPECT_EQ(url->username, "user");
    EXPECT_EQ(url->password, "secret");
    EXPECT_EQ(url->host, "host.example");
    EXPECT_EQ(url->port, 8443);
    EXPECT_EQ(url->path, "/p/q");
    EXPECT_EQ(url->query, "a=b");
    EXPECT_EQ(url->fragment, "top");
}

TEST(Url, PartsThatAreNotWrittenAreNone) {
    const auto url = parse_url("https://a.example");
    ASSERT_TRUE(url);
    EXPECT_FALSE(url->password);
    EXPECT_FALSE(url->port);
    EXPECT_FALSE(url->query);
    EXPECT_FALSE(url->fragment);
    EXPECT_EQ(url->path, "/");
}

TEST(Url, AnEmptyPasswordCountsAsNone) {
    const auto url = parse_url("https://u:@a.example/");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->username, "u");
    EXPECT_FALSE(url->password);
}

class UrlRefusal : public ::testing::TestWithParam<const char*> {};

TEST_P(UrlRefusal, GivesTheParsersText) {
    const auto url = parse_url(GetParam());
    ASSERT_FALSE(url) << url->serialize();
    EXPECT_FALSE(url.error().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UrlRefusal,
                         ::testing::Values("", "not a url", "/relative/path", "https://",
                                           "https://a b.example/", "https://a.example/a b",
                                           "https://a.example:65536/", "https://:443/",
                                           "https:a.example", "https://1.2.3.4.5/", "https://09.1/",
                                           "https://256.256.256.256/", "https://a.0x/",
                                           "https://a\xE2\x80\x8D"
                                           ".example/"));

// A host that holds a delimiter or another code point the standard forbids in a domain, written
// so that only percent-decoding or IDNA mapping brings it out, would be checked as one host
// and serialised as another ("127.0.0.1/.example.com" reads back as 127.0.0.1).
class HostHidingADelimiter : public ::testing::TestWithParam<const char*> {};

TEST_P(HostHidingADelimiter, IsRefused) {
    const auto url = parse_url(GetParam());
    ASSERT_FALSE(url) << url->host << " as " << url->serialize();
    EXPECT_EQ(url.error(), "Bad hostname");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostHidingADelimiter,
    ::testing::Values("https://127.0.0.1\xEF\xBC\x8F.example.com/mcp", // U+FF0F, "/"
                      "https://a\xE2\x80\x85z.example/",               // U+2005, a space
                      "https://a\xEF\xBC\x9Fz.example/",               // U+FF1F, "?"
                      "https://a\xEF\xBC\x83z.example/",               // U+FF03, "#"
                      "https://a\xEF\xBC\xA0z.example/",               // U+FF20, "@"
                      "https://a\xEF\xBC\x9Az.example/",               // U+FF1A, ":"
                      "https://a\xEF\xBC\xBCz.example/",               // U+FF3C, "\\"
                      "https://a\xEF\xBC\x85z.example/",               // U+FF05, "%"
                      "https://a\xEF\xBC\x81z.example/", // U+FF01, "!", refused when written
                      "https://a|b.example/", "https://a%7Cb.example/", "https://%2541.example/",
                      "https://%zz/", "https://a%25b.example/", "https://a%7Fb.example/",
                      "https://a%2Fb.example/", "https://%FF.example/", "https://xn--a.example/",
                      "https://%C2%A0.example/", "https://[::1%25eth0]/", "foo://a|b/",
                      "foo://a%2541/"));

TEST(Url, RefusesATextWithAZeroByte) {
    EXPECT_FALSE(parse_url(std::string_view("https://a.example/\0x", 20)));
}

} // namespace
} // namespace zuv::url
