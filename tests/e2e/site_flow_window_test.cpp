// The site-flow window of the real program under a window manager (openbox, on a display of the
// test's own), opened from window "main"'s page against the fake site and its stand-in GitHub:
// what "main" hears, what the site was asked for, which windows the X server shows, and what is
// left on disk.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/key_file_store.hpp"
#include "program_fixture.hpp"
#include "screen_picture.hpp"
#include "site/client/session_file.hpp"
#include "site/client/site_client.hpp"
#include "site_accounts.hpp"
#include "support/connection_counter.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/managed_display.hpp"
#include "support/webdriver.hpp"
#include "support/x_window.hpp"

namespace zuv::testing {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Each pattern has to cover a whole title, because shows_window uses std::regex_match; the closing
// ".*" takes up whatever follows. The main window's plain "ZUV skills" matches none of the three.
constexpr char sign_in_title[] = "ZUV skills · Sign in.*";
constexpr char page_title[] = "ZUV skills · 127.0.0.1.*";
constexpr char checkout_title[] = "ZUV skills · Secure checkout.*";

// Gives each test its own fake site, folders, display and running program. Scripts run in main's
// page, so the flow window is watched from outside: by the events main hears, the requests the
// site logs, the titles on the X display and the files under the program's root.
class SiteFlowWindow : public ::testing::Test {
protected:
    // Reads site, folders and display while page is being constructed, so those three must already
    // exist by then.
    std::map<std::string, std::string> program_environment() const {
        std::map<std::string, std::string> environment = folders.environment();
        // Names the fake site's three origins in one variable, so sign-in, GitHub and checkout
        // traffic all arrive at the same request log.
        environment["ZUV_PEERS_JSON"] = json{
            {"site", site.origin()},
            {"githubWeb", site.github_web_origin()},
            {"checkout",
             site.checkout_origin()}}.dump();
        // std::map::merge doesn't overwrite: a variable already set above or by the folders keeps
        // its value, and the display only adds the ones that are still absent.
        environment.merge(display.environment());
        return environment;
    }

    // Opens a flow from the page, after it listens to "site-flow" and "site-session" (their
    // payloads kept in window.__heard in arrival order): the flow's id.
    std::string open_flow(const json& request) {
        return start_flow_by("site_flow_open", {{"request", request}});
    }

    // The same through any command that answers a flow id.
    std::string start_flow_by(const std::string& command, const json& args) {
        // The promise in window.__listening makes the listeners register once per page, so a
        // second flow isn't heard twice. The command is invoked only after both listeners are in
        // place, or an early event could be lost. A rejected command also answers through done, so
        // its error can be printed instead of the script running into a timeout.
        const json answer = page.execute_async(
            "const done = arguments[arguments.length - 1];"
            "const shell = window.__ZUV_SHELL__;"
            "window.__heard = window.__heard || [];"
            "const keep = (name) => (event) => window.__heard.push({name, payload: event.payload});"
            "(window.__listening || (window.__listening = Promise.all(["
            "  shell.listen('site-flow', keep('site-flow')),"
            "  shell.listen('site-session', keep('site-session'))])))"
            "  .then(() => shell.invoke(" +
            json(command).dump() + ", " + args.dump() +
            "))"
            "  .then((id) => done({ok: true, id}), (error) => done({ok: false, error}));");
        // An EXPECT, since gtest's ASSERT macros need a function returning void. After a failure
        // the test goes on with an empty id.
        EXPECT_EQ(answer.at("ok"), true) << answer.dump();
        return answer.value("id", "");
    }

    // Before the first flow is started window.__heard doesn't exist, and the answer is an empty
    // array.
    json heard() { return page.execute("return window.__heard || [];"); }

    // What "main" heard of one flow, and the "site-session" events.
    std::vector<json> heard_of(const std::string& id) {
        std::vector<json> found;
        for (const json& event : heard()) {
            // Session events are kept whatever id is asked for, as they aren't tied to one flow
            // here. The id keeps apart the "site-flow" events of several flows in one test, but
            // session events of an earlier flow still turn up in a later flow's list.
            if (event.at("name") == "site-session" || event.at("payload").value("id", "") == id) {
                found.push_back(event);
            }
        }
        return found;
    }

    // Waits until the flow has ended, then gives everything heard of it.
    std::vector<json> outcome_of(const std::string& id) {
        const auto ended = [&] {
            for (const json& event : heard_of(id)) {
                const json& payload = event.at("payload");
                // "blocked" is the one status that leaves a flow running: the window stays open
                // after a refused link or pop-up. Every other status counts as the end.
                if (event.at("name") == "site-flow" && payload.at("status") != "blocked") {
                    return true;
                }
            }
            return false;
        };
        // A timeout is recorded as a failure but the list is still returned, possibly empty, so
        // callers check its size before they index it.
        EXPECT_TRUE(eventually(ended, 30s)) << heard().dump();
        return heard_of(id);
    }

    // Whether a visible window's title matches the pattern.
    bool shows_window(const std::string& title_pattern) {
        const std::regex pattern(title_pattern);
        return std::ranges::any_of(XWindow::visible_titles(display), [&](const std::string& title) {
            return std::regex_match(title, pattern);
        });
    }
    bool window_shown(const std::string& title_pattern) {
        return eventually([&] { return shows_window(title_pattern); }, 20s);
    }
    // Polls because the window can outlast the event that ends its flow. It is also true at once
    // for a window that never appeared, so tests that need the window to have been there call
    // window_shown first.
    bool window_gone(const std::string& title_pattern) {
        return eventually([&] { return !shows_window(title_pattern); }, 20s);
    }

    // The order of these members matters. They are built from top to bottom, and page comes last
    // because its environment is made from the other three; they are destroyed in reverse, so the
    // session with the program goes before the display, folders and site it uses.
    FakeSite site;
    ProgramFolders folders;
    ManagedDisplay display{{1920, 1080, 0}, folders.root()};
    WebDriverSession page{built_program("zuv-skills"), program_environment(), folders.root()};
};

TEST_F(SiteFlowWindow, ASignInThroughTheStandInGitHubEndsWithTheSessionStored) {
    const std::string id = open_flow({{"kind", "signIn"}, {"provider", "github"}});
    const std::vector<json> heard = outcome_of(id);
    // Exactly two events, in this order: the session is announced before the flow completes, so
    // main already knows the account when it hears of the end.
    ASSERT_EQ(heard.size(), 2U) << json(heard).dump();
    EXPECT_EQ(heard[0].at("name"), "site-session");
    EXPECT_EQ(heard[0].at("payload").at("signedIn"), true);
    EXPECT_EQ(heard[0].at("payload").at("user").at("email"), "octocat@github.example");
    EXPECT_EQ(heard[1],
              (json{{"name", "site-flow"},
                    {"payload", {{"id", id}, {"flow", "signIn"}, {"status", "completed"}}}}));
    EXPECT_TRUE(window_gone(sign_in_title));

    // The stand-in GitHub was asked on its own host, and the site's callback set the cookie.
    EXPECT_EQ(site.count_of("/login/oauth/authorize"), 1U);
    EXPECT_EQ(site.count_of("/auth/github/callback"), 1U);
    EXPECT_EQ(site.count_of("/panel.html"), 0U) << "the end page is never loaded";
    // The test opens the key store and session file itself, which shows that the session reached
    // the disk and isn't just held in the program's memory.
    platform::KeyFileStore keys(folders.root() / "config");
    const auto stored = site::load_session(site::session_file_path(folders.data_dir()), keys,
                                           site::system_now_ms());
    ASSERT_TRUE(stored.has_value());
    ASSERT_TRUE(stored->user.has_value());
    EXPECT_EQ(stored->user->email, "octocat@github.example");

    // A page flow now asks for its first page with that session, and only for it.
    open_flow({{"kind", "page"}, {"path", "yasal/kosullar"}});
    ASSERT_TRUE(eventually([&] { return site.count_of("/yasal/kosullar") > 0; }, 30s));
    for (const LoggedRequest& request : site.requests()) {
        if (request.path() == "/yasal/kosullar") {
            EXPECT_EQ(request.header("Cookie"), "zuv_session=" + stored->token);
        }
    }
}

TEST_F(SiteFlowWindow, ASignInWithoutAGoodSessionCookieFailsAfterTellingTheSession) {
    // Two bad answers from the callback: the first redirects without setting a cookie, the second
    // sets a session value of 63 characters. Both must end with the code "session".
    const std::vector<HeaderList> answers = {
        {{"Location", "/panel.html?desktop=giris"}},
        {{"Location", "/panel.html?desktop=giris"},
         {"Set-Cookie", "zuv_session=" + std::string(63, 'a') + "; Path=/; HttpOnly"}},
    };
    for (const HeaderList& headers : answers) {
        // Set again in each pass, so the second sign-in meets the short cookie rather than the
        // missing one.
        site.force("/auth/github/callback", {.status = 302, .body = {}, .headers = headers});
        const std::string id = open_flow({{"kind", "signIn"}, {"provider", "github"}});
        const std::vector<json> heard = outcome_of(id);
        ASSERT_EQ(heard.size(), 2U) << json(heard).dump();
        EXPECT_EQ(
            heard[0],
            (json{{"name", "site-session"},
                  {"payload", {{"signedIn", false}, {"user", nullptr}, {"protected", true}}}}));
        EXPECT_EQ(
            heard[1],
            (json{{"name", "site-flow"},
                  {"payload",
                   {{"id", id}, {"flow", "signIn"}, {"status", "failed"}, {"code", "session"}}}}));
        EXPECT_TRUE(window_gone(sign_in_title));
        // Session events pass heard_of under any id, so without this the second pass would count
        // three events: the old session event, the new one and the flow's end. The listeners stay
        // registered and push to the new array, as they look up window.__heard at each event.
        page.execute("window.__heard = [];");
    }
}

TEST_F(SiteFlowWindow, APopUpIsReportedWithItsHostAndNothingOpens) {
    const std::string id = open_flow({{"kind", "page"}, {"path", "deneme/acilir-pencere.html"}});
    // Waits for the first event instead of using outcome_of, which would run into its 30 seconds:
    // "blocked" doesn't end the flow.
    ASSERT_TRUE(eventually([&] { return !heard_of(id).empty(); }, 30s));
    EXPECT_EQ(heard_of(id), (std::vector<json>{{{"name", "site-flow"},
                                                {"payload",
                                                 {{"id", id},
                                                  {"flow", "page"},
                                                  {"status", "blocked"},
                                                  {"code", "popup"},
                                                  {"host", "popup.example"}}}}}));
    ASSERT_TRUE(window_shown(page_title));
    std::vector<std::string> titles = XWindow::visible_titles(display);
    // Sorted so that the comparison doesn't depend on the order the display lists its windows in.
    // Exactly two titles means that no third window came up.
    std::ranges::sort(titles);
    EXPECT_EQ(titles,
              (std::vector<std::string>{"ZUV skills", "ZUV skills · 127.0.0.1 · 127.0.0.1"}));
}

TEST_F(SiteFlowWindow, ADownloadSavesNothingAndReportsNothing) {
    const std::string id = open_flow({{"kind", "page"}, {"path", "deneme/indirme.html"}});
    // The archive must have been requested first; otherwise finding no file would only mean that
    // the download hadn't begun.
    ASSERT_TRUE(eventually([&] { return site.count_of("/deneme/dosya.zip") > 0; }, 30s));
    const auto saved_anything = [&] {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folders.root())) {
            const std::string name = entry.path().filename().string();
            // Looks for a part of the name, so a file with a prefix or suffix added to it is found
            // too, in any folder under the program's root.
            if (name.find("zuv-deneme") != std::string::npos ||
                name.find("wkdownload") != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    // Succeeds only by polling for the full two seconds without a hit, which gives a late write
    // time to show up.
    EXPECT_FALSE(eventually(saved_anything, 2s));
    EXPECT_EQ(heard_of(id), std::vector<json>{});
}

TEST_F(SiteFlowWindow, ClosingTheWindowCancelsASignInAndClosesAPage) {
    // The site's sign-in start shows a page of its own, so the window waits for the user.
    site.force("/auth/github",
               {.status = 200, .body = "<h1>GitHub ile giris</h1>", .content_type = "text/html"});
    struct Case {
        json request;
        std::string title;
        std::string status;
    };
    for (const Case& c :
         {Case{{{"kind", "signIn"}, {"provider", "github"}}, sign_in_title, "cancelled"},
          Case{{{"kind", "page"}, {"path", "yasal/kosullar"}}, page_title, "closed"}}) {
        const std::string id = open_flow(c.request);
        ASSERT_TRUE(window_shown(c.title)) << c.status;
        // Closes through the window manager, as a user would, and not through a command of the
        // page.
        XWindow::find(display, c.title).ask_manager_to_close();
        const std::vector<json> heard = outcome_of(id);
        // A single event: a sign-in given up by closing the window doesn't announce a session,
        // unlike one that completes or fails.
        ASSERT_EQ(heard.size(), 1U) << json(heard).dump();
        EXPECT_EQ(heard[0].at("payload"),
                  (json{{"id", id}, {"flow", c.request.at("kind")}, {"status", c.status}}));
        EXPECT_TRUE(window_gone(c.title));
    }
}

TEST_F(SiteFlowWindow, APageInTheFlowWindowHasNoRoadToTheCommands) {
    open_flow({{"kind", "page"}, {"path", "deneme/kopru.html"}});
    ASSERT_TRUE(eventually([&] { return site.count_of("/deneme/kopru-sonucu") > 0; }, 30s));
    const std::vector<std::string> targets = site.targets();
    // The page reports what it found in the query of its own request. count_of goes by the path
    // alone, so the full target is compared here, and both answers must be false.
    EXPECT_NE(std::ranges::find(targets, "/deneme/kopru-sonucu?shell=false&handlers=false"),
              targets.end())
        << json(targets).dump();
    // Main's own page still has its bridge.
    EXPECT_EQ(page.execute("return '__ZUV_SHELL__' in window;"), true);
}

// A page of the site that links to another host: a real click on the link (plain, or with a
// target) is refused and reported, and neither it nor the engine's menu of the link opens a
// connection to that host. A listener on 127.0.0.1, reached as "localhost", stands in for it.
TEST_F(SiteFlowWindow, LinksToAnotherHostOpenNoConnectionToIt) {
    const ConnectionCounter other_host;
    const std::string other = "http://localhost:" + std::to_string(other_host.port());
    // These sizes fix where the clicks below land. With a body margin of 20, the first link spans
    // y 20 to 120 and the second, after a gap of 20, y 140 to 240; their middles are 70 and 190.
    const std::string block = "display:block;height:100px;margin:0 0 20px;font:28px sans-serif;";
    site.force("/deneme/baglantilar.html",
               {.status = 200,
                .body = "<!doctype html><html><body style=\"margin:20px\">"
                        "<a style=\"" +
                        block + "\" href=\"" + other +
                        "/duz\">Duz baglanti</a>"
                        "<a style=\"" +
                        block + "\" target=\"_blank\" href=\"" + other +
                        "/yeni\">Yeni pencere</a>"
                        "<script>addEventListener('load', () => requestAnimationFrame(() =>"
                        " requestAnimationFrame(() => { new Image().src = '/deneme/hazir'; })));"
                        "</script></body></html>",
                .content_type = "text/html"});
    // The page asks for this after its load event and two animation frames, so its arrival means
    // the links are laid out and can be clicked.
    site.force("/deneme/hazir", {.status = 204, .body = {}, .content_type = "text/plain"});
    const std::string id = open_flow({{"kind", "page"}, {"path", "deneme/baglantilar.html"}});
    ASSERT_TRUE(eventually([&] { return site.count_of("/deneme/hazir") > 0; }, 30s));
    ASSERT_TRUE(window_shown(page_title));
    const XWindow flow = XWindow::find(display, page_title);
    // Counts events equal to the whole payload, so an extra or absent field, such as "code" on a
    // plain link, is no match.
    const auto blocked = [&](const json& payload) {
        return std::ranges::count(heard_of(id), json{{"name", "site-flow"}, {"payload", payload}});
    };
    const json refused_page = {
        {"id", id}, {"flow", "page"}, {"status", "blocked"}, {"host", "localhost"}};
    const json refused_popup = {{"id", id},
                                {"flow", "page"},
                                {"status", "blocked"},
                                {"code", "popup"},
                                {"host", "localhost"}};

    flow.click(150, 70);
    ASSERT_TRUE(eventually([&] { return blocked(refused_page) == 1; }, 20s)) << heard().dump();
    flow.click(150, 190);
    ASSERT_TRUE(eventually([&] { return blocked(refused_popup) == 1; }, 20s)) << heard().dump();

    // The engine's menu of the link, and its download key.
    const std::size_t windows = XWindow::visible_count(display);
    // Button 3 opens the context menu, which is an X window of its own: the count rises above the
    // earlier one while it is open and returns to it once it has closed.
    flow.click(150, 70, 3);
    ASSERT_TRUE(eventually([&] { return XWindow::visible_count(display) > windows; }, 20s));
    const XGeometry main_area = XWindow::find(display, "ZUV skills").geometry();
    screen_picture(display, main_area, "program-flow-link-menu");
    display.run("xdotool", {"key", "d"});
    display.run("xdotool", {"key", "Escape"});
    EXPECT_TRUE(eventually([&] { return XWindow::visible_count(display) == windows; }, 20s));

    EXPECT_FALSE(eventually([&] { return other_host.connections() > 0; }, 2s))
        << other_host.connections() << " connections";
    // The exact list, in click order, also shows that the menu's download key added no event of
    // its own.
    EXPECT_EQ(heard_of(id),
              (std::vector<json>{{{"name", "site-flow"}, {"payload", refused_page}},
                                 {{"name", "site-flow"}, {"payload", refused_popup}}}));
}

// The paths the payment host was asked for, each with the request's Cookie header.
std::vector<std::pair<std::string, std::string>> checkout_host_requests(const FakeSite& site) {
    // The fake site logs its hosts together, so the "/pay/" prefix picks out the payment host's
    // requests. A request without a Cookie header gives an empty string.
    std::vector<std::pair<std::string, std::string>> found;
    for (const LoggedRequest& request : site.requests()) {
        if (request.path().starts_with("/pay/")) {
            found.emplace_back(request.method + " " + request.path(),
                               request.header("Cookie").value_or(""));
        }
    }
    return found;
}

// Signed in, a checkout opens on the fake payment host without the site's cookie; a click on
// its "Pay" completes it and the credits rise; closing the window, or site_flow_close, cancels.
TEST_F(SiteFlowWindow, ACheckoutIsPaidOnThePaymentHostOrCancelled) {
    ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Ada Lovelace", "ada@example.com"));
    EXPECT_EQ(invoke_in_page(page, "site_credits").at("value").at("total"), 0);

    const std::string paid = start_flow_by("site_checkout_start", {{"item", {{"pack", "k100"}}}});
    ASSERT_TRUE(window_shown(checkout_title)) << json(XWindow::visible_titles(display)).dump();
    // The window can be visible before its page is drawn. The request ending in "/shown" is the
    // sign to wait for, or the click on "Pay" could hit nothing.
    const auto page_shown = [&] {
        return std::ranges::any_of(checkout_host_requests(site), [](const auto& request) {
            return request.first.ends_with("/shown");
        });
    };
    ASSERT_TRUE(eventually(page_shown, 30s)) << json(checkout_host_requests(site)).dump();
    for (const auto& [request, cookie] : checkout_host_requests(site)) {
        EXPECT_EQ(cookie, "") << request;
    }
    // The button fills the page's top below its heading.
    XWindow::find(display, checkout_title).click(200, 200);
    const std::vector<json> heard = outcome_of(paid);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().at("payload"),
              (json{{"id", paid}, {"flow", "checkout"}, {"status", "completed"}}));
    EXPECT_TRUE(window_gone(checkout_title));
    EXPECT_EQ(invoke_in_page(page, "site_credits").at("value").at("total"), 100);

    // Earlier events stay in window.__heard; the new flow's id keeps the paid flow's "completed"
    // out of this list, so back() is this checkout's own end.
    const std::string closed = start_flow_by("site_checkout_start", {{"item", {{"plan", "max"}}}});
    ASSERT_TRUE(window_shown(checkout_title));
    XWindow::find(display, checkout_title).ask_manager_to_close();
    EXPECT_EQ(outcome_of(closed).back().at("payload").at("status"), "cancelled");
    EXPECT_TRUE(window_gone(checkout_title));

    const std::string dropped = start_flow_by("site_checkout_start", {{"item", {{"plan", "pro"}}}});
    ASSERT_TRUE(window_shown(checkout_title));
    EXPECT_EQ(invoke_in_page(page, "site_flow_close").at("ok"), true);
    EXPECT_EQ(outcome_of(dropped).back().at("payload").at("status"), "cancelled");
    EXPECT_TRUE(window_gone(checkout_title));
    // Still the 100 from the paid pack: neither cancelled plan changed the credits.
    EXPECT_EQ(invoke_in_page(page, "site_credits").at("value").at("total"), 100);
}

} // namespace
} // namespace zuv::testing
