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

// The address is asked of the driver, not of the page, so that asking never races a
// navigation in flight.
std::string location(WebDriverSession& page) {
    return page.current_url();
}

// A refused navigation leaves no trace in the page, so the view is watched for a while: far
// longer than the allowed navigation below takes to land.
bool leaves_within(WebDriverSession& page, const std::string& from) {
    return eventually([&] { return location(page) != from; }, 2s);
}

TEST(MainViewNavigation, PagesOutsideTheAppOriginAreRefused) {
    ProgramFolders folders;
    // The test display has no graphics card, and with GL composition the software driver's
    // compositor thread now and then brings the web process down as the page is replaced, which
    // this check does again and again; the program draws without it here.
    auto environment = folders.environment();
    environment["WEBKIT_DISABLE_COMPOSITING_MODE"] = "1";
    WebDriverSession page(built_program("zuv-skills"), environment, folders.root());
    ASSERT_EQ(location(page), start_page);

    // A navigation inside the origin lands, so one that does not land was refused.
    const std::string here = std::string(start_page) + "?probe=1";
    page.navigate(here);
    ASSERT_EQ(location(page), here);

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
        // The attempt runs after the script has answered, so a page that does leave cannot
        // take the driver's answer with it.
        page.execute("setTimeout(() => { " + std::string(attempt.script) + " }, 0); return null;");
        EXPECT_FALSE(leaves_within(page, here)) << attempt.what << " ended on " << location(page);
        if (location(page) != here) {
            page.navigate(here);
        }
    }
    // The page is still the application's, with the shell's bridge in it.
    EXPECT_EQ(page.execute("return typeof window.__ZUV_SHELL__;"), "object");
}

} // namespace
} // namespace zuv::testing
