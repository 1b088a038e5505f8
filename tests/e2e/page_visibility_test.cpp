// What the page is told of its window: minimised through the page's own window call, under a
// window manager on a display of the test's own, the page reads "hidden" and hears
// `visibilitychange`; made the active window again, it reads "visible". The polling of the
// messages, the chat and the notifications stops and starts by it.

#include <chrono>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "support/managed_display.hpp"
#include "support/webdriver.hpp"
#include "support/x_window.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;

TEST(PageVisibility, AMinimisedWindowIsHiddenToThePageAndVisibleOnceActiveAgain) {
    ProgramFolders folders;
    ManagedDisplay display{{1600, 900, 40}, folders.root()};
    std::map<std::string, std::string> environment = folders.environment();
    environment.merge(display.environment());
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    const XWindow window = XWindow::find(display, "ZUV skills");
    ASSERT_TRUE(page_says(page, "document.visibilityState === 'visible'", 10s));
    page.execute("window.__visibilityChanges = [];"
                 "document.addEventListener('visibilitychange', () => "
                 "window.__visibilityChanges.push(document.visibilityState)); return null;");

    page.execute("window.__ZUV_SHELL__.window.minimize(); return null;");
    EXPECT_TRUE(page_says(page, "document.visibilityState === 'hidden'", 10s))
        << page.execute("return document.visibilityState;");
    // The event comes in a task of its own after the state: a loaded machine can show the state
    // well before it, and a window made active meanwhile would be heard as visible twice.
    EXPECT_TRUE(page_says(page, "window.__visibilityChanges.length === 1", 10s))
        << page.execute("return window.__visibilityChanges;");

    window.press_keys({"shift"});
    EXPECT_TRUE(page_says(page, "document.visibilityState === 'visible'", 10s))
        << page.execute("return document.visibilityState;");
    EXPECT_EQ(page.execute("return window.__visibilityChanges;"),
              (nlohmann::json{"hidden", "visible"}));
}

} // namespace
} // namespace zuv::testing
