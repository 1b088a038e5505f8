// The real program's splash over the entry screen: the root carries data-boot while it runs and
// the splash ends by itself, a reload within the same run shows no splash, and a new start shows
// it again. When it ends (its hold, its cap and its safety time) is the interface's unit tests'
// to check, on a clock of their own: here a loaded machine runs the page's timers late.

#include <chrono>
#include <fstream>
#include <map>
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
    ProgramFolders folders{Motion::full};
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

// The figures that the test build's watch on the page writes beside the start-up marks
// ("measure NAME<TAB>VALUE"), and the marks themselves, by name.
std::map<std::string, long long> marks_in(const std::filesystem::path& file) {
    std::map<std::string, long long> marks;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (const auto tab = line.find('\t'); tab != std::string::npos) {
            marks.emplace(line.substr(0, tab), std::stoll(line.substr(tab + 1)));
        }
    }
    return marks;
}

// The page's own frame loop sees the splash's frames from its first to its end. How smoothly
// they come is the start-up benchmark's to say, on a clock: here only that they come.
TEST(Splash, ItsFramesAreRecordedFromItsFirstToItsEnd) {
    ProgramFolders folders{Motion::full};
    const auto marks_file = folders.root() / "marks.txt";
    auto environment = folders.environment();
    environment["ZUV_STARTUP_MARKS"] = marks_file.string();
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_TRUE(page_says(page, booting, page_start));
    ASSERT_TRUE(page_says(page, std::string("!") + booting, splash_end));
    ASSERT_TRUE(eventually([&] { return marks_in(marks_file).contains("measure splash frames"); },
                           splash_end));
    const auto marks = marks_in(marks_file);
    ASSERT_TRUE(marks.contains("splash first frame") && marks.contains("splash gone"));
    EXPECT_LT(marks.at("splash first frame"), marks.at("splash gone"));
    // At least its first frame and the one that ends it.
    EXPECT_GE(marks.at("measure splash frames"), 2);
    EXPECT_GT(marks.at("measure splash longest still"), 0);
}

} // namespace
} // namespace zuv::testing
