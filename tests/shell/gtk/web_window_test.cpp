// The GTK window under a real window manager (openbox, on a display of the test's own): a
// window the manager maximized leaves that state as the frame's rules expect of the shell,
// reporting its earlier bounds at once and ending where it is asked to go.

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "gtk_steps.hpp"
#include "shell/gtk/web_window.hpp"
#include "support/x_window.hpp"

namespace zuv::shell::gtk {
namespace {

using namespace std::chrono_literals;
using testing::XGeometry;
using testing::XWindow;

// Under openbox, on the display of the test's own.
using WebWindowUnderAWindowManager = GtkOnItsOwnDisplay;

TEST_F(WebWindowUnderAWindowManager, LeavingTheManagersMaximizeEndsWhereTheWindowIsAsked) {
    const config::AppContext context{};
    WebWindow window(test_window_config("zuv window test"), context);
    window.set_size({1500, 808});
    window.set_position({50, 26});
    gtk_widget_show(GTK_WIDGET(window.gtk_window()));
    gdk_display_flush(gdk_display_get_default());
    const XWindow x_window = XWindow::find(display, "zuv window test");
    const XGeometry normal{50, 26, 1500, 808};
    ASSERT_TRUE(pumped_until([&] { return x_window.geometry() == normal; }, 10s));
    pumped_until([] { return false; }, 500ms); // the bounds as the window has settled them

    x_window.ask_manager_to_maximize();
    ASSERT_TRUE(pumped_until([&] { return window.is_system_maximized().value_or(false); }, 10s));

    ASSERT_TRUE(window.leave_system_maximize());
    // As the frame's rules read it right after the leave: the bounds it had before.
    EXPECT_FALSE(window.is_system_maximized().value_or(true));
    EXPECT_EQ(window.outer_position(), (Point{50, 26}));
    EXPECT_EQ(window.outer_size(), (Size{1500, 808}));

    // Filling the work area, as the custom maximize asks.
    window.set_position({0, 0});
    window.set_size({1600, 860});
    EXPECT_EQ(window.outer_size(), (Size{1600, 860}));
    const XGeometry work_area{0, 0, 1600, 860};
    const auto filled = [&] {
        return x_window.geometry() == work_area && !x_window.maximized_by_manager();
    };
    EXPECT_TRUE(pumped_until(filled, 10s)) << nlohmann::json(x_window.geometry()).dump();
    EXPECT_FALSE(pumped_until([&] { return !filled(); }, 1s))
        << nlohmann::json(x_window.geometry()).dump();
    EXPECT_EQ(window.outer_position(), (Point{0, 0}));
    EXPECT_EQ(window.outer_size(), (Size{1600, 860}));
}

} // namespace
} // namespace zuv::shell::gtk
