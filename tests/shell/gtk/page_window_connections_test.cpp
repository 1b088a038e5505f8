// A page window opens no connection to a host its navigation rule refuses: a followed link
// there (plain or with a target) is refused and reported without the engine first opening a
// connection to the host ahead of the load, and the page's own hints to connect, resolve or
// fetch ahead (preconnect, dns-prefetch, prefetch) go nowhere. A listener on 127.0.0.1 stands
// in for the other host, reached as "localhost" so that its host differs from the site's.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gtk_steps.hpp"
#include "shell/gtk/page_window.hpp"
#include "support/connection_counter.hpp"
#include "support/fake_server.hpp"

namespace zuv::shell::gtk {
namespace {

using namespace std::chrono_literals;

std::string page_linking_to(const std::string& other) {
    return "<!doctype html><html><head>"
           "<link rel=\"preconnect\" href=\"" +
           other +
           "/\">"
           "<link rel=\"dns-prefetch\" href=\"" +
           other +
           "/\">"
           "<link rel=\"prefetch\" href=\"" +
           other +
           "/next.html\">"
           "</head><body>"
           "<a id=\"plain\" href=\"" +
           other +
           "/plain\">plain</a>"
           "<a id=\"targeted\" target=\"_blank\" href=\"" +
           other +
           "/targeted\">targeted</a>"
           "</body></html>";
}

using PageWindowConnections = GtkOnItsOwnDisplay;

TEST_F(PageWindowConnections, RefusedLinksOpenNoConnectionToTheirHost) {
    const testing::ConnectionCounter other_host;
    const std::string other = "http://localhost:" + std::to_string(other_host.port());
    testing::FakeServer site([&](httplib::Server& server) {
        server.Get("/page.html", [&](const httplib::Request&, httplib::Response& response) {
            response.set_content(page_linking_to(other), "text/html");
        });
    });
    std::vector<std::string> refused;
    std::vector<std::string> new_windows;
    PageWindowHandlers handlers{
        .navigation =
            [&](const std::string& url) {
                if (url.starts_with(site.origin() + "/")) {
                    return true;
                }
                refused.push_back(url);
                return false;
            },
        .new_window = [&](const std::string& url) { new_windows.push_back(url); },
        .page_title = {},
        .window_event = {},
    };
    PageWindow window(1, page_window_spec(site.url("/page.html"), std::move(handlers)), nullptr);
    ASSERT_TRUE(
        pumped_until([&] { return shows_page(window.view(), site.url("/page.html")); }, 20s));

    evaluated(window.view(), "document.getElementById('plain').click()");
    ASSERT_TRUE(pumped_until([&] { return !refused.empty(); }, 10s));
    EXPECT_EQ(refused, std::vector<std::string>{other + "/plain"});
    evaluated(window.view(), "document.getElementById('targeted').click()");
    ASSERT_TRUE(pumped_until([&] { return !new_windows.empty(); }, 10s));
    EXPECT_EQ(new_windows, std::vector<std::string>{other + "/targeted"});

    // A connection ahead of the load is opened beside the rule's decision; watched for a while.
    EXPECT_FALSE(pumped_until([&] { return other_host.connections() > 0; }, 2s))
        << other_host.connections() << " connections";
    EXPECT_TRUE(shows_page(window.view(), site.url("/page.html")));
}

} // namespace
} // namespace zuv::shell::gtk
