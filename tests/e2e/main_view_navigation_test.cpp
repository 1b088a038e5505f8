// The main view of the real program stays on the application's origin whatever its page
// asks: a script or a followed link to a page outside it is refused.

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "program_fixture.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* start_page = "zuv://localhost/index.html";

std::string location(WebDriverSession& page) {
    return page.execute("return location.href;").get<std::string>();
}

// A refused navigation leaves no trace in the page, so the view is watched for a while: far
// longer than the allowed navigation below takes to land.
bool leaves_within(WebDriverSession& page, const std::string& from) {
    return eventually([&] { return location(page) != from; }, 2s);
}

TEST(MainViewNavigation, PagesOutsideTheAppOriginAreRefused) {
    ProgramFolders folders;
    WebDriverSession page(built_program("zuv-skills"), folders.environment(), folders.root());
    ASSERT_EQ(location(page), start_page);

    // A navigation inside the origin lands, so one that does not land was refused.
    page.execute("location.href = 'zuv://localhost/index.html?probe=1'; return null;");
    ASSERT_TRUE(
        eventually([&] { return location(page) == std::string(start_page) + "?probe=1"; }, 10s))
        << location(page);
    const std::string here = location(page);

    struct Attempt {
        const char* what;
        const char* script;
    };
    const Attempt attempts[] = {
        {"script to about:blank", "location.href = 'about:blank';"},
        {"script to a data: page", "location.href = 'data:text/html,<p>left</p>';"},
        {"followed link to about:blank",
         "const a = document.createElement('a'); a.href = 'about:blank';"
         "document.body.append(a); a.click();"},
    };
    for (const Attempt& attempt : attempts) {
        page.execute(std::string(attempt.script) + " return null;");
        EXPECT_FALSE(leaves_within(page, here)) << attempt.what << " ended on " << location(page);
        if (location(page) != here) {
            page.execute("location.href = 'zuv://localhost/index.html?probe=1'; return null;");
            eventually([&] { return location(page) == here; }, 10s);
        }
    }
    // The page is still the application's, with the shell's bridge in it.
    EXPECT_EQ(page.execute("return typeof window.__ZUV_SHELL__;"), "object");
}

} // namespace
} // namespace zuv::testing
