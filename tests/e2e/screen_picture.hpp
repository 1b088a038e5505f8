#pragma once
// A picture of part of a managed display's screen, as the X server shows it: the program's
// window with what stands in front of it (a dialog, a menu, a second window), which the
// driver's pictures of the page leave out. It goes to ZUV_SCREENSHOT_DIR when that is set.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <gdk/gdk.h>

#include "support/managed_display.hpp"
#include "support/x_window.hpp"

namespace zuv::testing {

inline void screen_picture(const ManagedDisplay& display, const XGeometry& area,
                           const std::string& name) {
    const char* folder = std::getenv("ZUV_SCREENSHOT_DIR");
    if (folder == nullptr || *folder == '\0') {
        return;
    }
    gdk_set_allowed_backends("x11");
    GdkDisplay* screen = gdk_display_open(display.name().c_str());
    ASSERT_NE(screen, nullptr) << display.name();
    GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(screen));
    GdkPixbuf* picture = gdk_pixbuf_get_from_window(root, area.x, area.y, area.width, area.height);
    ASSERT_NE(picture, nullptr);
    std::filesystem::create_directories(folder);
    const std::string file = (std::filesystem::path(folder) / (name + ".png")).string();
    GError* error = nullptr;
    EXPECT_TRUE(gdk_pixbuf_save(picture, file.c_str(), "png", &error, nullptr))
        << (error != nullptr ? error->message : file);
    if (error != nullptr) {
        g_error_free(error);
    }
    g_object_unref(picture);
    gdk_display_close(screen);
}

} // namespace zuv::testing
