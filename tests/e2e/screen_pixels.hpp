#pragma once
// The pixels of part of a managed display's screen as the X server shows them, which is what a
// user sees of the window, unlike the driver's pictures, which the engine draws afresh.

#include <cstdlib>
#include <stdexcept>
#include <string>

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

// How many of the area's pixels are within `tolerance` of `colour` in every channel, as a share
// from 0 to 1.
inline double share_of_colour(const ManagedDisplay& display, const XGeometry& area,
                              const Colour& colour, int tolerance) {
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
    const int channels = gdk_pixbuf_get_n_channels(picture);
    const int stride = gdk_pixbuf_get_rowstride(picture);
    const guchar* pixels = gdk_pixbuf_read_pixels(picture);
    long matching = 0;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            matching += near(pixels + y * stride + x * channels, colour, tolerance) ? 1 : 0;
        }
    }
    g_object_unref(picture);
    gdk_display_close(screen);
    const long all = static_cast<long>(area.width) * area.height;
    return all > 0 ? static_cast<double>(matching) / static_cast<double>(all) : 0.0;
}

} // namespace zuv::testing
