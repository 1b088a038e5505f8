/*
 * Checks the pure arithmetic that places and shapes a window: fitting it to a work area, finding
 * the monitor that holds its centre, scaling the corner and cutting the rounded outline into
 * rectangles. No real window or screen is involved; inputs are plain numbers and results are
 * compared exactly. The tests share no state, so they can run in any order.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "shell/window_geometry.hpp"

namespace zuv::shell {
namespace {

struct FitCase {
    const char* name;
    WorkArea work;
    Point position;
    Size size;
    bool centre;
    // An empty optional means the window needs no such change, which differs from a change to the
    // same value. Size and position are judged apart, so a window may be moved without being
    // resized.
    std::optional<Size> new_size;
    std::optional<Point> new_position;
};

TEST(FitToWorkArea, Table) {
    const Size minimum{1180, 760};
    // The size limit per axis is 94 % of the work area, but not less than the minimum: 1080 gives
    // 1015, while 728 gives 684 and so 760. Centring uses the new size: (1920 - 1804) / 2 = 58 and
    // (1080 - 1015) / 2 = 32, plus the origin of the work area. Where the window is larger than
    // the area, the offset would be negative, as with (728 - 760) / 2, and the top or left edge is
    // used instead.
    const FitCase cases[] = {
        {"large window shrinks to 94 % and centres",
         {0, 0, 1920, 1080},
         {0, 0},
         {1900, 1060},
         true,
         Size{1804, 1015},
         Point{58, 32}},
        {"fitting window is only centred",
         {0, 0, 1920, 1080},
         {0, 0},
         {1500, 980},
         true,
         std::nullopt,
         Point{210, 50}},
        {"already in place: untouched",
         {0, 0, 1920, 1080},
         {210, 50},
         {1500, 980},
         true,
         std::nullopt,
         std::nullopt},
        {"centred in the second monitor",
         {1920, 0, 2560, 1400},
         {2000, 10},
         {1500, 980},
         true,
         std::nullopt,
         Point{2450, 210}},
        {"clamped back inside on the right",
         {0, 0, 1920, 1080},
         {1000, 300},
         {1500, 980},
         false,
         std::nullopt,
         Point{420, 100}},
        {"clamped back inside on the left",
         {100, 50, 1920, 1080},
         {-40, -10},
         {1500, 980},
         false,
         std::nullopt,
         Point{100, 50}},
        {"inside already: clamp keeps it",
         {0, 0, 1920, 1080},
         {30, 40},
         {1500, 980},
         false,
         std::nullopt,
         std::nullopt},
        {"small screen keeps the minimum, top-left",
         {0, 0, 1024, 700},
         {300, 300},
         {1500, 980},
         true,
         Size{1180, 760},
         Point{0, 0}},
        {"small height only: width 94 %, height minimum",
         {0, 0, 1366, 728},
         {0, 0},
         {1500, 980},
         true,
         Size{1284, 760},
         Point{41, 0}},
        {"small screen, clamped: top-left of the work area",
         {10, 20, 1024, 700},
         {300, 300},
         {1500, 980},
         false,
         Size{1180, 760},
         Point{10, 20}},
        {"window below its minimum is not grown",
         {0, 0, 1000, 600},
         {0, 0},
         {900, 500},
         true,
         std::nullopt,
         Point{50, 50}},
    };
    for (const FitCase& c : cases) {
        const FitChange change = fit_to_work_area(c.work, c.position, c.size, minimum, c.centre);
        EXPECT_EQ(change.size, c.new_size) << c.name;
        EXPECT_EQ(change.position, c.new_position) << c.name;
    }
}

TEST(FitToWorkArea, NinetyFourPercentTruncates) {
    // 1366 × 0.94 = 1284.04 and 768 × 0.94 = 721.92: truncated, not rounded.
    const FitChange change =
        fit_to_work_area({0, 0, 1366, 768}, {0, 0}, {3000, 3000}, {0, 0}, true);
    // The minimum is zero here so that it cannot hide the truncated height. The extra parentheses
    // keep the macro from splitting the braces at the comma.
    EXPECT_EQ(change.size, (Size{1284, 721}));
}

TEST(WorkAreaHoldingCentre, FirstMonitorHoldingTheCentre) {
    const std::vector<WorkArea> monitors = {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}};
    // Half the width is added to x: 1520 + 400 = 1920 is the first column of the second monitor,
    // and 1519 + 400 = 1919 the last of the first.
    EXPECT_EQ(work_area_holding_centre(monitors, {1520, 0}, {800, 600}), monitors[1]);
    EXPECT_EQ(work_area_holding_centre(monitors, {1519, 0}, {800, 600}), monitors[0]);
    EXPECT_EQ(work_area_holding_centre(monitors, {1000, 0}, {800, 600}), monitors[0]);
    // The right and bottom edges belong to no monitor.
    EXPECT_FALSE(work_area_holding_centre(monitors, {3440, 0}, {800, 600}));
    // The centre is at y = 780 + 300 = 1080, one past the last row of both monitors.
    EXPECT_FALSE(work_area_holding_centre(monitors, {0, 780}, {800, 600}));
    EXPECT_FALSE(work_area_holding_centre({}, {0, 0}, {800, 600}));
}

TEST(CornerSize, ByScale) {
    // The corner is 24 times the scale, rounded to the nearest: 1.0625 gives 25.5 and so 26. NaN
    // gives 0 and a huge scale stops at the largest 32-bit value, since converting either straight
    // to an integer would be undefined.
    const std::pair<double, std::int32_t> cases[] = {
        {1.0, 24}, {1.25, 30},  {1.5, 36},         {2.0, 48},          {1.0625, 26},
        {0.0, 0},  {-1.0, -24}, {std::nan(""), 0}, {1e12, 2147483647},
    };
    for (const auto& [scale, corner] : cases) {
        EXPECT_EQ(corner_size(scale), corner) << scale;
    }
}

TEST(RoundedRegion, RowsNarrowTowardTheCorners) {
    const auto region = rounded_region(200, 100, 24);
    // 12 rows of the top band, the middle band, 12 rows of the bottom band.
    ASSERT_EQ(region.size(), 25u);
    // The corner size is a diameter, so each band is 12 rows high and the middle one spans y = 12
    // to 87, which is 100 - 2 × 12 = 76 rows.
    EXPECT_EQ(region[12], (RegionRect{0, 12, 200, 76}));
    // The top row is the narrowest and the band widens row by row, mirrored below.
    for (size_t row = 0; row < 12; ++row) {
        EXPECT_EQ(region[row].y, static_cast<int>(row));
        EXPECT_EQ(region[row].height, 1);
        // The right edge mirrors the left one: a row starting at x = 7 has to end at 193.
        EXPECT_EQ(region[row].x + region[row].width, 200 - region[row].x);
        EXPECT_EQ(region[24 - row].x, region[row].x);
        // Rectangles are listed from top to bottom, so index 24 is the last row, y = 99.
        EXPECT_EQ(region[24 - row].y, 99 - static_cast<int>(row));
        if (row > 0) {
            EXPECT_LE(region[row].x, region[row - 1].x);
        }
    }
    EXPECT_GT(region[0].x, 6);
    EXPECT_EQ(region[11].x, 0);
}

TEST(RoundedRegion, EdgeSizes) {
    EXPECT_TRUE(rounded_region(0, 100, 24).empty());
    EXPECT_EQ(rounded_region(50, 40, 0), (std::vector<RegionRect>{{0, 0, 50, 40}}));
    // A corner larger than the window is cut down to it: no negative band.
    for (const RegionRect& rect : rounded_region(10, 10, 48)) {
        EXPECT_GE(rect.width, 0);
        EXPECT_GE(rect.x, 0);
    }
}

} // namespace
} // namespace zuv::shell
