// The top bar of the real program, under a window manager on a display of the test's own, where
// the engine draws with software GL: after every change of view, from tab to tab and from the
// account menu to the Dashboard, the window on the X server shows the bar as the page now has
// it (the chip of the active tab under that tab, the area's chip in the Dashboard), in both
// themes. Pictures of the window after the switches go to ZUV_SCREENSHOT_DIR when it is set.

#include <chrono>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "program_fixture.hpp"
#include "screen_picture.hpp"
#include "screen_pixels.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/managed_display.hpp"
#include "support/webdriver.hpp"
#include "support/x_window.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The tab of this id in the dock, as a script expression.
std::string tab(const std::string& id) {
    return "document.querySelector('.dk-chrome .dk-tab[data-tab=" + js(id) + "]')";
}

constexpr char dashboard_chip[] =
    "document.querySelector('.dk-chrome .dk-area-chip[data-area=\"account\"]')";
constexpr char active_chip[] = "document.querySelector('.dk-chrome .dk-indicator')";

class TopBarRepaint : public ::testing::Test {
protected:
    std::map<std::string, std::string> program_environment() const {
        std::map<std::string, std::string> environment = site_environment(folders, site.origin());
        environment.merge(display.environment());
        return environment;
    }

    void switch_to_tab(const std::string& id) {
        ASSERT_NO_FATAL_FAILURE(click(page, tab(id)));
        ASSERT_TRUE(page_says(page, tab(id) + "?.getAttribute('aria-current') === 'page'"));
    }

    void open_dashboard() {
        page.execute("document.querySelector('.dk-account-trigger').click();");
        ASSERT_NO_FATAL_FAILURE(click(page, "[...document.querySelectorAll('[role=menuitem]')]"
                                            ".find((i) => i.textContent.trim() === 'Dashboard')"));
        ASSERT_TRUE(page_says(page, dashboard_chip));
    }

    // The element's box inside the window, a few pixels in from its round ends, on the screen,
    // and its background as sRGB bytes.
    std::pair<XGeometry, Colour> box_of(const std::string& element) {
        const json box = page.execute(
            "const e = " + element +
            "; const r = e.getBoundingClientRect();"
            "const c = document.createElement('canvas').getContext('2d');"
            "c.fillStyle = getComputedStyle(e).backgroundColor; c.fillRect(0, 0, 1, 1);"
            "const [red, green, blue] = c.getImageData(0, 0, 1, 1).data;"
            "return [Math.round(r.left), Math.round(r.top), Math.round(r.width),"
            " Math.round(r.height), red, green, blue];");
        const XGeometry at = window.geometry();
        const int inset = box.at(3).get<int>() / 2;
        return {XGeometry{at.x + box.at(0).get<int>() + inset, at.y + box.at(1).get<int>() + 4,
                          box.at(2).get<int>() - 2 * inset, box.at(3).get<int>() - 8},
                Colour{box.at(4), box.at(5), box.at(6)}};
    }

    // Waits until the screen shows the element's background over most of its box.
    void expect_painted(const std::string& element, const std::string& step) {
        settle(page);
        const auto [area, colour] = box_of(element);
        double share = 0;
        const bool shown = eventually(
            [&] {
                share = share_of_colour(display, area, colour, 24);
                return share > 0.5;
            },
            10s);
        EXPECT_TRUE(shown) << step << ": " << share << " of " << json(area).dump() << " is rgb("
                           << colour.red << "," << colour.green << "," << colour.blue << ")";
    }

    FakeSite site;
    ProgramFolders folders{Motion::full};
    ManagedDisplay display{{1920, 1080, 0}, folders.root()};
    WebDriverSession page{built_program("zuv-skills"), program_environment(), folders.root()};
    XWindow window = XWindow::find(display, "ZUV skills");
};

TEST_F(TopBarRepaint, TheWindowShowsTheBarAfterEveryChangeOfView) {
    ASSERT_NO_FATAL_FAILURE(enter_signed_up(page, site));
    int switches = 0;
    for (const bool dark : {false, true}) {
        if (dark) {
            ASSERT_NO_FATAL_FAILURE(switch_theme(page, true));
        }
        const std::string theme = dark ? "dark" : "light";
        for (int round = 0; round < 2; ++round) {
            ASSERT_NO_FATAL_FAILURE(switch_to_tab("community"));
            expect_painted(active_chip, theme + " " + std::to_string(++switches) + " Community");
            ASSERT_NO_FATAL_FAILURE(switch_to_tab("library"));
            expect_painted(active_chip, theme + " " + std::to_string(++switches) + " Browse");
            ASSERT_NO_FATAL_FAILURE(open_dashboard());
            expect_painted(dashboard_chip, theme + " " + std::to_string(++switches) + " Dashboard");
            ASSERT_NO_FATAL_FAILURE(switch_to_tab("library"));
            expect_painted(active_chip, theme + " " + std::to_string(++switches) + " Browse");
            ASSERT_NO_FATAL_FAILURE(switch_to_tab("explore"));
            expect_painted(active_chip, theme + " " + std::to_string(++switches) + " Collections");
        }
        screen_picture(display, window.geometry(), "program-top-bar-after-switches-" + theme);
    }
    EXPECT_EQ(switches, 20);
}

} // namespace
} // namespace zuv::testing
