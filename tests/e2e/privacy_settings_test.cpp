// The privacy section of Settings in the real program against the fake site: a setting changed
// there holds on the site and shows again after a restart of the program, and a person blocked
// from a profile is unblocked from the section's list. Pictures go to ZUV_SCREENSHOT_DIR when it
// is set.

#include <chrono>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "site_accounts.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Drives the built program through a WebDriver session against an in-process fake site, and checks
// each privacy change twice: in what the page shows and in what the site answers to the page's own
// commands. The helpers build script expressions as strings, which the tests extend and hand to
// page_says to be polled until they hold. Both tests go through open_privacy, which needs a
// signed-in page. The site and the folders outlive the sessions, so a second start finds the same
// account and data.
constexpr char privacy[] = "document.getElementById('settings-privacy')";

// The switch of the privacy row whose label is `label`.
std::string privacy_switch(const std::string& label) {
    // The result is script text, not an element, so callers can append to it. While the row is
    // missing, the optional chain gives undefined instead of throwing, which lets a wait begin
    // before the section is drawn.
    return "[...document.querySelectorAll('#settings-privacy .st-row')].find((row) => "
           "row.querySelector('.st-row-label')?.textContent === " +
           js(label) + ")?.querySelector('[role=\"switch\"]')";
}

// Settings, scrolled to the privacy section once its settings have been read.
void open_privacy(WebDriverSession& page) {
    // A fatal assertion leaves only the function it stands in, so callers wrap this helper in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_NO_FATAL_FAILURE(open_settings(page));
    ASSERT_TRUE(page_says(page, privacy_switch("Public profile"), 20s))
        << page.execute("return " + std::string(privacy) + "?.innerText;");
    page.execute(std::string(privacy) + ".scrollIntoView({block: 'start'});");
}

// The expected values derive from the state found at the start, so the test holds whichever way
// the setting begins.
TEST(PrivacySettings, AChangedSettingHoldsOnTheSiteAndShowsAfterARestart) {
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    const std::string news = privacy_switch("News and suggestions by email");
    {
        WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
        ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
        ASSERT_NO_FATAL_FAILURE(open_privacy(page));
        const json before = invoke_in_page(page, "site_people_settings");
        ASSERT_EQ(before.at("ok"), true) << before.dump();
        // The site keeps the setting as a number while the switch carries text: 1 pairs with
        // "true" and 0 with "false".
        const bool was_on = before.at("value").at("mail_news") == 1;
        EXPECT_EQ(page.execute("return " + news + ".getAttribute('aria-checked');"),
                  was_on ? "true" : "false");
        ASSERT_NO_FATAL_FAILURE(click_enabled(page, news));
        // The click returns before the site need have the change, so the site is asked repeatedly.
        // Starting from 1, this waits for 0.
        ASSERT_TRUE(eventually(
            [&] {
                const json now = invoke_in_page(page, "site_people_settings");
                return now.at("ok") == true && now.at("value").at("mail_news") == (was_on ? 0 : 1);
            },
            20s));
        // The page must also have left its saving state, or the picture and the close could fall
        // in the middle of a save.
        ASSERT_TRUE(
            page_says(page,
                      news + "?.getAttribute('aria-checked') === " + js(was_on ? "false" : "true") +
                          " && !document.querySelector('#settings-privacy "
                          ".st-save[data-phase=\"saving\"]')",
                      20s));
        settled_picture(page, "program-privacy-light");
        page.close();
    }
    {
        WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
        // No sign-in step here: the main frame has to appear from what the first start left in the
        // shared folders.
        ASSERT_TRUE(page_says(page, main_frame_shown, 20s))
            << page.execute("return document.body.innerText;");
        ASSERT_NO_FATAL_FAILURE(open_privacy(page));
        const json after = invoke_in_page(page, "site_people_settings");
        ASSERT_EQ(after.at("ok"), true) << after.dump();
        // The flip was already proven before the restart; here the switch must agree with what the
        // site answers now.
        const std::string shown = after.at("value").at("mail_news") == 1 ? "true" : "false";
        EXPECT_TRUE(page_says(page, news + "?.getAttribute('aria-checked') === " + js(shown), 10s));
        ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
        settled_picture(page, "program-privacy-dark");
    }
}

TEST(PrivacySettings, APersonBlockedOnTheSiteIsUnblockedFromTheList) {
    FakeSite site;
    ProgramFolders folders;
    const std::map<std::string, std::string> environment = site_environment(folders, site.origin());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_TRUE(page_says(page, "window.__ZUV_SHELL__"));
    std::string bea_id;
    ASSERT_NO_FATAL_FAILURE(register_bea_then_ada(page, site, bea_id));
    // The block goes through a page command instead of clicks, so the page is reloaded afterwards
    // to read its state afresh.
    const json blocked =
        invoke_in_page(page, "site_people_block", {{"user", bea_id}, {"kind", "engel"}});
    ASSERT_EQ(blocked.at("ok"), true) << blocked.dump();
    page.refresh();
    ASSERT_TRUE(page_says(page, main_frame_shown, 20s));
    ASSERT_NO_FATAL_FAILURE(open_privacy(page));

    const std::string unblock = button_named("Unblock Bea Novak");
    ASSERT_TRUE(page_says(page, unblock, 20s))
        << page.execute("return " + std::string(privacy) + ".innerText;");
    page.execute("document.querySelector('#settings-privacy .pv-blocked')"
                 ".scrollIntoView({block: 'center'});");
    settled_picture(page, "program-privacy-blocked-light");
    ASSERT_NO_FATAL_FAILURE(click_enabled(page, unblock));
    ASSERT_TRUE(page_says(page,
                          "document.querySelector('#settings-privacy .pv-empty')?.textContent === "
                          "'You have not blocked or muted anyone.'",
                          20s))
        << page.execute("return " + std::string(privacy) + ".innerText;");
    // The emptied list on screen could be the page's doing alone, so the site's own list must be
    // empty too.
    const json list = invoke_in_page(page, "site_people_blocks", {{"before", nullptr}});
    ASSERT_EQ(list.at("ok"), true) << list.dump();
    EXPECT_EQ(list.at("value").at("items"), json::array());
}

} // namespace
} // namespace zuv::testing
