#include <string>

#include <gtest/gtest.h>

#include "app/commands/https_link.hpp"

namespace zuv::app {
namespace {

struct Accepted {
    const char* text;
    const char* href;
};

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
        Accepted{"https://0x7f.1/", "https://127.0.0.1/"}));

struct Refused {
    const char* text;
    const char* error;
};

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
        Refused{"https://example.com:8a/", invalid_link_text}));

} // namespace
} // namespace zuv::app
