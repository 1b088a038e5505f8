// The frameless main window of the real program under a real window manager (openbox): every
// maximize the system makes ends in the program's own, which fills the work area, and a
// second one puts the earlier bounds back. The geometry is read from the X server.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "program_fixture.hpp"
#include "support/managed_display.hpp"
#include "support/webdriver.hpp"
#include "support/x_window.hpp"

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;

// A 1600 × 900 screen whose bottom 40 pixels belong to a panel.
constexpr ManagedDisplay::Layout screen{1600, 900, 40};
constexpr XGeometry work_area{0, 0, 1600, 860};
// The configured 1500 × 980 window, shrunk to 94 % of the work area's height and centred.
constexpr XGeometry normal{50, 26, 1500, 808};

// The program on the managed display. Its GTK settings let a double press take up to a second:
// the presses of a loaded test machine can arrive that far apart.
std::map<std::string, std::string> slow_double_click_environment(const ProgramFolders& folders,
                                                                 const ManagedDisplay& display) {
    std::map<std::string, std::string> environment = folders.environment();
    std::ofstream(folders.gtk_settings(), std::ios::app) << "gtk-double-click-time=1000\n";
    environment.merge(display.environment());
    return environment;
}

class WindowManagerMaximize : public ::testing::Test {
protected:
    // The window ends at these bounds, not maximized by the window manager, and stays there.
    ::testing::AssertionResult settles_at(const XGeometry& expected) {
        const auto there = [&] {
            return window.geometry() == expected && !window.maximized_by_manager();
        };
        if (!eventually(there, 10s)) {
            return ::testing::AssertionFailure() << describe();
        }
        if (eventually([&] { return !there(); }, 1s)) {
            return ::testing::AssertionFailure() << "left the bounds again: " << describe();
        }
        return ::testing::AssertionSuccess();
    }

    std::string describe() {
        return nlohmann::json(window.geometry()).dump() +
               (window.maximized_by_manager() ? " maximized by the window manager" : "");
    }

    nlohmann::json toggle_maximize() {
        return page.execute_async("const done = arguments[arguments.length - 1];"
                                  "window.__ZUV_SHELL__.invoke('window_toggle_maximize', {})"
                                  ".then(v => done({ok: true, value: v}),"
                                  " e => done({ok: false, error: e}));");
    }

    ProgramFolders folders;
    ManagedDisplay display{screen, folders.root()};
    WebDriverSession page{built_program("zuv-skills"),
                          slow_double_click_environment(folders, display), folders.root()};
    XWindow window = XWindow::find(display, "ZUV skills");
};

TEST_F(WindowManagerMaximize, DoublePressOnTheDragRegionAlternatesWithTheNormalBounds) {
    ASSERT_TRUE(settles_at(normal));
    // A strip across the top of the page, as the top bar marks it.
    page.execute("const strip = document.createElement('div');"
                 "strip.setAttribute('data-zuv-drag-region', '');"
                 "strip.style.cssText = 'position:fixed;left:0;top:0;right:0;height:60px;"
                 "z-index:2147483647';"
                 "document.body.append(strip); return null;");

    window.double_press(400, 30);
    EXPECT_TRUE(settles_at(work_area));

    // Elsewhere on the strip: at the same point GTK could take the next press for a third.
    window.double_press(700, 30);
    EXPECT_TRUE(settles_at(normal));
}

TEST_F(WindowManagerMaximize, ManagerMaximizeFillsTheWorkAreaThenRestores) {
    ASSERT_TRUE(settles_at(normal));

    window.ask_manager_to_maximize();
    EXPECT_TRUE(settles_at(work_area));

    // Of the window that already fills the work area: back to the bounds it had.
    window.ask_manager_to_maximize();
    EXPECT_TRUE(settles_at(normal));
}

TEST_F(WindowManagerMaximize, TheCommandNeverFindsTheWindowLeftMaximizedByTheManager) {
    ASSERT_TRUE(settles_at(normal));
    const nlohmann::json answered{{"ok", true}, {"value", nullptr}};

    EXPECT_EQ(toggle_maximize(), answered);
    EXPECT_TRUE(settles_at(work_area));

    window.ask_manager_to_maximize();
    EXPECT_TRUE(settles_at(normal));

    EXPECT_EQ(toggle_maximize(), answered);
    EXPECT_TRUE(settles_at(work_area));
}

} // namespace
} // namespace zuv::testing
