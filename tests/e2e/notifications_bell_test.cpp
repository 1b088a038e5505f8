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

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr char bell_email[] = "ada@example.com";

TEST(NotificationsBell, CountsTheSitesNotificationsMarksThemReadAndOpensARow) {
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_TRUE(page_says(page, "window.__ZUV_SHELL__"));

    const json signed_up = invoke_in_page(page, "site_register",
                                          {{"name", "Ada Lovelace"},
                                           {"email", bell_email},
                                           {"password", "a quiet harbour at dawn"},
                                           {"locale", "en"}});
    ASSERT_EQ(signed_up.at("ok"), true) << signed_up.dump();
    ASSERT_FALSE(site.outbox().empty());
    const json verified =
        invoke_in_page(page, "site_verify_email", {{"link", site.outbox().back().link}});
    ASSERT_EQ(verified.at("ok"), true) << verified.dump();
    ASSERT_TRUE(site.notify(bell_email, "takip", "Ayşe seni takip etmeye başladı.",
                            "https://zuvskills.example/u/ayse"));
    ASSERT_TRUE(site.notify(bell_email, "jeton", "Biri sana 3 jeton gönderdi.",
                            "https://zuvskills.example/profile?id=ada"));
    // The page starts again with the stored session; the bell polls at once.
    page.refresh();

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
    const json listed = invoke_in_page(page, "site_notifications", json::object());
    ASSERT_EQ(listed.at("ok"), true) << listed.dump();
    EXPECT_EQ(listed.at("value").at("unread"), 0);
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
