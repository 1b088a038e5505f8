// The notifications bell of the real program against the fake site holding notifications: the
// bell's count, opening the panel marks them read on the site, and opening a row moves the
// frame. Pictures go to ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "program_fixture.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr char email[] = "ada@example.com";

bool page_says(WebDriverSession& page, const std::string& condition,
               std::chrono::milliseconds limit = 30s) {
    return eventually([&] { return page.execute("return Boolean(" + condition + ");") == true; },
                      limit);
}

json invoke(WebDriverSession& page, const std::string& command, const json& args) {
    return page.execute_async("const done = arguments[arguments.length - 1];"
                              "window.__ZUV_SHELL__.invoke(" +
                              json(command).dump() + ", " + args.dump() +
                              ").then((ok) => done({ok}), (err) => done({err}));");
}

void picture(WebDriverSession& page, const std::string& name) {
    const char* folder = std::getenv("ZUV_SCREENSHOT_DIR");
    if (folder != nullptr && *folder != '\0') {
        page.screenshot(std::filesystem::path(folder) / (name + ".png"));
    }
}

TEST(NotificationsBell, CountsTheSitesNotificationsMarksThemReadAndOpensARow) {
    FakeSite site;
    ProgramFolders folders;
    std::map<std::string, std::string> environment = folders.environment();
    environment["ZUV_PEERS_JSON"] = json{{"site", site.origin()}}.dump();
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_TRUE(page_says(page, "window.__ZUV_SHELL__"));

    const json signed_up = invoke(page, "site_register",
                                  {{"name", "Ada Lovelace"},
                                   {"email", email},
                                   {"password", "a quiet harbour at dawn"},
                                   {"locale", "en"}});
    ASSERT_TRUE(signed_up.contains("ok")) << signed_up.dump();
    ASSERT_FALSE(site.outbox().empty());
    const json verified =
        invoke(page, "site_verify_email", {{"link", site.outbox().back().at("link")}});
    ASSERT_TRUE(verified.contains("ok")) << verified.dump();
    ASSERT_TRUE(site.notify(email, "takip", "Ayşe seni takip etmeye başladı.",
                            "https://zuvskills.example/u/ayse"));
    ASSERT_TRUE(site.notify(email, "jeton", "Biri sana 3 jeton gönderdi.",
                            "https://zuvskills.example/profile?id=ada"));
    // The page starts again with the stored session; the bell polls at once.
    page.execute("location.reload();");

    ASSERT_TRUE(page_says(page, "document.querySelector('.nt-bell')?.getAttribute('aria-label') "
                                "=== 'Notifications, 2 unread'"))
        << page.execute("return document.body.innerText;");
    EXPECT_EQ(page.execute("return document.querySelector('.nt-bell .nt-count').textContent;"),
              "2");

    page.execute("document.querySelector('.nt-bell').click();");
    ASSERT_TRUE(
        page_says(page, "document.querySelectorAll('.nt-panel .nt-row').length === 2", 10s));
    EXPECT_EQ(page.execute("return [...document.querySelectorAll('.nt-panel .nt-text')]"
                           ".map((text) => text.textContent);"),
              json::parse(R"(["Someone sent you 3 tokens.", "Ayşe started following you."])"));
    EXPECT_TRUE(page_says(page, "document.querySelectorAll('.nt-panel .nt-dot').length === 2", 5s));
    picture(page, "program-notifications-panel");

    // Opening the panel marked them read on the site.
    ASSERT_TRUE(eventually([&] { return site.count_of("/api/notifications") >= 2; }, 10s));
    const json listed = invoke(page, "site_notifications", json::object());
    ASSERT_TRUE(listed.contains("ok")) << listed.dump();
    EXPECT_EQ(listed.at("ok").at("unread"), 0);
    EXPECT_TRUE(page_says(page,
                          "document.querySelector('.nt-bell').getAttribute('aria-label') "
                          "=== 'Notifications'",
                          5s));

    // A "jeton" row linking to the profile page opens the account screen.
    page.execute("[...document.querySelectorAll('.nt-panel .nt-row')].find((row) => "
                 "row.textContent.includes('tokens')).click();");
    ASSERT_TRUE(page_says(page, "document.querySelector('.ac-dashboard')", 10s))
        << page.execute("return document.body.innerText;");
    EXPECT_TRUE(page_says(page, "!document.querySelector('.nt-panel')", 5s));
}

} // namespace
} // namespace zuv::testing
