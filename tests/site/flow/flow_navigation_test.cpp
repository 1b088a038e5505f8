// Where each kind of flow window may go, which pages end a flow, and the outside host rules:
// tables of URLs against a site on https and the shipped outside hosts.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/peer_config.hpp"
#include "site/flow/flow_navigation.hpp"
#include "site/flow/flow_query.hpp"
#include "site/flow/sign_in_pages.hpp"

namespace zuv::site::flow {
namespace {

using Kind = NavigationVerdict::Kind;

constexpr char site[] = "https://zuvskills.example";

FlowRules rules_for(FlowKind kind, std::string provider = {}) {
    return FlowRules{.kind = kind,
                     .provider = std::move(provider),
                     .site_host = "zuvskills.example",
                     .hosts = outside_hosts(config::build_peer_config())};
}

NavigationVerdict allowed() {
    return {.kind = Kind::allow};
}
NavigationVerdict blocked(std::optional<std::string> host) {
    return {.kind = Kind::block, .host = std::move(host)};
}
NavigationVerdict ends(FlowStatus status, std::optional<std::string> code = std::nullopt) {
    return {.kind = Kind::end, .status = status, .code = std::move(code)};
}

struct Case {
    std::string url;
    NavigationVerdict verdict;
};

void expect_verdicts(const FlowRules& rules, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const NavigationVerdict verdict = judge_flow_navigation(rules, c.url);
        EXPECT_EQ(verdict.kind, c.verdict.kind) << c.url;
        EXPECT_EQ(verdict.host, c.verdict.host) << c.url;
        EXPECT_EQ(verdict.code, c.verdict.code) << c.url;
        if (c.verdict.kind == Kind::end) {
            EXPECT_EQ(verdict.status, c.verdict.status) << c.url;
        }
    }
}

std::string on_site(const std::string& rest) {
    return std::string(site) + rest;
}

TEST(FlowNavigation, EveryKindLoadsAboutPagesAndBlocksWhatIsNotPlainHttpsOnTheSite) {
    for (const FlowKind kind :
         {FlowKind::checkout, FlowKind::signIn, FlowKind::connectWhop, FlowKind::page}) {
        expect_verdicts(
            rules_for(kind, "github"),
            {
                {"about:blank", allowed()},
                {"about:srcdoc", allowed()},
                {"http://zuvskills.example/panel.html?desktop=giris", blocked("zuvskills.example")},
                {"https://ada@zuvskills.example/", blocked("zuvskills.example")},
                {"https://ada:secret@zuvskills.example/", blocked("zuvskills.example")},
                // The site's host behind "www." is another host.
                {"https://www.zuvskills.example/yasal/kosullar", blocked("www.zuvskills.example")},
                {"data:text/html,hello", blocked(std::nullopt)},
                {"file:///etc/passwd", blocked(std::nullopt)},
                {"javascript:alert(1)", blocked(std::nullopt)},
                {"not a url", blocked(std::nullopt)},
            });
    }
}

TEST(FlowNavigation, AGitHubSignInKeepsToItsSitePagesAndGitHubsSignInPaths) {
    expect_verdicts(rules_for(FlowKind::signIn, "github"),
                    {
                        {on_site("/auth/github?next=panel.html%3Fdesktop%3Dgiris"), allowed()},
                        {on_site("/auth/github/callback?code=1&state=2"), allowed()},
                        {on_site("/auth/google"), blocked("zuvskills.example")},
                        {on_site("/auth/github/other"), blocked("zuvskills.example")},
                        {on_site("/yasal/kosullar"), blocked("zuvskills.example")},
                        {"https://github.com/login", allowed()},
                        {"https://github.com/session", allowed()},
                        {"https://github.com/login/oauth/authorize?client_id=x", allowed()},
                        {"https://github.com/sessions/two-factor/app", allowed()},
                        {"https://github.com/login/", blocked("github.com")},
                        {"https://github.com/loginx", blocked("github.com")},
                        {"https://github.com/sessionx", blocked("github.com")},
                        {"https://github.com/sessions", blocked("github.com")},
                        {"https://github.com/settings/profile", blocked("github.com")},
                        {"https://gist.github.com/login", blocked("gist.github.com")},
                        {"https://accounts.google.com/signin", blocked("accounts.google.com")},
                    });
}

TEST(FlowNavigation, AGoogleSignInTakesItsCountryVariantsOnlyUnderAccounts) {
    expect_verdicts(
        rules_for(FlowKind::signIn, "google"),
        {
            {on_site("/auth/google/callback"), allowed()},
            {"https://accounts.google.com/anything/at/all", allowed()},
            {"https://accounts.google.de/accounts/SetSID", allowed()},
            {"https://accounts.google.de/signin", blocked("accounts.google.de")},
            {"https://accounts.google.co.uk/accounts/x", allowed()},
            {"https://accounts.google.com.tr/accounts/x", allowed()},
            {"https://accounts.google.deu/accounts/x", blocked("accounts.google.deu")},
            {"https://accounts.google.d1/accounts/x", blocked("accounts.google.d1")},
            {"https://accounts.google.co.u2/accounts/x", blocked("accounts.google.co.u2")},
            {"https://accounts.google.net.uk/accounts/x", blocked("accounts.google.net.uk")},
            {"https://accounts.google.co/accounts/x", allowed()},
            {"https://accounts.youtube.com/accounts/SetSID", allowed()},
            {"https://accounts.youtube.com/watch", blocked("accounts.youtube.com")},
            {"https://gds.google.com/web/chip", allowed()},
            {"https://gds.google.com/other", blocked("gds.google.com")},
            {"https://github.com/login", blocked("github.com")},
        });
}

TEST(FlowNavigation, ASignInEndsOnThePanelOrTheSignInPage) {
    expect_verdicts(
        rules_for(FlowKind::signIn, "github"),
        {
            {on_site("/panel.html?desktop=giris"), ends(FlowStatus::completed)},
            {on_site("/panel?tab=1&desktop=giris&x"), ends(FlowStatus::completed)},
            // The first "desktop" decides.
            {on_site("/panel.html?desktop=giris&desktop=whop"), ends(FlowStatus::completed)},
            {on_site("/panel.html?desktop=whop&desktop=giris"), blocked("zuvskills.example")},
            {on_site("/panel.html"), blocked("zuvskills.example")},
            {on_site("/panel.html?desktop=Giris"), blocked("zuvskills.example")},
            {on_site("/giris.html?auth_error=hesap-var"), ends(FlowStatus::failed, "hesap-var")},
            {on_site("/giris"), ends(FlowStatus::failed, "giris")},
            {on_site("/giris.html?auth_error=hesap%2Dvar+ikinci"),
             ends(FlowStatus::failed, "hesap-var ikinci")},
            {on_site("/giris.html?other=1&auth_error="), ends(FlowStatus::failed, "")},
        });
}

TEST(FlowNavigation, ConnectingWhopKeepsToWhopAndEndsOnThePanel) {
    expect_verdicts(
        rules_for(FlowKind::connectWhop),
        {
            {on_site("/auth/whop?next=panel.html%3Fdesktop%3Dwhop"), allowed()},
            {on_site("/auth/whop/callback"), allowed()},
            {"https://whop.com/oauth", allowed()},
            {"https://api.whop.com/v5/oauth", allowed()},
            {"https://notwhop.com/oauth", blocked("notwhop.com")},
            {"https://checkout.stripe.com/pay", blocked("checkout.stripe.com")},
            {on_site("/panel.html?whop=baglandi"), ends(FlowStatus::completed)},
            {on_site("/panel?whop=baska-hesap"), ends(FlowStatus::failed, "baska-hesap")},
            {on_site("/panel.html?desktop=whop"), ends(FlowStatus::failed, "giris")},
            {on_site("/yasal/kosullar"), blocked("zuvskills.example")},
        });
}

TEST(FlowNavigation, ACheckoutVisitsThePaymentDomainsAndEndsWhenPaid) {
    expect_verdicts(rules_for(FlowKind::checkout),
                    {
                        {on_site("/panel.html?kredi=tamam"), ends(FlowStatus::completed)},
                        {on_site("/panel?odeme=tamam&x=1"), ends(FlowStatus::completed)},
                        {on_site("/panel.html?kredi=iptal"), blocked("zuvskills.example")},
                        {on_site("/magaza"), blocked("zuvskills.example")},
                        {"https://whop.com/checkout/plan", allowed()},
                        {"https://checkout.stripe.com/c/pay", allowed()},
                        {"https://stripe.com/", allowed()},
                        {"https://m.stripe.network/inner.html", allowed()},
                        {"https://www.paypal.com/checkoutnow", allowed()},
                        // Ends with a payment domain, without a dot before it.
                        {"https://notstripe.com/", blocked("notstripe.com")},
                        {"https://stripe.com.evil.example/", blocked("stripe.com.evil.example")},
                        {"https://github.com/login", blocked("github.com")},
                    });
}

TEST(FlowNavigation, ACheckoutVisitsTheTwoConfiguredCheckoutHostsExactly) {
    config::PeerConfig peers = config::build_peer_config();
    peers.checkout = "https://pay.checkout.example:8443";
    peers.checkoutSandbox = "https://Sandbox.Checkout.Example";
    FlowRules rules = rules_for(FlowKind::checkout);
    rules.hosts = outside_hosts(peers);
    expect_verdicts(
        rules, {
                   {"https://pay.checkout.example/c/1", allowed()},
                   {"https://sandbox.checkout.example/c/1?x=1", allowed()},
                   {"https://shop.pay.checkout.example/", blocked("shop.pay.checkout.example")},
                   {"https://checkout.example/", blocked("checkout.example")},
                   {"http://pay.checkout.example/c/1", blocked("pay.checkout.example")},
               });
    // Outside a checkout the hosts are nobody's.
    rules.kind = FlowKind::page;
    expect_verdicts(rules, {{"https://pay.checkout.example/c/1", blocked("pay.checkout.example")}});
    // A setting that does not parse allows no host.
    peers.checkout = "not a url";
    EXPECT_TRUE(outside_hosts(peers).checkout_host.empty());
}

TEST(FlowNavigation, APageFlowShowsTheSiteButNeitherItsSignInPagesNorOtherHosts) {
    expect_verdicts(rules_for(FlowKind::page),
                    {
                        {on_site("/"), allowed()},
                        {on_site("/yasal/gizlilik#cerezler"), allowed()},
                        {on_site("/auth"), allowed()},
                        {on_site("/panel.html?desktop=giris"), allowed()},
                        {on_site("/auth/github"), blocked("zuvskills.example")},
                        {"https://github.com/login", blocked("github.com")},
                        {"https://whop.com/", blocked("whop.com")},
                    });
}

#ifdef ZUV_TEST_HOOKS
// Test builds reach the fake site and the stand-in GitHub over plain http on loopback.
TEST(FlowNavigation, ATestBuildTakesPlainHttpToLoopbackHostsOnly) {
    FlowRules rules = rules_for(FlowKind::signIn, "github");
    rules.site_host = "127.0.0.1";
    rules.hosts.github_web_host = "localhost";
    expect_verdicts(
        rules, {
                   {"http://127.0.0.1:8080/auth/github/callback", allowed()},
                   {"http://localhost:8080/login/oauth/authorize", allowed()},
                   {"http://127.0.0.1:8080/panel.html?desktop=giris", ends(FlowStatus::completed)},
                   {"http://github.example/login", blocked("github.example")},
               });
}
#endif

TEST(FlowNavigation, ADomainRuleTakesTheDomainAndItsSubdomainsOnly) {
    const std::vector<std::string> domains = {"stripe.com", "", "paypal.com"};
    EXPECT_TRUE(host_matches_domain("stripe.com", domains));
    EXPECT_TRUE(host_matches_domain("a.b.stripe.com", domains));
    EXPECT_TRUE(host_matches_domain("www.paypal.com", domains));
    EXPECT_FALSE(host_matches_domain("notstripe.com", domains));
    EXPECT_FALSE(host_matches_domain(".com", domains));
    EXPECT_FALSE(host_matches_domain("", domains));
    EXPECT_FALSE(host_matches_domain("tripe.com", domains));
}

TEST(FlowQuery, ReadsTheFirstPairOfTheKeyAsAFormWould) {
    struct QueryCase {
        std::string url;
        std::string key;
        std::optional<std::string> value;
    };
    const std::vector<QueryCase> cases = {
        {"https://s.example/p?a=1&b=2&b=3", "b", "2"},
        {"https://s.example/p?a", "a", ""},
        {"https://s.example/p?&&a=1=2", "a", "1=2"},
        {"https://s.example/p?a=%ZZ%4", "a", "%ZZ%4"},
        {"https://s.example/p?a=%FF", "a", "\xEF\xBF\xBD"},
        {"https://s.example/p?a+b=c", "a b", "c"},
        {"https://s.example/p?a=%2B+%2b", "a", "+ +"},
        {"https://s.example/p?%61=1", "a", "1"},
        {"https://s.example/p?A=1", "a", std::nullopt},
        {"https://s.example/p", "a", std::nullopt},
        {"https://s.example/p?b=1#a=2", "a", std::nullopt},
    };
    for (const QueryCase& c : cases) {
        const auto url = url::parse_url(c.url);
        ASSERT_TRUE(url.has_value()) << c.url;
        EXPECT_EQ(flow_query_value(*url, c.key), c.value) << c.url;
    }
}

} // namespace
} // namespace zuv::site::flow
