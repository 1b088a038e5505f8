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
        {"blob:zuv://localhost/4f1c", false, NavigationDecision::Refuse},
        {"zuv://localhost:8080/", false, NavigationDecision::Refuse},
        {"zuv://localhost@evil.example/", false, NavigationDecision::Refuse},
        {"zuv://localhost.evil.example/", false, NavigationDecision::Refuse},
        {"zuv://other/", true, NavigationDecision::Refuse},
        {"https://github.com/x", true, NavigationDecision::OpenExternally},
        {"http://example.com/", true, NavigationDecision::OpenExternally},
        {"mailto:someone@example.com", true, NavigationDecision::OpenExternally},
        {"https://github.com/x", false, NavigationDecision::Refuse},
        {"file:///etc/passwd", true, NavigationDecision::Refuse},
        {"javascript:alert(1)", true, NavigationDecision::Refuse},
        {"data:text/html,hi", true, NavigationDecision::Refuse},
    };
    for (const NavigationCase& c : cases) {
        EXPECT_EQ(decide_navigation(c.uri, c.followed_by_user), c.decision) << c.uri;
    }
}

} // namespace
} // namespace zuv::shell
