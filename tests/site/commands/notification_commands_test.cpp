// The notification commands through the dispatcher of the headless harness against the fake
// site: what they send, what they answer, and nothing sent while signed out.

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;

// The tests share one address: sign_up() registers it, and site.notify() uses it to say whose
// notification it is.
constexpr char email[] = "ada@example.com";

// Runs the app without a window against a fake site and with folders of its own, so a test leaves
// nothing in the user's real ones. Tests start signed out and call sign_up() when they need a
// session.
class NotificationCommands : public ::testing::Test {
protected:
    NotificationCommands() {
        app::SetupOptions options{.home = home.path(), .data_dir = data.path()};
        // The site's address has to be in the options before setup() gets them; it points the app
        // at the fake site.
        options.peers.site = site.origin();
        const auto ready = app.setup(options);
        // A constructor cannot use googletest's fatal checks, so this is an EXPECT. The error is
        // read only when the check fails, that is, when there is one.
        EXPECT_TRUE(ready.has_value()) << ready.error();
    }

    shell::Answer call(const std::string& command, const json& args = json::object()) {
        return app.call(command, args);
    }

    void sign_up() {
        const shell::Answer answer = call("site_register", {{"name", "Ada Lovelace"},
                                                            {"email", email},
                                                            {"password", "correct horse battery"},
                                                            {"locale", "en"}});
        ASSERT_TRUE(answer.ok) << answer.text;
    }

    // The order of these members matters. The config folder exists before the environment variable
    // that names it, and both exist before the app is built. Destruction runs backwards, so the
    // app goes first, while the site, the variable and the folders are still there.
    testing::TempDir home;
    testing::TempDir data;
    testing::TempDir config;
    testing::ScopedEnv config_home{"XDG_CONFIG_HOME", config.path().string()};
    testing::FakeSite site;
    app::HeadlessApp app;
};

TEST_F(NotificationCommands, AnswersTheSitesNotificationsWithTheirRoutes) {
    sign_up();
    // The link lies on the site's own origin, which is what lets it be turned into a route below.
    ASSERT_TRUE(
        site.notify(email, "takip", "Ayşe seni takip etmeye başladı.", site.origin() + "/u/ayse"));
    ASSERT_TRUE(site.notify(email, "rozet", "Rozet", std::nullopt));

    const shell::Answer answer = call("site_notifications");
    ASSERT_TRUE(answer.ok) << answer.text;
    const json list = json::parse(answer.text);
    EXPECT_EQ(list.at("unread"), 2);
    EXPECT_EQ(list.at("dm"), 0);
    EXPECT_EQ(list.at("communities"), 0);
    ASSERT_EQ(list.at("items").size(), 2u);
    // The list is newest first, so the second notification sent is entry 0. It was sent without a
    // link and therefore has neither link nor route.
    const json& newest = list.at("items").at(0);
    EXPECT_EQ(newest.at("kind"), "rozet");
    EXPECT_TRUE(newest.at("link").is_null());
    EXPECT_TRUE(newest.at("route").is_null());
    const json& follow = list.at("items").at(1);
    EXPECT_EQ(follow.at("text"), "Ayşe seni takip etmeye başladı.");
    // The path /u/ayse becomes a profile route with the id "ayse"; the parts that do not apply are
    // present as null.
    EXPECT_EQ(follow.at("route"),
              json::parse(R"({"kind":"profile","id":"ayse","anchor":null,"community":null})"));
    EXPECT_EQ(follow.at("read"), false);
    EXPECT_TRUE(follow.at("at").is_string());
}

TEST_F(NotificationCommands, MarkingReadReachesTheSiteAndAnswersNull) {
    sign_up();
    ASSERT_TRUE(site.notify(email, "takip", "A", std::nullopt));

    const shell::Answer marked = call("site_notifications_read");
    ASSERT_TRUE(marked.ok) << marked.text;
    EXPECT_EQ(marked.text, "null");
    // Read before the list is asked for again, so that the last request is still the one that
    // marked the notifications.
    const auto posts = site.requests();
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts.back().method, "POST");
    EXPECT_EQ(posts.back().target, "/api/notifications");
    EXPECT_EQ(posts.back().body, R"({"okundu":true})");

    // Asks the site once more, which shows that the mark was kept there and not merely answered.
    const json list = json::parse(call("site_notifications").text);
    EXPECT_EQ(list.at("unread"), 0);
    EXPECT_EQ(list.at("items").at(0).at("read"), true);
}

// Both commands give the same error, but by different ways. The list is refused in the app with no
// request counted, while marking sends its one request and passes on the site's refusal.
TEST_F(NotificationCommands, SignedOutTheListSendsNothingAndMarkingLetsTheSiteRefuse) {
    const shell::Answer list = call("site_notifications");
    EXPECT_FALSE(list.ok);
    EXPECT_EQ(list.text, R"({"kind":"unauthenticated"})");
    EXPECT_EQ(site.count_of("/api/notifications"), 0u);

    const shell::Answer marked = call("site_notifications_read");
    EXPECT_FALSE(marked.ok);
    EXPECT_EQ(marked.text, R"({"kind":"unauthenticated"})");
    EXPECT_EQ(site.count_of("/api/notifications"), 1u);
}

TEST_F(NotificationCommands, AReplyThatDoesNotDecodeIsABadResponseWithItsStatus) {
    sign_up();
    // One body is valid JSON whose item lacks most of its fields, the other is not JSON at all;
    // both end in the same error.
    for (const std::string body : {R"({"items":[{"id":"7"}]})", "not json"}) {
        // 203 is a success status other than 200, so the error must take its status from the reply
        // and not from a fixed number.
        site.force("/api/notifications", {.status = 203, .body = body});
        const shell::Answer answer = call("site_notifications");
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(json::parse(answer.text),
                  json::parse(R"({"kind":"server","status":203,"code":"bad-response"})"))
            << body;
    }
}

} // namespace
} // namespace zuv::site
