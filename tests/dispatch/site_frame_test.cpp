// The site command frame: "site-session" with the session view goes to window "main" before the
// answer whenever the session generation moved during the job, also when the job failed, and
// never for a job that threw.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "site/client/site_json.hpp"
#include "support/fake_server.hpp"
#include "test_commands.hpp"

namespace zuv::dispatch::testing {
namespace {

using nlohmann::json;

// Stores a session and its user, as a sign-in does.
void sign_in(site::SiteClient& client, std::string name) {
    site::SiteUser user;
    // Only these four fields are set. The joined and locale members stay unset, which is why
    // ada_view expects null for both.
    user.id = "u-123456";
    user.name = std::move(name);
    user.email = "ada@example.com";
    user.emailVerified = true;
    client.set_session(std::string(64, 'a'), 3600);
    client.replace_user(user);
}

// The view expected after sign_in. This json type sorts object keys, so a comparison with it says
// nothing about the order in which the keys were written; the test on the written order compares
// text instead.
const json ada_view = {{"signedIn", true},
                       {"user",
                        {{"id", "u-123456"},
                         {"name", "Ada"},
                         {"email", "ada@example.com"},
                         {"joined", nullptr},
                         {"emailVerified", true},
                         {"locale", nullptr}}},
                       {"protected", true}};
const json signed_out_view = {{"signedIn", false}, {"user", nullptr}, {"protected", true}};

// Events and the answer of one call, in the order they happened.
class Trace {
public:
    // The listener keeps a bare pointer to this trace, so commands may be sent through the app
    // only while the trace is alive.
    explicit Trace(TestApp& app) : app_(app) {
        app.shell_.set_event_listener([this](const shell::EmittedEvent& event) {
            add(json{{"event", event.event},
                     {"window", event.window},
                     {"payload", json::parse(event.payload.text)}});
        });
    }

    // Sends one command from window "main" and blocks until its answer has come, then returns the
    // events and the answer as one list. Each call starts with an empty list.
    std::vector<json> call(const char* command, const char* args) {
        {
            // The reset comes before the call is handed over, because the answer may arrive from a
            // pool thread before handle returns.
            std::lock_guard lock(mutex_);
            lines_.clear();
            answered_ = false;
        }
        // A responder of its own, rather than TestApp::call, puts the answer into the same list as
        // the events, so their relative order can be compared.
        shell::InvokeCall call{command, shell::JsonArgs{args}, "main",
                               shell::Responder([this](bool ok, const std::string& text) {
                                   // add locks mutex_ itself and the mutex is not recursive, so it
                                   // must finish before the lock below is taken. Adding the line
                                   // before answered_ is set also ensures that the waiting thread
                                   // finds the answer in the list.
                                   add(json{{ok ? "ok" : "err", json::parse(text)}});
                                   std::lock_guard lock(mutex_);
                                   answered_ = true;
                                   done_.notify_all();
                               })};
        EXPECT_TRUE(app_.dispatcher_.handle(call));
        std::unique_lock lock(mutex_);
        // The predicate covers an answer that came before this wait began; without it that
        // notification would be lost.
        done_.wait(lock, [this] { return answered_; });
        return lines_;
    }

private:
    void add(json line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }

    TestApp& app_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<json> lines_;
    bool answered_ = false;
};

json session_event(const json& view) {
    return json{{"event", "site-session"}, {"window", "main"}, {"payload", view}};
}

// Test bodies under site command names, one for each way a job can treat the session: change it
// and succeed, change it and fail, change it and throw, or leave it alone. Only
// site_people_settings uses the gates, so the other tests pass a fresh object.
CommandBindings frame_bindings(std::shared_ptr<Gates> gates) {
    CommandBindings b;
    bind<"site_login">(b,
                       [](site::SiteClient& client, std::string, std::string,
                          std::optional<std::string>) -> std::expected<json, site::SiteError> {
                           sign_in(client, "Ada");
                           return json{{"user", "Ada"}};
                       });
    bind<"site_logout">(b, [](site::SiteClient& client) -> std::expected<json, site::SiteError> {
        client.clear_session();
        site::SiteError error;
        error.kind = site::SiteErrorKind::unauthenticated;
        return std::unexpected(error);
    });
    bind<"site_me">(b, []() -> std::expected<json, site::SiteError> { return "unchanged"; });
    bind<"site_notifications">(
        b, [](site::SiteClient& client) -> std::expected<json, site::SiteError> {
            sign_in(client, "Ada");
            throw std::runtime_error("boom");
        });
    bind<"site_people_settings">(b, [gates]() -> std::expected<json, site::SiteError> {
        gates->open(100); // running: the frame has noted the generation
        // Holds the job open until the test has changed the session from another thread and opened
        // gate 1.
        gates->wait(1);
        return "waited";
    });
    // This body returns the typed SessionView instead of a json value, so its keys are written in
    // the view's own order and not sorted.
    bind<"site_session">(
        b, [](site::SiteClient& client) -> std::expected<site::SessionView, site::SiteError> {
            sign_in(client, "Ada");
            return client.snapshot_session();
        });
    return b;
}

TEST(SiteFrame, AnnouncesANewSessionBeforeTheAnswer) {
    TestApp app(frame_bindings(std::make_shared<Gates>()));
    Trace trace(app);
    EXPECT_EQ(trace.call("site_login", R"({"email":"a","password":"b"})"),
              (std::vector<json>{session_event(ada_view), json{{"ok", {{"user", "Ada"}}}}}));
}

TEST(SiteFrame, AnnouncesAClearedSessionAlsoWhenTheJobFails) {
    TestApp app(frame_bindings(std::make_shared<Gates>()));
    // This sign-in happens before the job starts, so the only change during the job is the
    // clearing.
    sign_in(*app.client, "Ada");
    Trace trace(app);
    EXPECT_EQ(trace.call("site_logout", "{}"),
              (std::vector<json>{session_event(signed_out_view),
                                 json{{"err", {{"kind", "unauthenticated"}}}}}));
}

TEST(SiteFrame, SaysNothingWhenTheSessionStayedTheSame) {
    TestApp app(frame_bindings(std::make_shared<Gates>()));
    sign_in(*app.client, "Ada");
    Trace trace(app);
    EXPECT_EQ(trace.call("site_me", "{}"), (std::vector<json>{json{{"ok", "unchanged"}}}));
}

TEST(SiteFrame, AJobThatThrewAnnouncesNothingEvenAfterChangingTheSession) {
    TestApp app(frame_bindings(std::make_shared<Gates>()));
    Trace trace(app);
    // The session did change here, yet the list holds the error alone. The number in the message
    // is that of the pool task, and this is the first one posted in a new app.
    EXPECT_EQ(trace.call("site_notifications", "{}"),
              (std::vector<json>{json{{"err",
                                       {{"kind", "internal"},
                                        {"code", "task"},
                                        {"message", "task 1 panicked with message \"boom\""}}}}}));
}

TEST(SiteFrame, AnnouncesAChangeMadeElsewhereWhileTheJobRan) {
    auto gates = std::make_shared<Gates>();
    TestApp app(frame_bindings(gates));
    Trace trace(app);
    // The helper thread must exist before the call below, which blocks. The order is: the body
    // opens gate 100, this thread signs in and opens gate 1, and the body returns without having
    // touched the session itself.
    std::thread other([&] {
        gates->wait(100);
        sign_in(*app.client, "Ada");
        gates->open(1);
    });
    const std::vector<json> lines = trace.call("site_people_settings", "{}");
    other.join();
    EXPECT_EQ(lines, (std::vector<json>{session_event(ada_view), json{{"ok", "waited"}}}));
}

TEST(SiteFrame, ARefusedSessionCookieIsAnnouncedSignedOutBeforeTheError) {
    zuv::testing::FakeServer site([](httplib::Server& s) {
        s.Get("/api/notifications", [](const httplib::Request& req, httplib::Response& res) {
            // The 500 for a missing cookie keeps the two cases apart: the 401, and with it the
            // signed-out event, is reached only if the client really sent its session.
            res.status = req.get_header_value("Cookie").empty() ? 500 : 401;
        });
    });
    CommandBindings b;
    bind<"site_notifications">(
        b, [](site::SiteClient& client) -> std::expected<json, site::SiteError> {
            return site::get_site_json(client, "api/notifications");
        });
    // The 4 repeats the default thread count, needed only to reach the site argument after it.
    TestApp app(std::move(b), 4, site.origin());
    sign_in(*app.client, "Ada");
    Trace trace(app);
    EXPECT_EQ(trace.call("site_notifications", "{}"),
              (std::vector<json>{session_event(signed_out_view),
                                 json{{"err", {{"kind", "unauthenticated"}}}}}));
    // The refused session must be gone from disk as well as from memory.
    EXPECT_FALSE(std::filesystem::exists(app.client->session_path()));
}

TEST(SiteFrame, TheEventAndTheAnswerCarryTheSessionViewInItsWrittenOrder) {
    const std::string ada_text =
        R"({"signedIn":true,"user":{"id":"u-123456","name":"Ada","email":"ada@example.com",)"
        R"("joined":null,"emailVerified":true,"locale":null},"protected":true})";
    TestApp app(frame_bindings(std::make_shared<Gates>()));
    // This compares raw text, since parsing into json would sort the keys and hide a wrong order.
    EXPECT_EQ(app.call("site_session", "{}"), (shell::Answer{true, ada_text}));

    // The site_session body has signed the client in, so it is cleared to let the login start from
    // a signed-out state. Neither that command nor this direct clearing emits an event, so the
    // login's is the only one counted below.
    app.client->clear_session();
    ASSERT_TRUE(app.call("site_login", R"({"email":"a","password":"b"})").ok);
    const std::vector<shell::EmittedEvent> events = app.shell_.events();
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].payload.text, ada_text);
}

TEST(SiteFrame, SiteSessionRunsOutsideTheFrame) {
    TestApp app(frame_bindings(std::make_shared<Gates>()));
    Trace trace(app);
    // The body signs in and so moves the generation, which inside the frame would put an event
    // before this answer.
    EXPECT_EQ(trace.call("site_session", "{}"), (std::vector<json>{json{{"ok", ada_view}}}));
}

} // namespace
} // namespace zuv::dispatch::testing
