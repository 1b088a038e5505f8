#pragma once
// Pure geometry of the frameless main window: which work area a window belongs to, how it
// is fitted into it, and the rounded region that gives it its corners.

#include <cstdint>
#include <optional>
#include <vector>

namespace zuv::shell {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const Size&) const = default;
};

// A monitor's area without the panels and docks.
struct WorkArea {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const WorkArea&) const = default;

    bool contains(Point point) const;
};

struct Bounds {
    Point position;
    Size size;
    bool operator==(const Bounds&) const = default;
};

// The first work area that holds the window's centre, in the monitors' order.
std::optional<WorkArea> work_area_holding_centre(const std::vector<WorkArea>& monitors,
                                                 Point position, Size size);

// What a fit changes: a new size (only when the window was too large) and a new position
// (only when it differs from the current one).
struct FitChange {
    std::optional<Size> size;
    std::optional<Point> position;
};

// At most 94 % of the work area in each dimension, but never below the window's minimum
// size; centred, or pulled inside the work area. A window larger than the work area keeps
// its top-left corner at the work area's.
FitChange fit_to_work_area(const WorkArea& work, Point position, Size size, Size minimum,
                           bool centre);

// The width and height of the ellipse that rounds each corner: round(24 × scale), halves
// away from zero, saturated to 32 bits; 0 for a scale that is not a number.
std::int32_t corner_size(double scale);

// A rectangle of a region, in pixels of the window.
struct RegionRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const RegionRect&) const = default;
};

// The rounded rectangle (0, 0)-(width, height) whose corners are quarter ellipses `corner`
// pixels wide and high: one rectangle per row of the corner bands (narrowed at both ends)
// and one for the band of full rows between them.
std::vector<RegionRect> rounded_region(std::uint32_t width, std::uint32_t height,
                                       std::int32_t corner);

} // namespace zuv::shell
