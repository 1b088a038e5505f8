// The real program's splash over the entry screen: the root carries data-boot while it runs and
// not after 9.5 s, a reload within the same run shows no splash, and a new start shows it again.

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
// How long the page may take to run its first script: the interface's scripts are large, and a
// loaded machine compiles them slowly.
constexpr auto page_start = 20s;

TEST(Splash, ShowsOncePerRunAndIsGoneWithinItsSafetyTime) {
    ProgramFolders folders;
    {
        WebDriverSession page(built_program("zuv-skills"), folders.environment(), folders.root());
        ASSERT_TRUE(page_says(page, booting, page_start))
            << page.execute("return document.body.innerHTML;");
        const auto seen = std::chrono::steady_clock::now();
        ASSERT_TRUE(page_says(page, std::string("!") + booting, 10s));
        EXPECT_LE(std::chrono::steady_clock::now() - seen, 9500ms);
        EXPECT_EQ(page.execute("return document.querySelectorAll('.sp-splash').length;"), 0);
        EXPECT_EQ(page.execute("return sessionStorage.getItem('zuv-splash-shown');"), "1");

        page.execute("location.reload();");
        ASSERT_TRUE(page_says(page, entry_shown));
        EXPECT_EQ(page.execute(std::string("return ") + booting + ";"), false);
        EXPECT_EQ(page.execute("return document.querySelectorAll('.sp-splash').length;"), 0);
    }
    WebDriverSession again(built_program("zuv-skills"), folders.environment(), folders.root());
    EXPECT_TRUE(page_says(again, booting, page_start));
}

} // namespace
} // namespace zuv::testing
