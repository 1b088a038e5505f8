/*
 * Checks how the main window is placed, maximized and given its outline, on a fake window that
 * records what is done to it. Maximizing here means setting the window to its monitor's work area,
 * while the earlier bounds go into a SavedBounds that toggling, restoring and the state check all
 * read. shape_main_window fits and centres the window and adds the event handlers, so a test that
 * fires events calls it first. The region tests call their rule directly and count the regions the
 * window received.
 */
#include <gtest/gtest.h>

#include "support/fake_window.hpp"
#include "app/window/main_window_frame.hpp"

namespace zuv::app {
namespace {

using shell::Bounds;
using shell::Point;
using shell::Size;
using shell::WindowEvent;
using shell::WorkArea;
using testing::FakeWindow;

constexpr WorkArea left_monitor{0, 0, 1920, 1040};
// Starts where the left one ends and differs in size, so a result names its monitor without doubt.
constexpr WorkArea right_monitor{1920, 0, 2560, 1400};

FakeWindow window_on_two_monitors(Point position, Size size) {
    FakeWindow window;
    window.monitors = std::vector<WorkArea>{left_monitor, right_monitor};
    window.primary = left_monitor;
    window.position = position;
    window.size = size;
    return window;
}

TEST(MonitorWorkArea, FollowsTheWindowsCentreThenCurrentThenPrimary) {
    // The centre is 2000 + 400 = 2400 across and 100 + 300 = 400 down, which lies on the right
    // monitor.
    FakeWindow on_right = window_on_two_monitors({2000, 100}, {800, 600});
    EXPECT_EQ(monitor_work_area(on_right), right_monitor);

    // The centre, at -2600 and -2700, is on no monitor, so the window's current monitor decides,
    // and the primary one once that is gone.
    FakeWindow off_screen = window_on_two_monitors({-3000, -3000}, {800, 600});
    off_screen.current = right_monitor;
    EXPECT_EQ(monitor_work_area(off_screen), right_monitor);
    off_screen.current.reset();
    EXPECT_EQ(monitor_work_area(off_screen), left_monitor);

    FakeWindow unknown_position = window_on_two_monitors({2000, 100}, {800, 600});
    // Without a position there is no centre to go by, even though the size is known.
    unknown_position.position.reset();
    EXPECT_EQ(monitor_work_area(unknown_position), left_monitor);
    unknown_position.primary.reset();
    // With the last source gone the result is empty, and callers have to allow for that.
    EXPECT_FALSE(monitor_work_area(unknown_position));
}

TEST(CustomMaximize, TogglingTwiceRestoresTheSavedBounds) {
    FakeWindow window = window_on_two_monitors({100, 80}, {1300, 800});
    SavedBounds saved;

    toggle_custom_maximize(window, saved);
    EXPECT_EQ(window.position, (Point{0, 0}));
    EXPECT_EQ(window.size, (Size{1920, 1040}));
    EXPECT_TRUE(is_custom_maximized(window, saved));
    // The bounds from before the maximize are kept for as long as it lasts.
    EXPECT_EQ(saved.peek(), (Bounds{{100, 80}, {1300, 800}}));

    toggle_custom_maximize(window, saved);
    EXPECT_EQ(window.position, (Point{100, 80}));
    EXPECT_EQ(window.size, (Size{1300, 800}));
    EXPECT_FALSE(saved.peek());
    EXPECT_FALSE(is_custom_maximized(window, saved));
}

TEST(CustomMaximize, FillingTheWorkAreaAgainKeepsTheFirstSavedBounds) {
    FakeWindow window = window_on_two_monitors({100, 80}, {1300, 800});
    SavedBounds saved;
    maximize_to_work_area(window, saved);
    // The window already fills the work area. Saving again would replace the bounds at 100, 80
    // with the maximized ones, and a restore would then change nothing.
    maximize_to_work_area(window, saved);
    EXPECT_EQ(saved.peek(), (Bounds{{100, 80}, {1300, 800}}));

    // Nothing saved while the window happens to fill the work area: no save, no move.
    FakeWindow filled = window_on_two_monitors({0, 0}, {1920, 1040});
    SavedBounds empty;
    // Filling the work area is not enough: without saved bounds the window does not count as
    // custom-maximized.
    EXPECT_FALSE(is_custom_maximized(filled, empty));
    toggle_custom_maximize(filled, empty);
    EXPECT_FALSE(empty.peek());
    EXPECT_EQ(filled.size, (Size{1920, 1040}));
}

TEST(CustomMaximize, RestoreIntoAShrunkenMonitorEndsInsideIt) {
    // The centre is at 3200, 800, on the right monitor. Its size of 2200 by 1200 is more than the
    // left monitor can hold, so the saved bounds cannot be restored as they are.
    FakeWindow window = window_on_two_monitors({2100, 200}, {2200, 1200});
    SavedBounds saved;
    maximize_to_work_area(window, saved);
    // The right monitor goes away.
    window.monitors = std::vector<WorkArea>{left_monitor};
    window.current = left_monitor;
    restore_saved_bounds(window, saved);
    ASSERT_TRUE(window.size && window.position);
    // The limit is 94 % of the work area, cut to whole pixels: 1804 wide and 977 high.
    EXPECT_LE(window.size->width, static_cast<std::uint32_t>(1920 * 0.94));
    EXPECT_LE(window.size->height, static_cast<std::uint32_t>(1040 * 0.94));
    EXPECT_GE(window.position->x, 0);
    EXPECT_LE(window.position->x + static_cast<int>(window.size->width), 1920);
}

TEST(CustomMaximize, RestoreWithNothingSavedCentresTheWindow) {
    FakeWindow window = window_on_two_monitors({10, 10}, {1300, 800});
    SavedBounds saved;
    restore_saved_bounds(window, saved);
    // Centred at 310, 120, and not left at 10, 10.
    EXPECT_EQ(window.position, (Point{(1920 - 1300) / 2, (1040 - 800) / 2}));
}

TEST(SystemMaximize, EndsInTheCustomMaximize) {
    FakeWindow window = window_on_two_monitors({100, 80}, {1300, 800});
    auto saved = std::make_shared<SavedBounds>();
    // Adds the handler that the fired events below depend on. The window's 1300 by 800 is within
    // 94 % of the work area, so its size stays as it is.
    shape_main_window(window, saved);
    window.calls.clear();

    window.system_maximized = true;
    // The handler sees the system's maximize, leaves it and fills the work area instead.
    window.fire(WindowEvent::Resized);
    EXPECT_EQ(window.left_system_maximize, 1);
    EXPECT_EQ(window.size, (Size{1920, 1040}));
    EXPECT_TRUE(is_custom_maximized(window, *saved));

    // Again while custom-maximized: back to the saved bounds.
    window.system_maximized = true;
    window.fire(WindowEvent::Resized);
    EXPECT_EQ(window.size, (Size{1300, 800}));

    // Other events and a resize that is no system maximize change nothing.
    window.calls.clear();
    window.fire(WindowEvent::Moved);
    window.fire(WindowEvent::Resized);
    EXPECT_TRUE(window.calls.empty());
}

TEST(Setup, FitsCentresAndShapesTheWindow) {
    FakeWindow window;
    window.monitors = std::vector<WorkArea>{{0, 0, 1366, 728}};
    auto saved = std::make_shared<SavedBounds>();
    shape_main_window(window, saved);
    // 94 % of 1366 is 1284; the height stays at the window's minimum of 760 and the window
    // starts at the top of the work area.
    EXPECT_EQ(window.size, (Size{1284, 760}));
    // (1366 - 1284) / 2 = 41. Centring the height would give (728 - 760) / 2 = -16, above the work
    // area, so it is held at 0.
    EXPECT_EQ(window.position, (Point{41, 0}));
    ASSERT_FALSE(window.regions.empty());
    EXPECT_TRUE(window.regions.back().has_value());
    // One handler for the system's maximize and one for the region; a window without shapes gets
    // only the first.
    EXPECT_EQ(window.handlers.size(), 2u);
}

TEST(Setup, WithoutShapesOnlyTheMaximizeHandler) {
    FakeWindow window;
    window.monitors = std::vector<WorkArea>{{0, 0, 1920, 1040}};
    window.shapes = false;
    shape_main_window(window, std::make_shared<SavedBounds>());
    EXPECT_TRUE(window.regions.empty());
    EXPECT_EQ(window.handlers.size(), 1u);
}

TEST(RegionRule, ReshapesOnlyWhenSizeStateOrCornerChange) {
    FakeWindow window;
    window.size = Size{1200, 800};
    // Carried from call to call, so that the rule can tell whether anything has changed since the
    // last region.
    WindowShape shape;
    apply_region_rule(window, shape);
    apply_region_rule(window, shape);
    ASSERT_EQ(window.regions.size(), 1u);

    window.scale = 1.5; // moved to a monitor of another scale: corner 24 -> 36
    apply_region_rule(window, shape);
    ASSERT_EQ(window.regions.size(), 2u);
    // The first point's x depends on the corner, so it shows that the scaled radius of 36 was
    // used.
    EXPECT_EQ(window.regions.back()->front().x, shell::rounded_region(1200, 800, 36).front().x);

    window.system_maximized = true; // no region while the system maximizes the window
    apply_region_rule(window, shape);
    ASSERT_EQ(window.regions.size(), 3u);
    // An entry without a value is a call that removes the region, so it still counts as a change.
    EXPECT_FALSE(window.regions.back().has_value());

    window.size = Size{0, 800};
    apply_region_rule(window, shape);
    window.scale.reset();
    window.size = Size{900, 700};
    apply_region_rule(window, shape);
    // Neither the width of zero nor the unknown scale led to another region: the count is still
    // three.
    EXPECT_EQ(window.regions.size(), 3u);
}

} // namespace
} // namespace zuv::app
