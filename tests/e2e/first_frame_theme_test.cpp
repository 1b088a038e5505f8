// The real program's first frames, as the X server shows them from the moment its window is
// mapped until its page has painted, on a display of the test's own (nothing else is drawn
// there). With the light theme stored (on a light desktop, where the page paints light too) no
// frame shows the dark surface; with the dark theme stored the window opens on the dark one.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <gdk/gdk.h>

#include "program_fixture.hpp"
#include "support/managed_display.hpp"

// The one call of GDK's X11 backend the test makes, declared here rather than through
// <gdk/gdkx.h>: that header brings Xlib's macros (Success, None, Status), which break the
// headers of the test sources compiled in the same unit.
extern "C" GdkWindow* gdk_x11_window_foreign_new_for_display(GdkDisplay* display,
                                                             unsigned long window);

namespace zuv::testing {
namespace {

using namespace std::chrono_literals;

struct FrameShares {
    double dark = 0;  // pixels near the dark surface #070709
    double light = 0; // pixels near the light surface #F7F3EC
};

FrameShares shares_of(GdkPixbuf* frame) {
    const int width = gdk_pixbuf_get_width(frame);
    const int height = gdk_pixbuf_get_height(frame);
    const int stride = gdk_pixbuf_get_rowstride(frame);
    const int channels = gdk_pixbuf_get_n_channels(frame);
    const guchar* pixels = gdk_pixbuf_read_pixels(frame);
    long dark = 0;
    long light = 0;
    for (int y = 0; y < height; y += 4) {
        for (int x = 0; x < width; x += 4) {
            const guchar* pixel = pixels + y * stride + x * channels;
            const auto near = [&](int r, int g, int b) {
                return std::abs(pixel[0] - r) <= 12 && std::abs(pixel[1] - g) <= 12 &&
                       std::abs(pixel[2] - b) <= 12;
            };
            dark += near(7, 7, 9) ? 1 : 0;
            light += near(247, 243, 236) ? 1 : 0;
        }
    }
    const double samples = static_cast<double>(((width + 3) / 4) * ((height + 3) / 4));
    return {dark / samples, light / samples};
}

// The program's visible top-level window on the display, found by its process.
std::string visible_window_of(const ManagedDisplay& display, int pid) {
    std::string found;
    eventually(
        [&] {
            try {
                found = display.run("xdotool",
                                    {"search", "--onlyvisible", "--pid", std::to_string(pid)});
            } catch (const std::runtime_error&) {
                found.clear();
            }
            return !found.empty();
        },
        60s);
    return found.substr(0, found.find('\n'));
}

class FirstFrameTheme : public ::testing::TestWithParam<const char*> {};

TEST_P(FirstFrameTheme, NoFrameShowsTheOtherThemesSurface) {
    const std::string theme = GetParam();
    ProgramFolders folders{Motion::full};
    std::filesystem::create_directories(folders.data_dir());
    std::ofstream(folders.data_dir() / "state.json")
        << R"({"preferences": {"theme": ")" << theme << R"("}})";
    ManagedDisplay display({1600, 1000, 0}, folders.root());
    auto environment = folders.environment();
    environment.merge(display.environment());
    // The X server's picture of the window holds the page only when the page is drawn without
    // GL composition.
    environment["WEBKIT_DISABLE_COMPOSITING_MODE"] = "1";
    const auto program = std::make_unique<ChildProcess>(
        built_program("zuv-skills"), std::vector<std::string>{}, environment, folders.root());

    const std::string id = visible_window_of(display, program->pid());
    ASSERT_FALSE(id.empty()) << program->standard_error();
    gdk_set_allowed_backends("x11");
    GdkDisplay* screen = gdk_display_open(display.name().c_str());
    ASSERT_NE(screen, nullptr);
    GdkWindow* window =
        gdk_x11_window_foreign_new_for_display(screen, std::strtoul(id.c_str(), nullptr, 10));
    ASSERT_NE(window, nullptr);

    // As fast as the server gives them, from the map until the page has painted its surface
    // (the splash, then the entry screen) and a while longer.
    const char* folder = std::getenv("ZUV_SCREENSHOT_DIR");
    std::vector<FrameShares> frames;
    bool painted = false;
    const auto until = std::chrono::steady_clock::now() + 20s;
    auto painted_at = until;
    while (std::chrono::steady_clock::now() < std::min(until, painted_at + 1s)) {
        GdkPixbuf* frame = gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window),
                                                      gdk_window_get_height(window));
        if (frame == nullptr) {
            continue;
        }
        if (frames.empty() && folder != nullptr && *folder != '\0') {
            std::filesystem::create_directories(folder);
            const std::string file =
                (std::filesystem::path(folder) / ("first-frame-" + theme + ".png")).string();
            gdk_pixbuf_save(frame, file.c_str(), "png", nullptr, nullptr);
        }
        frames.push_back(shares_of(frame));
        g_object_unref(frame);
        // The page has painted once the window shows anything but its own surface.
        const FrameShares& last = frames.back();
        if (!painted && std::max(last.light, last.dark) < 0.9) {
            painted = true;
            painted_at = std::chrono::steady_clock::now();
        }
    }
    g_object_unref(window);
    gdk_display_close(screen);

    ASSERT_TRUE(painted) << frames.size() << " frames, none with the page";
    if (theme == "dark") {
        // The page's own start follows its web storage, which this fresh profile does not have:
        // only the window's first frame is the shell's.
        EXPECT_GT(frames.front().dark, 0.9);
        return;
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_LT(frames[i].dark, 0.2)
            << "frame " << i << " of " << frames.size() << " shows the dark surface";
    }
}

INSTANTIATE_TEST_SUITE_P(StoredTheme, FirstFrameTheme, ::testing::Values("light", "dark"));

} // namespace
} // namespace zuv::testing
