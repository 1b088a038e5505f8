// The page's own update controller in the real program: a per-user copy started while the fake
// site offers a signed release finds it shortly after the start, shows the update overlay with
// the download's progress, and installs it by itself; the stub program starts in its place.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/webdriver.hpp"
#include "update_copy.hpp"

namespace zuv::testing {
namespace {

using nlohmann::json;

// What the update overlay shows now: null while it is closed.
constexpr char overlay_script[] = R"(
    const dialog = document.querySelector('dialog.au-overlay[open]');
    if (!dialog) return null;
    const bar = dialog.querySelector('[role="progressbar"]');
    return {
        role: dialog.getAttribute('role'),
        busy: dialog.getAttribute('aria-busy'),
        modal: dialog.matches(':modal'),
        title: dialog.querySelector('h2')?.textContent ?? '',
        line: dialog.querySelector('.au-overlay-line')?.textContent ?? '',
        bar: bar ? bar.getAttribute('aria-label') : null,
        percent: bar?.getAttribute('aria-valuenow') ?? null,
        later: dialog.querySelector('button')?.textContent ?? null,
        focused: document.activeElement?.textContent ?? null,
    };
)";

TEST(SelfUpdateController, AReleaseFoundAtStartDownloadsInTheOverlayAndInstalls) {
    // Small pieces a moment apart: the download lasts a few seconds, long enough to be seen.
    UpdateCopy copy({.piece = 2048, .pause = std::chrono::milliseconds(60)});
    ASSERT_FALSE(copy.stub().empty());
    copy.offer_release();
    const auto started = std::chrono::steady_clock::now();
    WebDriverSession page(copy.program(), copy.environment(), copy.folders().root());

    json overlay;
    ASSERT_TRUE(eventually(
        [&] {
            overlay = page.execute(overlay_script);
            return overlay.is_object() && overlay.at("percent").is_string();
        },
        std::chrono::seconds(45)))
        << overlay.dump() << page.driver_log();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(45));
    EXPECT_EQ(overlay.at("role"), "alertdialog");
    EXPECT_EQ(overlay.at("busy"), "true");
    EXPECT_EQ(overlay.at("modal"), true);
    EXPECT_EQ(overlay.at("title"), "Updating to 99.0.0…");
    EXPECT_EQ(overlay.at("bar"), "Downloading the update");
    EXPECT_EQ(overlay.at("line"), "Downloading · " + overlay.at("percent").get<std::string>() + "%")
        << overlay.dump();
    EXPECT_EQ(overlay.at("later"), "Later");
    EXPECT_EQ(overlay.at("focused"), "Later");
    EXPECT_EQ(copy.site().count_of("/app/latest.json"), 1U);

    // Then the install: the program is replaced and the stub starts with the same command line.
    const bool replaced =
        eventually([&] { return !read_bytes(copy.marker()).empty(); }, std::chrono::seconds(60));
    ASSERT_TRUE(replaced) << page.execute(overlay_script).dump() << "\n"
                          << page.execute("return document.body.innerText;").dump() << "\n"
                          << read_bytes(copy.folders().data_dir() / "app-update.log");
    const std::vector<std::string> command_line = copy.stub_command_line();
    ASSERT_FALSE(command_line.empty());
    EXPECT_EQ(command_line.front(), copy.program().string());
    EXPECT_EQ(read_bytes(copy.program()), copy.stub());
}

} // namespace
} // namespace zuv::testing
