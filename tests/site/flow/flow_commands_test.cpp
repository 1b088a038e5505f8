// site_flow_open and site_flow_close through the dispatcher of the headless harness, against the
// fake site, with scripted page windows in place of the web views: what each command does to the
// window, what the window's handlers report as "site-flow" and "site-session", and how a sign-in
// ends with the session taken from the window.

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "flow_app_test.hpp"
#include "platform/key_file_store.hpp"
#include "site/client/session_file.hpp"
#include "site/client/site_client.hpp"
#include "support/child_process.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/scoped_env.hpp"
#include "support/scripted_page_windows.hpp"
#include "support/temp_dir.hpp"

namespace zuv::site::flow {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The label the flow window is looked up under. The event has the same spelling, but the helpers
// below name it by its own literal.
constexpr char label[] = "site-flow";

// The outer "request" key is the command's argument name, the one the refusal messages further
// down quote as `request`.
json sign_in_request() {
    return {{"request", {{"kind", "signIn"}, {"provider", "github"}}}};
}
// The path goes out exactly as given, so a test can send it with no leading slash or with several
// and see what the command makes of it.
json page_request(const std::string& path) {
    return {{"request", {{"kind", "page"}, {"path", path}}}};
}

// A session token of a new account at the fake site, as its sign-up reply sets it.
std::string new_site_session(const testing::FakeSite& site, const std::string& email) {
    // This client talks to the site directly, not through the program, so the account it makes
    // leaves the program's own session untouched.
    httplib::Client client("127.0.0.1", site.port());
    const json body = {
        {"name", "Grace Hopper"}, {"email", email}, {"password", "correct horse battery"}};
    const auto reply = client.Post("/api/auth/signup", body.dump(), "application/json");
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that gives a string.
    EXPECT_TRUE(reply && reply->status == 200);
    const std::string cookie = reply ? reply->get_header_value("Set-Cookie") : std::string();
    std::smatch token;
    // A search rather than a full match, since attributes may follow the value in the header. The
    // match points into `cookie`, which is why that is a named local that outlives it.
    EXPECT_TRUE(std::regex_search(cookie, token, std::regex("zuv_session=([0-9a-f]{64})")))
        << cookie;
    // A failed search leaves `token` with size 0, so the result is then an empty string on top of
    // the failure already recorded.
    return token.size() > 1 ? token[1].str() : std::string();
}

// Tests send commands through `app`, play the browser's or the user's part on `windows`, and read
// the outcome back from the shell's list of emitted events. Some outcomes are there when a call
// returns; those of a completion come from another thread and have to be waited for with
// outcome_of.
class FlowCommands : public FlowAppTest {
protected:
    // Runs anew for each test, so the event list and window log start without traces of another
    // test. The base's members already exist here, which lets the fake site give its address for
    // the sign-in provider.
    FlowCommands() {
        set_up_app([&](app::SetupOptions& options) {
            options.peers.githubWeb = site.github_web_origin();
        });
    }

    shell::Answer call(const std::string& command, const json& args = json::object()) {
        return app.call(command, args);
    }

    // The id a successful open answered.
    std::string open(const json& args) {
        const shell::Answer answer = call("site_flow_open", args);
        EXPECT_TRUE(answer.ok) << answer.text;
        // A refusal's value can be a JSON object, on which get<std::string>() would throw, so it
        // is not read and the id is empty.
        return answer.ok ? answer.value().get<std::string>() : std::string();
    }

    // The payloads of one event, in the order emitted, all to window "main".
    std::vector<json> payloads(const std::string& name) {
        std::vector<json> found;
        for (const shell::EmittedEvent& event : app.shell().events()) {
            // Checked before the name filter, so an event of another name sent to a different
            // window fails the test too.
            EXPECT_EQ(event.window, "main");
            if (event.event == name) {
                found.push_back(json::parse(event.payload.text));
            }
        }
        return found;
    }

    // The "site-flow" payloads of one flow that end it (every status but "blocked").
    std::vector<json> outcomes(const std::string& id) {
        // A list and not a single value, so that tests can count: more than one entry means the
        // flow was ended twice.
        std::vector<json> found;
        for (const json& event : payloads("site-flow")) {
            if (event.at("id") == id && event.at("status") != "blocked") {
                found.push_back(event);
            }
        }
        return found;
    }

    // Waits for the flow's outcome, reported from the completion's own thread.
    std::optional<json> outcome_of(const std::string& id) {
        // Polls until the event list holds an outcome. Running out of time gives nullopt rather
        // than a failure here, so the calling test decides how to report it.
        if (!testing::eventually([&] { return !outcomes(id).empty(); }, 10s)) {
            return std::nullopt;
        }
        // The earliest outcome, as payloads keeps the order of emission; a later duplicate has to
        // be looked for with outcomes.
        return outcomes(id).front();
    }

    // Walks the window through the sign-in as a browser would: each reply of the fake site is
    // fetched, its cookie put in the window's store, and its redirect followed while the window
    // lets it load. Gives the URL the window refused: the end page.
    std::string walk_sign_in(const std::string& start) {
        std::string url = start;
        // The limit of six steps turns a redirect loop into a test failure instead of a hang.
        for (int step = 0; step < 6; ++step) {
            std::smatch parts;
            EXPECT_TRUE(std::regex_match(url, parts, std::regex("(http://[^/]+)(/.*)"))) << url;
            // A new client per step, because a redirect may lead to another origin. httplib does
            // not follow redirects by default, so the 302 itself is seen here and its target can
            // first be offered to the window.
            httplib::Client client(parts[1].str());
            const auto reply = client.Get(parts[2].str());
            EXPECT_TRUE(reply && reply->status == 302) << url;
            if (!reply) {
                return url;
            }
            std::smatch token;
            const std::string cookie = reply->get_header_value("Set-Cookie");
            // The anchor requires the session cookie's name to open the header. The value is taken
            // up to the first semicolon whatever it looks like; judging it is left to the program.
            if (std::regex_search(cookie, token, std::regex("^zuv_session=([^;]*)"))) {
                windows->add_site_cookie(label, "zuv_session", token[1].str());
            }
            std::string next = reply->get_header_value("Location");
            // A Location may be a bare path. It is completed with the current origin, since the
            // next round's pattern needs a full address.
            if (next.starts_with("/")) {
                next = parts[1].str() + next;
            }
            // The cookie has to be in the store before this call: following the end page starts
            // the completion, which reads the window's cookies on its own thread.
            if (!windows->follow(label, next)) {
                return next;
            }
            url = next;
        }
        ADD_FAILURE() << "the sign-in did not end";
        return url;
    }

    // The session as the program answers it now, in the same shape as a "site-session" payload, so
    // the two can be compared directly.
    json session() { return call("site_session").value(); }

    // Signs the program up at the fake site: it holds a session from then on.
    void register_program() {
        const shell::Answer answer = call("site_register", {{"name", "Ada Lovelace"},
                                                            {"email", "ada@example.com"},
                                                            {"password", "correct horse battery"},
                                                            {"locale", "en"}});
        ASSERT_TRUE(answer.ok) << answer.text;
    }

    // The token of the session file, as the next start would read it.
    std::string stored_token() const {
        // The keys are read from the folder XDG_CONFIG_HOME points to and the session from the
        // data folder given at set-up, so this reads what the program wrote without asking the
        // program.
        platform::KeyFileStore keys(config.path());
        const auto stored =
            load_session(session_file_path(data.path()), keys, site::system_now_ms());
        // "(none)" cannot be mistaken for a token of hex digits, so a missing session shows
        // plainly in a failed comparison.
        return stored ? stored->token : std::string("(none)");
    }
};

TEST_F(FlowCommands, ASignInOpensOnTheProvidersStartOverMain) {
    const std::string id = open(sign_in_request());
    // The form of a random (version 4) UUID: the third group starts with 4 and the fourth with 8,
    // 9, a or b.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    // The value of `next` is percent-encoded, %3F for "?" and %3D for "=", so that
    // "panel.html?desktop=giris" stays one parameter. It is the end page that walk_sign_in arrives
    // at.
    const std::string start = site.origin() + "/auth/github?next=panel.html%3Fdesktop%3Dgiris";
    // One log entry is the whole expectation: a sign-in opens straight on its address, without the
    // blank page that a page flow begins with.
    EXPECT_EQ(windows->log(), std::vector<std::string>{"open site-flow " + start});
    const auto window = windows->window(label);
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->page, start);
    EXPECT_EQ(window->title, "ZUV skills · Sign in · 127.0.0.1");
    EXPECT_EQ(window->owner_label, "main");
    EXPECT_EQ(window->inner_size, (shell::Size{560, 780}));
    EXPECT_EQ(window->minimum_inner_size, (shell::Size{420, 560}));
}

TEST_F(FlowCommands, ASignedInPageFlowHasTheCookieBeforeItsFirstNavigation) {
    register_program();
    // The leading slashes come down to one, so the path stays below the site's origin; an address
    // starting with two slashes would name a host instead.
    open(page_request("///yasal/kosullar"));
    const std::vector<std::string> log = windows->log();
    // An ASSERT, because the entries are indexed next and a shorter log would be read past its
    // end.
    ASSERT_EQ(log.size(), 3U) << json(log).dump();
    // The blank page gives the program a window whose cookie store it can fill before any request
    // goes to the site. Navigating first would load the page signed out.
    EXPECT_EQ(log[0], "open site-flow about:blank");
    // A test build leaves Secure off toward the fake site on plain loopback http.
    EXPECT_EQ(log[1],
              "cookie zuv_session=" + stored_token() + " domain=127.0.0.1 path=/ httponly lax");
    EXPECT_EQ(log[2], "navigate " + site.origin() + "/yasal/kosullar");
    EXPECT_EQ(windows->window(label)->page, site.origin() + "/yasal/kosullar");
    EXPECT_EQ(windows->window(label)->title, "ZUV skills · 127.0.0.1 · 127.0.0.1");
}

TEST_F(FlowCommands, ASignedOutPageFlowGetsNoCookie) {
    // Nobody registered in this test, so there is no session to hand over. The blank step stays
    // all the same, and the path gains the slash it lacked.
    open(page_request("yasal/gizlilik"));
    EXPECT_EQ(windows->log(), (std::vector<std::string>{
                                  "open site-flow about:blank",
                                  "navigate " + site.origin() + "/yasal/gizlilik",
                              }));
}

TEST_F(FlowCommands, ConnectingWhopSignedOutTouchesNoWindow) {
    // A page flow is left open on purpose: an open that succeeds would replace it, so its survival
    // shows that the refusal came before any window was touched.
    const std::string id = open(page_request("yasal/kosullar"));
    const std::vector<std::string> before = windows->log();
    const shell::Answer answer = call("site_flow_open", {{"request", {{"kind", "connectWhop"}}}});
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.value(), (json{{"kind", "unauthenticated"}}));
    EXPECT_EQ(windows->log(), before);
    EXPECT_TRUE(windows->window(label).has_value());
    EXPECT_TRUE(outcomes(id).empty());
}

TEST_F(FlowCommands, ARefusedRequestOpensNothing) {
    struct Refusal {
        json request;
        json answer;
    };
    // The first two requests are well formed but hold a value the command refuses, and are
    // answered with a validation object. The others do not parse as a request and are answered
    // with plain text. The provider's name is case-sensitive: "GitHub" is refused where "github"
    // opens a sign-in.
    const std::vector<Refusal> cases = {
        {{{"kind", "signIn"}, {"provider", "GitHub"}},
         {{"kind", "validation"}, {"code", "gecersiz"}, {"field", "provider"}}},
        {{{"kind", "page"}, {"path", "auth/github"}},
         {{"kind", "validation"}, {"code", "gecersiz"}, {"field", "path"}}},
        {{{"kind", "checkout"}, {"url", "https://evil.example/"}},
         "invalid args `request` for command `site_flow_open`: unknown variant `checkout`, "
         "expected one of `signIn`, `connectWhop`, `page`"},
        {{{"kind", "signIn"}},
         "invalid args `request` for command `site_flow_open`: missing "
         "field `provider`"},
        {{{"path", "yasal"}},
         "invalid args `request` for command `site_flow_open`: missing field "
         "`kind`"},
        {{{"kind", "page"}, {"path", 5}},
         "invalid args `request` for command `site_flow_open`: invalid type: integer `5`, "
         "expected a string"},
        {json::array({"signIn"}),
         "invalid args `request` for command `site_flow_open`: invalid length 0, expected "
         "struct variant FlowRequest::SignIn with 1 element"},
    };
    for (const Refusal& refusal : cases) {
        const shell::Answer answer = call("site_flow_open", {{"request", refusal.request}});
        EXPECT_FALSE(answer.ok) << refusal.request;
        EXPECT_EQ(answer.value(), refusal.answer) << refusal.request;
    }
    // Checked once after the loop, as the log accumulates: a window opened by any of the cases
    // would show here.
    EXPECT_EQ(windows->log(), std::vector<std::string>{});
}

TEST_F(FlowCommands, AStartBlankStepThatFailsLeavesTheWindowOnTheBlankPage) {
    register_program();
    struct Failure {
        // A pointer to the arranging method, so that both failures run through the same steps and
        // differ just in the step that breaks and the code answered.
        void (testing::ScriptedPageWindows::*arrange)(std::string);
        std::string code;
    };
    for (const Failure& failure :
         {Failure{&testing::ScriptedPageWindows::fail_next_cookie, "cookie"},
          Failure{&testing::ScriptedPageWindows::fail_next_navigation, "window"}}) {
        ((*windows).*failure.arrange)("the view said no");
        const shell::Answer answer = call("site_flow_open", page_request("yasal/kosullar"));
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(
            answer.value(),
            (json{{"kind", "internal"}, {"code", failure.code}, {"message", "the view said no"}}));
        // The command answers an error, yet the window remains and still belongs to a flow; the
        // close after the loop relies on that.
        const auto window = windows->window(label);
        ASSERT_TRUE(window.has_value()) << failure.code;
        EXPECT_EQ(window->page, "about:blank");
    }
    // Closing it later reports it like any other page flow.
    const std::size_t before = payloads("site-flow").size();
    windows->close_by_user(label);
    const std::vector<json> events = payloads("site-flow");
    ASSERT_EQ(events.size(), before + 1);
    EXPECT_EQ(events.back().at("status"), "closed");
}

TEST_F(FlowCommands, ASecondOpenReportsTheFirstFlowBeforeAnsweringTheNewId) {
    const std::string first = open(page_request("yasal/kosullar"));
    const std::string second = open(sign_in_request());
    // Already there when the second id is answered.
    EXPECT_EQ(payloads("site-flow"),
              (std::vector<json>{{{"id", first}, {"flow", "page"}, {"status", "closed"}}}));
    EXPECT_NE(first, second);
    // The list keeps destroyed windows, so the replaced one is still there, in front, next to the
    // live one.
    EXPECT_EQ(windows->all_windows().size(), 2U);
    EXPECT_TRUE(windows->all_windows().front().destroyed);
    EXPECT_FALSE(windows->window(label)->destroyed);

    windows->close_by_user(label);
    // The same user action has a different status per flow: closing a sign-in is "cancelled",
    // closing a page flow is "closed".
    EXPECT_EQ(outcomes(second),
              (std::vector<json>{{{"id", second}, {"flow", "signIn"}, {"status", "cancelled"}}}));
}

TEST_F(FlowCommands, ClosingTwiceAnswersNullBothTimesAndReportsOnce) {
    const std::string id = open(sign_in_request());
    EXPECT_EQ(call("site_flow_close"), (shell::Answer{true, "null"}));
    // The first call has already ended the flow and removed the window. Having nothing to close is
    // no error, and it adds no second event.
    EXPECT_EQ(call("site_flow_close"), (shell::Answer{true, "null"}));
    EXPECT_EQ(payloads("site-flow"),
              (std::vector<json>{{{"id", id}, {"flow", "signIn"}, {"status", "cancelled"}}}));
    EXPECT_FALSE(windows->window(label).has_value());
}

TEST_F(FlowCommands, ARefusedPageOrPopUpIsReportedAndTheFlowGoesOn) {
    const std::string id = open(page_request("yasal/kosullar"));
    EXPECT_FALSE(windows->follow(label, "https://evil.example/steal"));
    // The site's own address is refused here as well: its host alone does not admit a page. The
    // event names that host, without the port.
    EXPECT_FALSE(windows->follow(label, site.origin() + "/auth/github"));
    windows->request_popup(label, "https://popup.example/kampanya");
    // A blank address has no host, so the last expected payload leaves the "host" key out instead
    // of carrying an empty one.
    windows->request_popup(label, "about:blank");
    // Neither the refused pages nor the pop-ups moved the window from where it was.
    EXPECT_EQ(windows->window(label)->page, site.origin() + "/yasal/kosullar");
    EXPECT_EQ(payloads("site-flow"),
              (std::vector<json>{
                  {{"id", id}, {"flow", "page"}, {"status", "blocked"}, {"host", "evil.example"}},
                  {{"id", id}, {"flow", "page"}, {"status", "blocked"}, {"host", "127.0.0.1"}},
                  {{"id", id},
                   {"flow", "page"},
                   {"status", "blocked"},
                   {"code", "popup"},
                   {"host", "popup.example"}},
                  {{"id", id}, {"flow", "page"}, {"status", "blocked"}, {"code", "popup"}},
              }));
    // Nothing ended: the user's close is the page flow's one outcome.
    windows->close_by_user(label);
    EXPECT_EQ(outcomes(id),
              (std::vector<json>{{{"id", id}, {"flow", "page"}, {"status", "closed"}}}));
}

TEST_F(FlowCommands, ASignInThroughTheStandInGitHubStoresTheSessionFromTheWindow) {
    const std::string id = open(sign_in_request());
    const std::string end = walk_sign_in(windows->window(label)->page.value());
    // The end page is recognised by its address and refused, so it is not loaded in the window;
    // the refusal is what ends the walk.
    EXPECT_EQ(end, site.origin() + "/panel.html?desktop=giris");

    const auto outcome = outcome_of(id);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(*outcome, (json{{"id", id}, {"flow", "signIn"}, {"status", "completed"}}));
    // A separate wait, because the outcome can be visible before the completion has removed the
    // window.
    ASSERT_TRUE(testing::eventually([&] { return !windows->window(label).has_value(); }, 10s));
    // "site-session" went out first, with the account the site knows for the window's cookie.
    const std::vector<shell::EmittedEvent> events = app.shell().events();
    // The two newest events are the session and then the flow's outcome, so the session sits at
    // size minus two. The size check keeps that index from wrapping below zero.
    ASSERT_GE(events.size(), 2U);
    EXPECT_EQ(events[events.size() - 2].event, "site-session");
    const json view = json::parse(events[events.size() - 2].payload.text);
    EXPECT_EQ(view.at("signedIn"), true);
    EXPECT_EQ(view.at("user").at("email"), "octocat@github.example");
    // What was announced must equal what a later query answers, which shows that the program kept
    // the session it took from the window.
    EXPECT_EQ(session(), view);
    EXPECT_TRUE(std::ranges::any_of(windows->log(), [&](const std::string& line) {
        return line == "cookies " + site.origin() + "/";
    }));
    // The window is destroyed by the completion and its own handler says nothing more.
    EXPECT_EQ(outcomes(id).size(), 1U);
}

TEST_F(FlowCommands, ASignInWhoseWindowHoldsNoGoodSessionFails) {
    // A real token of an account made outside the program. The malformed cases are derived from
    // it, so they fail for their form and not because the site does not know the account.
    const std::string known = new_site_session(site, "grace@example.com");
    struct Case {
        std::string what;
        std::vector<std::pair<std::string, std::string>> cookies;
    };
    std::string upper = known;
    // Only a to f change and digits stay as they are, so the result is the same number in hex,
    // refused for its letter case alone.
    std::ranges::transform(upper, upper.begin(), [](char c) {
        return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    // For the length case, substr(1) drops one of the 64 characters. The case with two cookies
    // puts the good token second, so it would succeed if the program searched on past the broken
    // one.
    const std::vector<Case> cases = {
        {"no cookie", {{"other", known}}},
        {"63 characters", {{"zuv_session", known.substr(1)}}},
        {"upper case", {{"zuv_session", upper}}},
        // The first cookie of the name decides.
        {"a broken one first", {{"zuv_session", "x"}, {"zuv_session", known}}},
        // Well formed, but the site names nobody for it: the session is forgotten again.
        {"unknown to the site", {{"zuv_session", std::string(64, 'e')}}},
    };
    for (const Case& c : cases) {
        const std::string id = open(sign_in_request());
        // The cookies go in after the open, when there is a window to hold them, and before the
        // end page is followed, since that starts the reading.
        for (const auto& [name, value] : c.cookies) {
            windows->add_site_cookie(label, name, value);
        }
        EXPECT_FALSE(windows->follow(label, site.origin() + "/panel.html?desktop=giris"));
        const auto outcome = outcome_of(id);
        ASSERT_TRUE(outcome.has_value()) << c.what;
        EXPECT_EQ(*outcome,
                  (json{{"id", id}, {"flow", "signIn"}, {"status", "failed"}, {"code", "session"}}))
            << c.what;
        // "site-session" still came first, with the session as it now stands: signed out.
        const std::vector<shell::EmittedEvent> events = app.shell().events();
        ASSERT_GE(events.size(), 2U);
        EXPECT_EQ(events[events.size() - 2].event, "site-session") << c.what;
        EXPECT_EQ(json::parse(events[events.size() - 2].payload.text).at("signedIn"), false)
            << c.what;
        EXPECT_EQ(session().at("signedIn"), false) << c.what;
        // The next round must not open while this window is still being taken down, or it would
        // meet the old flow's window.
        ASSERT_TRUE(testing::eventually([&] { return !windows->window(label).has_value(); }, 10s))
            << c.what;
    }
}

TEST_F(FlowCommands, TheSignInPageEndsTheFlowWithTheSitesReason) {
    const std::string first = open(sign_in_request());
    // The site's reason is percent-decoded on its way into the event: %2D is a hyphen, so
    // "hesap%2Dvar" is reported as "hesap-var". The page is refused like a blocked one, but it
    // ends the flow.
    EXPECT_FALSE(windows->follow(label, site.origin() + "/giris.html?auth_error=hesap%2Dvar"));
    EXPECT_EQ(
        outcome_of(first),
        (json{{"id", first}, {"flow", "signIn"}, {"status", "failed"}, {"code", "hesap-var"}}));
    // A failure reads no cookie and sends no "site-session".
    EXPECT_TRUE(payloads("site-session").empty());
    ASSERT_TRUE(testing::eventually([&] { return !windows->window(label).has_value(); }, 10s));
    EXPECT_EQ(outcomes(first).size(), 1U);
}

TEST_F(FlowCommands, TheEndPageAndTheWindowsDestructionGiveExactlyOneOutcome) {
    std::vector<std::string> ids;
    // Which thread gets there first varies from run to run, so the race is repeated to give both
    // orders a chance.
    for (int round = 0; round < 25; ++round) {
        const std::string id = open(sign_in_request());
        ids.push_back(id);
        // The result of the follow is not checked, because the window may already be gone when it
        // runs. Both threads are joined before the outcome is read.
        std::thread end_page(
            [&] { windows->follow(label, site.origin() + "/panel.html?desktop=giris"); });
        std::thread destruction([&] { windows->close_by_user(label); });
        end_page.join();
        destruction.join();
        const auto outcome = outcome_of(id);
        ASSERT_TRUE(outcome.has_value());
        // The end page first: the sign-in found no cookie; the destruction first: cancelled.
        EXPECT_TRUE(outcome->at("status") == "failed" || outcome->at("status") == "cancelled")
            << outcome->dump();
        ASSERT_TRUE(testing::eventually([&] { return !windows->window(label).has_value(); }, 10s));
    }
    // No second outcome turns up late for any of them.
    EXPECT_FALSE(testing::eventually(
        [&] {
            // The wait is meant to run out: it looks over the ids of all rounds for 300 ms, and a
            // second outcome for one of them would make it true and fail the test.
            return std::ranges::any_of(
                ids, [&](const std::string& id) { return outcomes(id).size() > 1; });
        },
        300ms));
}

TEST_F(FlowCommands, AWindowClosedBeforeTheCompletionReadsItsCookiesFailsTheSignIn) {
    const std::string known = new_site_session(site, "grace@example.com");
    const std::string id = open(sign_in_request());
    windows->add_site_cookie(label, "zuv_session", known);
    // Holding the reads fixes an order that would otherwise be a race: the completion asks for the
    // cookies, the window closes, then the read goes on. The token is a good one, so the failure
    // comes from the close and not from the cookie.
    windows->hold_cookie_reads();
    EXPECT_FALSE(windows->follow(label, site.origin() + "/panel.html?desktop=giris"));
    // Without this wait the close could come before the end page was handled, and the flow would
    // end as "cancelled".
    ASSERT_TRUE(windows->wait_for_cookie_reads(1, 10s));
    windows->close_by_user(label);
    windows->release_cookie_reads();
    EXPECT_EQ(outcome_of(id),
              (json{{"id", id}, {"flow", "signIn"}, {"status", "failed"}, {"code", "session"}}));
    EXPECT_FALSE(testing::eventually([&] { return outcomes(id).size() > 1; }, 300ms));
}

// A plain TEST, because the fixture's set-up gives the shell its scripted windows, and here it
// must have none.
TEST(FlowCommandsWithoutWindows, AShellWithoutWindowsAnswersThatItCannotOpenOne) {
    testing::TempDir home;
    testing::TempDir data;
    testing::TempDir config;
    // Set before the program is constructed. Locals are destroyed in reverse order, so the program
    // goes first, while its folders and this variable are still in place.
    testing::ScopedEnv config_home{"XDG_CONFIG_HOME", config.path().string()};
    app::HeadlessApp app;
    app::SetupOptions options{.home = home.path(), .data_dir = data.path()};
    options.peers.site = "http://127.0.0.1:9";
    ASSERT_TRUE(app.setup(options).has_value());
    const shell::Answer answer = app.call("site_flow_open", page_request("yasal/kosullar"));
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.value(), (json{{"kind", "internal"},
                                    {"code", "window"},
                                    {"message", "This shell shows no windows."}}));
    // Closing needs no window support: with nothing open it answers null, as it does in a shell
    // that has windows.
    EXPECT_EQ(app.call("site_flow_close"), (shell::Answer{true, "null"}));
}

} // namespace
} // namespace zuv::site::flow
