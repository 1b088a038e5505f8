// A picture input of the main window's view opens GTK's own file chooser, in front of the
// window, and a user drives it with the X server's keys: the file typed into its location field
// reaches the page as the input's file, and Escape closes it with the page's cancel and no file.
// The folder mode beside it leaves such inputs to the engine.

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "gtk_steps.hpp"
#include "support/x_window.hpp"

namespace zuv::shell::gtk {
namespace {

using namespace std::chrono_literals;
using testing::XWindow;

constexpr char picture_input_page[] =
    "<!doctype html><input id=picture type=file accept=\"image/png,image/jpeg,image/webp\">";

// Clicks the input; window.chosen then says what came: the file's name, size and type, or
// "cancelled".
constexpr char picture_input_click[] =
    "(() => { window.chosen = null; const input = document.getElementById('picture');"
    "input.addEventListener('change', () => { const f = input.files[0];"
    " window.chosen = f ? f.name + '|' + f.size + '|' + f.type : 'none'; }, {once: true});"
    "input.addEventListener('cancel', () => { window.chosen = 'cancelled'; }, {once: true});"
    "input.click(); return 'clicked'; })()";

// A small PNG, as a user's picture on disk.
void write_picture(const std::filesystem::path& file) {
    std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)> pixbuf(
        gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 64, 64), g_object_unref);
    ASSERT_NE(pixbuf, nullptr);
    gdk_pixbuf_fill(pixbuf.get(), 0x3a6ea5ffU);
    GError* error = nullptr;
    ASSERT_TRUE(gdk_pixbuf_save(pixbuf.get(), file.c_str(), "png", &error, nullptr))
        << (error ? error->message : "?");
}

using PictureChooser = GtkOnItsOwnDisplay;

TEST_F(PictureChooser, TheFileTypedIntoGtksChooserReachesThePageAndEscapeCancels) {
    const std::filesystem::path pictures = dir / "Pictures";
    std::filesystem::create_directories(pictures);
    const std::filesystem::path picture = pictures / "crew avatar.png";
    ASSERT_NO_FATAL_FAILURE(write_picture(picture));

    const MainWindowShowing window("zuv chooser test", picture_input_page);
    ASSERT_FALSE(HasFailure());
    gdk_display_flush(gdk_display_get_default());
    const XWindow main_window = XWindow::find(display, "zuv chooser test");

    // The keys go from a thread of their own: the chooser lives on this thread's loop, which
    // keeps running meanwhile.
    const auto chosen_after = [&](auto keys) {
        std::future<void> user = std::async(std::launch::async, [&] {
            const XWindow chooser = main_window.dialog();
            keys(chooser);
        });
        const bool answered = pumped_until(
            [&] { return evaluated(window.view(), "String(window.chosen)") != "null"; }, 30s);
        user.get();
        return answered ? evaluated(window.view(), "window.chosen") : std::string("(none)");
    };

    ASSERT_EQ(evaluated(window.view(), picture_input_click), "clicked");
    // Out of the recent files, where the chooser starts, into a folder, then the picture by its
    // typed path.
    EXPECT_EQ(chosen_after([&](const XWindow& chooser) {
                  chooser.press_keys({"alt+Home"});
                  chooser.press_keys({"ctrl+l"});
                  chooser.type_text(picture.string());
                  chooser.press_keys({"Return"});
              }),
              "crew avatar.png|" + std::to_string(std::filesystem::file_size(picture)) +
                  "|image/png");

    ASSERT_EQ(evaluated(window.view(), picture_input_click), "clicked");
    EXPECT_EQ(chosen_after([](const XWindow& chooser) { chooser.press_keys({"Escape"}); }),
              "cancelled");
    // As any cancelled chooser: the earlier choice stays.
    EXPECT_EQ(evaluated(window.view(), "document.getElementById('picture').files[0]?.name"),
              "crew avatar.png");
}

} // namespace
} // namespace zuv::shell::gtk
