#include <gtest/gtest.h>

#include "shell/navigation_rule.hpp"

namespace zuv::shell {
namespace {

struct NavigationCase {
    const char* uri;
    bool followed_by_user;
    NavigationDecision decision;
};

TEST(NavigationRule, KeepsTheWindowOnTheAppOrigin) {
    const NavigationCase cases[] = {
        {"zuv://localhost/index.html", false, NavigationDecision::Allow},
        {"zuv://localhost/", false, NavigationDecision::Allow},
        {"zuv://localhost", false, NavigationDecision::Allow},
        {"zuv://localhost?x=1", false, NavigationDecision::Allow},
        // Pages that are not the application's, even without a host of their own.
        {"about:blank", false, NavigationDecision::Refuse},
        {"about:blank", true, NavigationDecision::Refuse},
        {"about:srcdoc", false, NavigationDecision::Refuse},
        {"data:text/html,hi", false, NavigationDecision::Refuse},
        // A file the page made itself is saved, never shown; another origin's is refused.
        {"blob:zuv://localhost/4f1c", false, NavigationDecision::Download},
        {"blob:zuv://localhost/4f1c", true, NavigationDecision::Download},
        {"blob:zuv://localhost.evil/4f1c", false, NavigationDecision::Refuse},
        {"blob:zuv://localhost", false, NavigationDecision::Refuse},
        {"blob:https://github.com/4f1c", true, NavigationDecision::Refuse},
        {"blob:null/4f1c", true, NavigationDecision::Refuse},
        {"zuv://localhost:8080/", false, NavigationDecision::Refuse},
        {"zuv://localhost@evil.example/", false, NavigationDecision::Refuse},
        {"zuv://localhost.evil.example/", false, NavigationDecision::Refuse},
        {"zuv://other/", true, NavigationDecision::Refuse},
        // Outside the origin only a plain https link the user followed may go, and only after
        // the user agreed.
        {"https://github.com/x", true, NavigationDecision::AskToOpenInBrowser},
        {"https://github.com", true, NavigationDecision::AskToOpenInBrowser},
        {"https://[::1]:8443/?q#f", true, NavigationDecision::AskToOpenInBrowser},
        {"https://github.com/x", false, NavigationDecision::Refuse},
        {"http://example.com/", true, NavigationDecision::Refuse},
        {"mailto:someone@example.com", true, NavigationDecision::Refuse},
        {"https://user@github.com/", true, NavigationDecision::Refuse},
        {"https://user:secret@github.com/", true, NavigationDecision::Refuse},
        {"https://:secret@github.com/", true, NavigationDecision::Refuse},
        {"https:///path", true, NavigationDecision::Refuse},
        {"https://:443/", true, NavigationDecision::Refuse},
        {"file:///etc/passwd", true, NavigationDecision::Refuse},
        {"javascript:alert(1)", true, NavigationDecision::Refuse},
        {"data:text/html,hi", true, NavigationDecision::Refuse},
    };
    for (const NavigationCase& c : cases) {
        EXPECT_EQ(decide_navigation(c.uri, c.followed_by_user), c.decision) << c.uri;
    }
}

TEST(NavigationRule, TheBrowserLinkNamesTheHostTheAddressGoesTo) {
    struct LinkCase {
        const char* uri;
        const char* host;
    };
    const LinkCase cases[] = {
        {"https://docs.example.org/notes/guide", "docs.example.org"},
        {"https://docs.example.org:8443/a?b=c#d", "docs.example.org"},
        {"https://[2001:db8::1]:8443/", "[2001:db8::1]"},
        // The "@" after the authority is the path's, not a user name.
        {"https://docs.example.org/@someone", "docs.example.org"},
        {"https://docs.example.org?next=a@b", "docs.example.org"},
    };
    for (const LinkCase& c : cases) {
        const auto link = plain_https_link(c.uri);
        ASSERT_TRUE(link.has_value()) << c.uri;
        EXPECT_EQ(link->address, c.uri);
        EXPECT_EQ(link->host, c.host) << c.uri;
    }
}

} // namespace
} // namespace zuv::shell
