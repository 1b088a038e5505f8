#pragma once
// The pixels of part of a managed display's screen as the X server shows them, which is what a
// user sees of the window, unlike the driver's pictures, which the engine draws afresh.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gdk/gdk.h>

#include "support/managed_display.hpp"
#include "support/x_window.hpp"

namespace zuv::testing {

struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

inline bool near(const guchar* pixel, const Colour& colour, int tolerance) {
    return std::abs(pixel[0] - colour.red) <= tolerance &&
           std::abs(pixel[1] - colour.green) <= tolerance &&
           std::abs(pixel[2] - colour.blue) <= tolerance;
}

// An area of the screen, in screen coordinates, and its pixels as red, green and blue bytes,
// row after row.
struct ScreenPatch {
    XGeometry area;
    std::vector<guchar> rgb;
};

// The part of `picture` from its point (`left`, `top`) on, as large as `area`, as the patch of
// `area`; the part lies inside the picture.
inline ScreenPatch patch_of_picture(const GdkPixbuf* picture, int left, int top,
                                    const XGeometry& area) {
    const int channels = gdk_pixbuf_get_n_channels(picture);
    const int stride = gdk_pixbuf_get_rowstride(picture);
    const guchar* pixels = gdk_pixbuf_read_pixels(picture);
    ScreenPatch patch{area, {}};
    patch.rgb.reserve(static_cast<std::size_t>(area.width) * area.height * 3);
    for (int y = top; y < top + area.height; ++y) {
        for (int x = left; x < left + area.width; ++x) {
            const guchar* pixel = pixels + y * stride + x * channels;
            patch.rgb.insert(patch.rgb.end(), pixel, pixel + 3);
        }
    }
    return patch;
}

// What the screen shows in the area now; throws when the display gives no picture.
inline ScreenPatch screen_patch(const ManagedDisplay& display, const XGeometry& area) {
    gdk_set_allowed_backends("x11");
    GdkDisplay* screen = gdk_display_open(display.name().c_str());
    if (screen == nullptr) {
        throw std::runtime_error("cannot open the display " + display.name());
    }
    GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(screen));
    GdkPixbuf* picture = gdk_pixbuf_get_from_window(root, area.x, area.y, area.width, area.height);
    if (picture == nullptr) {
        gdk_display_close(screen);
        throw std::runtime_error("no picture of the screen");
    }
    ScreenPatch patch = patch_of_picture(picture, 0, 0, area);
    g_object_unref(picture);
    gdk_display_close(screen);
    return patch;
}

// The part of `whole` that lies in `area`, which lies inside it.
inline ScreenPatch patch_part(const ScreenPatch& whole, const XGeometry& area) {
    ScreenPatch part{area, {}};
    part.rgb.reserve(static_cast<std::size_t>(area.width) * area.height * 3);
    for (int y = area.y; y < area.y + area.height; ++y) {
        const auto row =
            whole.rgb.begin() + (static_cast<std::ptrdiff_t>(y - whole.area.y) * whole.area.width +
                                 (area.x - whole.area.x)) *
                                    3;
        part.rgb.insert(part.rgb.end(), row, row + static_cast<std::ptrdiff_t>(area.width) * 3);
    }
    return part;
}

// How many of the pixels of two pictures of one area differ by more than `tolerance` in a
// channel, as a share from 0 to 1; 1 for pictures of different areas.
inline double share_differing(const ScreenPatch& one, const ScreenPatch& other, int tolerance) {
    if (!(one.area == other.area) || one.rgb.size() != other.rgb.size() || one.rgb.empty()) {
        return 1.0;
    }
    std::size_t differing = 0;
    for (std::size_t i = 0; i < one.rgb.size(); i += 3) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            if (std::abs(one.rgb[i + channel] - other.rgb[i + channel]) > tolerance) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(one.rgb.size() / 3);
}

// The smallest box, relative to the area's corner, that holds every pixel of two pictures of one
// area differing by more than `tolerance` in a channel; empty (zero size) when none differ.
inline XGeometry differing_box(const ScreenPatch& one, const ScreenPatch& other, int tolerance) {
    if (!(one.area == other.area) || one.rgb.size() != other.rgb.size()) {
        return {0, 0, one.area.width, one.area.height};
    }
    const int width = one.area.width;
    int left = width, top = one.area.height, right = -1, bottom = -1;
    for (std::size_t i = 0; i < one.rgb.size(); i += 3) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            if (std::abs(one.rgb[i + channel] - other.rgb[i + channel]) > tolerance) {
                const int pixel = static_cast<int>(i / 3);
                left = std::min(left, pixel % width);
                right = std::max(right, pixel % width);
                top = std::min(top, pixel / width);
                bottom = std::max(bottom, pixel / width);
                break;
            }
        }
    }
    if (right < 0) {
        return {};
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

// Saves the picture as a PNG file; false when it cannot.
inline bool save_patch(const ScreenPatch& patch, const std::filesystem::path& file) {
    GdkPixbuf* picture = gdk_pixbuf_new_from_data(
        const_cast<guchar*>(patch.rgb.data()), GDK_COLORSPACE_RGB, FALSE, 8, patch.area.width,
        patch.area.height, patch.area.width * 3, nullptr, nullptr);
    if (picture == nullptr) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const bool saved = gdk_pixbuf_save(picture, file.c_str(), "png", nullptr, nullptr);
    g_object_unref(picture);
    return saved;
}

// How many of the area's pixels are within `tolerance` of `colour` in every channel, as a share
// from 0 to 1.
inline double share_of_colour(const ManagedDisplay& display, const XGeometry& area,
                              const Colour& colour, int tolerance) {
    const ScreenPatch patch = screen_patch(display, area);
    if (patch.rgb.empty()) {
        return 0.0;
    }
    std::size_t matching = 0;
    for (std::size_t i = 0; i < patch.rgb.size(); i += 3) {
        matching += near(&patch.rgb[i], colour, tolerance) ? 1 : 0;
    }
    return static_cast<double>(matching) / static_cast<double>(patch.rgb.size() / 3);
}

} // namespace zuv::testing
