// The real program's splash over the entry screen: the root carries data-boot while it runs and
// the splash ends by itself, a reload within the same run shows no splash, and a new start shows
// it again. When it ends (its hold, its cap and its safety time) is the interface's unit tests'
// to check, on a clock of their own: here a loaded machine runs the page's timers late.

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "entry_page.hpp"
#include "program_fixture.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* booting = "document.documentElement.hasAttribute('data-boot')";
// Only how long to wait before giving up: the interface's scripts are large and a loaded machine
// compiles them slowly, and it runs the splash's timers late.
constexpr auto page_start = 60s;
constexpr auto splash_end = 60s;

TEST(Splash, ShowsOncePerRunAndIsGoneWithinItsSafetyTime) {
    ProgramFolders folders;
    {
        WebDriverSession page(built_program("zuv-skills"), folders.environment(), folders.root());
        ASSERT_TRUE(page_says(page, booting, page_start))
            << page.execute("return document.body.innerHTML;");
        ASSERT_TRUE(page_says(page, std::string("!") + booting, splash_end));
        EXPECT_EQ(page.execute("return document.querySelectorAll('.sp-splash').length;"), 0);
        EXPECT_EQ(page.execute("return sessionStorage.getItem('zuv-splash-shown');"), "1");

        page.refresh();
        ASSERT_TRUE(page_says(page, entry_shown));
        EXPECT_EQ(page.execute(std::string("return ") + booting + ";"), false);
        EXPECT_EQ(page.execute("return document.querySelectorAll('.sp-splash').length;"), 0);
    }
    WebDriverSession again(built_program("zuv-skills"), folders.environment(), folders.root());
    EXPECT_TRUE(page_says(again, booting, page_start));
}

} // namespace
} // namespace zuv::testing
