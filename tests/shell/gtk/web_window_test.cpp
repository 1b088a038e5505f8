// The GTK window under a real window manager (openbox, on a display of the test's own): a
// window the manager maximized leaves that state as the frame's rules expect of the shell,
// reporting its earlier bounds at once and ending where it is asked to go.

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "base/c_handle.hpp"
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

// From the map on, before GTK has drawn anything, the server shows the window in its
// background colour (a light page's surface), not black.
TEST_F(WebWindowUnderAWindowManager, TheServerShowsTheBackgroundBeforeGtkHasDrawn) {
    const config::AppContext context{};
    config::WindowConfig config = test_window_config("zuv first frame test");
    config.background = {247, 243, 236, 255};
    WebWindow window(config, context);
    gtk_widget_show(GTK_WIDGET(window.gtk_window()));
    gdk_display_flush(gdk_display_get_default());
    // No turn of GTK's loop from here on, so GTK draws nothing.
    const XWindow x_window = XWindow::find(display, "zuv first frame test");
    ASSERT_GT(x_window.geometry().width, 0);
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window.gtk_window()));
    const CHandle<GdkPixbuf, g_object_unref> frame(gdk_pixbuf_get_from_window(
        surface, 0, 0, gdk_window_get_width(surface), gdk_window_get_height(surface)));
    ASSERT_NE(frame.get(), nullptr);
    const guchar* pixel =
        gdk_pixbuf_read_pixels(frame.get()) +
        gdk_pixbuf_get_height(frame.get()) / 2 * gdk_pixbuf_get_rowstride(frame.get()) +
        gdk_pixbuf_get_width(frame.get()) / 2 * gdk_pixbuf_get_n_channels(frame.get());
    EXPECT_EQ((std::array<int, 3>{pixel[0], pixel[1], pixel[2]}),
              (std::array<int, 3>{247, 243, 236}));
}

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
