// The URL at which each requested flow starts, the page paths that are refused, and the small
// texts of the window: its titles, the session cookie it receives and the "site-flow" payload.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "site/flow/flow_event.hpp"
#include "site/flow/flow_handlers.hpp"
#include "site/flow/flow_url.hpp"
#include "site/flow/flow_window.hpp"

namespace zuv::site::flow {
namespace {

constexpr char base[] = "https://zuvskills.example";

std::expected<FlowTarget, SiteError> page(const std::string& path) {
    return build_flow_url(base, PageRequest{path});
}

TEST(FlowUrl, ASignInStartsAtTheProvidersPathAndReturnsToThePanel) {
    EXPECT_EQ(build_flow_url(base, SignInRequest{"github"}),
              (FlowTarget{"https://zuvskills.example/auth/github?next=panel.html%3Fdesktop%3Dgiris",
                          FlowKind::signIn, "github"}));
    EXPECT_EQ(build_flow_url(base, SignInRequest{"google"}),
              (FlowTarget{"https://zuvskills.example/auth/google?next=panel.html%3Fdesktop%3Dgiris",
                          FlowKind::signIn, "google"}));
    EXPECT_EQ(build_flow_url(base, ConnectWhopRequest{}),
              (FlowTarget{"https://zuvskills.example/auth/whop?next=panel.html%3Fdesktop%3Dwhop",
                          FlowKind::connectWhop, ""}));
}

TEST(FlowUrl, TheProviderIsTakenExactlyAsWritten) {
    for (const std::string provider : {"GitHub", " github", "github ", "", "whop", "gitlab"}) {
        EXPECT_EQ(build_flow_url(base, SignInRequest{provider}),
                  std::unexpected(make_validation_error("gecersiz", "provider")))
            << provider;
    }
}

TEST(FlowUrl, APagePathLosesItsLeadingSlashes) {
    const std::string a300(300, 'a');
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "https://zuvskills.example/"},
        {"///", "https://zuvskills.example/"},
        {"yasal/kosullar", "https://zuvskills.example/yasal/kosullar"},
        {"///yasal/kosullar", "https://zuvskills.example/yasal/kosullar"},
        {a300, "https://zuvskills.example/" + a300},
        {std::string(10, '/') + a300, "https://zuvskills.example/" + a300},
        {"auth", "https://zuvskills.example/auth"},
        {"Auth/github", "https://zuvskills.example/Auth/github"},
        {"konular?sira=yeni&sayfa=2#ust",
         "https://zuvskills.example/konular?sira=yeni&sayfa=2#ust"},
        {"ara?q=a%20b", "https://zuvskills.example/ara?q=a%20b"},
        {"a-b_c.d/e=f", "https://zuvskills.example/a-b_c.d/e=f"},
    };
    for (const auto& [path, url] : cases) {
        EXPECT_EQ(page(path), (FlowTarget{url, FlowKind::page, ""})) << path;
    }
}

TEST(FlowUrl, APagePathThatBreaksARuleIsRefused) {
    const std::vector<std::string> refused = {
        std::string(301, 'a'),
        "/" + std::string(301, 'a'),
        "a/../b",
        "..",
        "a..b",
        "a//b",
        "yasal//",
        "auth/github",
        "/auth/",
        "a b",
        "a+b",
        "a:b",
        "@evil.example",
        "a;b",
        "a\\b",
        "caf\xC3\xA9",
        "a\nb",
    };
    for (const std::string& path : refused) {
        EXPECT_EQ(page(path), std::unexpected(make_validation_error("gecersiz", "path"))) << path;
    }
}

TEST(FlowUrl, AFlowUrlThatDoesNotParseIsRefusedForEveryKind) {
    const auto refused = std::unexpected(make_validation_error("gecersiz", "path"));
    EXPECT_EQ(build_flow_url("", SignInRequest{"github"}), refused);
    EXPECT_EQ(build_flow_url("", ConnectWhopRequest{}), refused);
    EXPECT_EQ(build_flow_url("", PageRequest{"yasal"}), refused);
}

TEST(FlowWindow, TheTitleNamesTheKindAndThenTheLoadedPagesHost) {
    EXPECT_EQ(flow_window_title(FlowKind::signIn, "zuvskills.example"), "ZUV skills · Sign in");
    EXPECT_EQ(flow_window_title(FlowKind::signIn, "zuvskills.example", "about:blank"),
              "ZUV skills · Sign in");
    EXPECT_EQ(flow_window_title(FlowKind::signIn, "zuvskills.example",
                                "https://github.com/login?return_to=x"),
              "ZUV skills · Sign in · github.com");
    EXPECT_EQ(flow_window_title(FlowKind::checkout, "zuvskills.example", "https://stripe.com/"),
              "ZUV skills · Secure checkout · stripe.com");
    EXPECT_EQ(flow_window_title(FlowKind::connectWhop, "zuvskills.example"),
              "ZUV skills · Connect Whop");
    EXPECT_EQ(flow_window_title(FlowKind::page, "zuvskills.example",
                                "https://zuvskills.example/yasal/kosullar"),
              "ZUV skills · zuvskills.example · zuvskills.example");
}

TEST(FlowWindow, TheSessionCookieIsTheSitesHostsAloneForTheViewsSession) {
    const std::string token(64, 'a');
    const shell::PageCookie cookie = flow_session_cookie("https://zuvskills.example", token);
    EXPECT_EQ(cookie.name, "zuv_session");
    EXPECT_EQ(cookie.value, token);
    EXPECT_EQ(cookie.domain, "zuvskills.example");
    EXPECT_EQ(cookie.path, "/");
    EXPECT_TRUE(cookie.secure);
    EXPECT_TRUE(cookie.http_only);
    EXPECT_EQ(cookie.same_site, shell::SameSite::lax);
#ifdef ZUV_TEST_HOOKS
    // The web view never sends a Secure cookie to plain http, and the fake site is on loopback.
    EXPECT_FALSE(flow_session_cookie("http://127.0.0.1:8080", token).secure);
    EXPECT_EQ(flow_session_cookie("http://127.0.0.1:8080", token).domain, "127.0.0.1");
#endif
    EXPECT_TRUE(flow_session_cookie("http://zuvskills.example", token).secure);
}

TEST(FlowEvent, AbsentMembersAreLeftOutAndTheRestKeepTheirOrder) {
    EXPECT_EQ(serialize_flow_event(
                  FlowEvent{.id = "f1", .flow = FlowKind::signIn, .status = FlowStatus::cancelled})
                  .text,
              R"({"id":"f1","flow":"signIn","status":"cancelled"})");
    EXPECT_EQ(
        serialize_flow_event(FlowEvent{.id = "f2",
                                       .flow = FlowKind::page,
                                       .status = FlowStatus::blocked,
                                       .code = "popup",
                                       .host = "popup.example"})
            .text,
        R"({"id":"f2","flow":"page","status":"blocked","code":"popup","host":"popup.example"})");
    EXPECT_EQ(serialize_flow_event(FlowEvent{.id = "f3",
                                             .flow = FlowKind::connectWhop,
                                             .status = FlowStatus::failed,
                                             .code = "giris"})
                  .text,
              R"({"id":"f3","flow":"connectWhop","status":"failed","code":"giris"})");
    EXPECT_EQ(
        serialize_flow_event(
            FlowEvent{.id = "f4", .flow = FlowKind::checkout, .status = FlowStatus::completed})
            .text,
        R"({"id":"f4","flow":"checkout","status":"completed"})");
}

} // namespace
} // namespace zuv::site::flow
