// The real program's interface before sign-in: the entry screen with its bar, scene and card, the
// window buttons of the bar, and the theme and language switches, the theme kept across a
// restart. Pictures of the screen go to ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;

void press(WebDriverSession& page, const std::string& label) {
    page.execute("document.querySelector('button[aria-label=\"" + label + "\"]')?.click();");
}

std::string theme(WebDriverSession& page) {
    return page.execute("return document.documentElement.getAttribute('data-theme');")
        .get<std::string>();
}

// The window as the driver has it now, into ZUV_SCREENSHOT_DIR: unlike the shared picture, it
// does not wait for the start-up splash to leave.
void entry_picture(WebDriverSession& page, const std::string& name) {
    const char* folder = std::getenv("ZUV_SCREENSHOT_DIR");
    if (folder != nullptr && *folder != '\0') {
        page.screenshot(std::filesystem::path(folder) / (name + ".png"));
    }
}

constexpr const char* entry_screen_shown =
    "document.querySelector('.en-entry .en-bar[data-native] .en-wordmark svg') && "
    "document.querySelector('.en-entry canvas') && "
    "document.querySelector('.en-entry .en-card form')";

// The test command's display is 1920 × 1080 without panels: the work area is the screen.
TEST(EntryPlaceholder, ShowsTheBarAndSceneAndItsWindowButtonsMaximizeAndRestore) {
    ProgramFolders folders;
    WebDriverSession page(built_program("zuv-skills"), folders.environment(), folders.root());
    ASSERT_TRUE(page_says(page, entry_screen_shown))
        << page.execute("return document.body.innerHTML;");
    EXPECT_EQ(
        page.execute("return document.querySelector('.en-card button[type=submit]').textContent;"),
        "Sign in");
    EXPECT_EQ(page.execute("return document.querySelectorAll('.en-window-button').length;"), 3);
    EXPECT_TRUE(page_says(page, "!document.querySelector('.ac-preview')", 1s));
    entry_picture(page, "program-entry-" + theme(page));

    const nlohmann::json start = window_bounds(page);
    press(page, "Maximize window");
    EXPECT_TRUE(eventually(
        [&] {
            return window_bounds(page) == nlohmann::json{0, 0, 1920, 1080};
        },
        5s))
        << window_bounds(page);
    press(page, "Maximize window");
    EXPECT_TRUE(eventually([&] { return window_bounds(page) == start; }, 5s))
        << window_bounds(page);
}

TEST(EntryPlaceholder, TheThemeSwitchSurvivesARestartAndTheLanguageSwitchSetsTheLanguage) {
    ProgramFolders folders;
    std::string switched;
    {
        WebDriverSession page(built_program("zuv-skills"), folders.environment(), folders.root());
        ASSERT_TRUE(page_says(page, entry_screen_shown));
        const std::string before = theme(page);
        switched = before == "dark" ? "light" : "dark";
        const std::string label =
            before == "dark" ? "Switch to light theme" : "Switch to dark theme";
        // The switch saves the preference once the workspace has loaded; press until it lands
        // (presses before that ask for the same theme, and after it the label has changed).
        EXPECT_TRUE(eventually(
            [&] {
                press(page, label);
                return page_says(page,
                                 "document.documentElement.getAttribute('data-theme') === '" +
                                     switched + "'",
                                 1s);
            },
            20s));
        entry_picture(page, "program-entry-" + switched);

        press(page, "Language: English. Switch to Turkish");
        EXPECT_TRUE(page_says(page, "document.documentElement.lang === 'tr'", 5s));
        EXPECT_TRUE(page_says(page,
                              "document.querySelector('.en-card button[type=submit]')"
                              ".textContent === 'Giriş yap'",
                              5s));
        page.close();
    }
    WebDriverSession again(built_program("zuv-skills"), folders.environment(), folders.root());
    ASSERT_TRUE(page_says(again, entry_screen_shown));
    EXPECT_EQ(theme(again), switched);
    EXPECT_EQ(again.execute("return document.documentElement.lang;"), "tr");
}

} // namespace
} // namespace zuv::testing
