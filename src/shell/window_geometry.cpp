/*
 * Computes window placement and shape from plain numbers, keeping no state between calls. A caller
 * can find the work area under a window's centre, pass it to the fit, and build the corner region
 * from the size and the scaled corner. Sums are made in 64 bits and saturated on the way back to
 * 32, so extreme coordinates stop at the limits instead of wrapping.
 */
#include "shell/window_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zuv::shell {
namespace {

constexpr double fit_share = 0.94;

std::uint32_t truncate_to_u32(double value) {
    // Written as a negation so that NaN also gives 0; the cast below is undefined for values out
    // of range.
    if (!(value > 0)) {
        return 0;
    }
    if (value >= 4294967295.0) {
        return std::numeric_limits<std::uint32_t>::max();
    }
    return static_cast<std::uint32_t>(value);
}

// The start of a span of `length` inside [start, start + available), or `start` when the
// span does not fit.
std::int64_t centred(std::int32_t start, std::uint32_t available, std::uint32_t length) {
    // Also keeps the unsigned subtraction below from wrapping.
    if (length >= available) {
        return start;
    }
    return static_cast<std::int64_t>(start) + (available - length) / 2;
}

std::int64_t clamped(std::int32_t current, std::int32_t start, std::uint32_t available,
                     std::uint32_t length) {
    // std::clamp needs its lower bound not above its upper one, which this early return ensures.
    if (length >= available) {
        return start;
    }
    const std::int64_t last = static_cast<std::int64_t>(start) + (available - length);
    return std::clamp<std::int64_t>(current, start, last);
}

std::int32_t saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// The right and bottom edges are exclusive, so a point on the border of two adjoining areas
// belongs to just one.
bool WorkArea::contains(Point point) const {
    return x <= point.x &&
           static_cast<std::int64_t>(point.x) < static_cast<std::int64_t>(x) + width &&
           y <= point.y &&
           static_cast<std::int64_t>(point.y) < static_cast<std::int64_t>(y) + height;
}

std::optional<WorkArea> work_area_holding_centre(const std::vector<WorkArea>& monitors,
                                                 Point position, Size size) {
    const Point centre{saturate(static_cast<std::int64_t>(position.x) + size.width / 2),
                       saturate(static_cast<std::int64_t>(position.y) + size.height / 2)};
    for (const WorkArea& work : monitors) {
        if (work.contains(centre)) {
            return work;
        }
    }
    return std::nullopt;
}

FitChange fit_to_work_area(const WorkArea& work, Point position, Size size, Size minimum,
                           bool centre) {
    const std::uint32_t max_width = truncate_to_u32(work.width * fit_share);
    const std::uint32_t max_height = truncate_to_u32(work.height * fit_share);
    // Never below the minimum the window accepts, unless it was already smaller.
    const Size fitted{
        std::max(std::min(size.width, max_width), std::min(size.width, minimum.width)),
        std::max(std::min(size.height, max_height), std::min(size.height, minimum.height))};
    Point target;
    if (centre) {
        target = {saturate(centred(work.x, work.width, fitted.width)),
                  saturate(centred(work.y, work.height, fitted.height))};
    } else {
        // Uses the fitted size, since the old one could push the window further than needed.
        target = {saturate(clamped(position.x, work.x, work.width, fitted.width)),
                  saturate(clamped(position.y, work.y, work.height, fitted.height))};
    }
    FitChange change;
    if (fitted != size) {
        change.size = fitted;
    }
    if (target != position) {
        change.position = target;
    }
    return change;
}

std::int32_t corner_size(double scale) {
    const double corner = std::round(24.0 * scale);
    // NaN would pass both range checks below and reach the cast.
    if (std::isnan(corner)) {
        return 0;
    }
    if (corner >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (corner <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(corner);
}

std::vector<RegionRect> rounded_region(std::uint32_t width, std::uint32_t height,
                                       std::int32_t corner) {
    const std::int32_t w = saturate(width);
    const std::int32_t h = saturate(height);
    if (w <= 0 || h <= 0) {
        return {};
    }
    // The corner is a full ellipse width, so half of it is the radius. Capping it at the shorter
    // side keeps the top and bottom bands from overlapping; a negative corner gives square ones.
    const std::int32_t band = std::clamp(corner, 0, std::min(w, h)) / 2; // ellipse radius
    if (band == 0) {
        return {{0, 0, w, h}};
    }
    std::vector<RegionRect> rects;
    // For a band of 12, row 0 has dy = 11.5 / 12 and an inset of about 8.57, rounded to 9; a
    // window 100 wide then gets a first row 82 wide starting at x = 9.
    auto inset_at = [&](std::int32_t row) {
        // Distance of the row's centre from the ellipse's centre line, in radii.
        const double dy = (band - (row + 0.5)) / band;
        const double inset = band * (1.0 - std::sqrt(std::max(0.0, 1.0 - dy * dy)));
        return static_cast<std::int32_t>(std::lround(inset));
    };
    for (std::int32_t row = 0; row < band; ++row) {
        const std::int32_t inset = inset_at(row);
        rects.push_back({inset, row, w - 2 * inset, 1});
    }
    // Nothing is left between the bands when they fill the whole height.
    if (h - 2 * band > 0) {
        rects.push_back({0, band, w, h - 2 * band});
    }
    // Mirrors the top band: the insets are taken in reverse, so the last row is the narrowest.
    for (std::int32_t row = 0; row < band; ++row) {
        const std::int32_t inset = inset_at(band - 1 - row);
        rects.push_back({inset, h - band + row, w - 2 * inset, 1});
    }
    return rects;
}

} // namespace zuv::shell
