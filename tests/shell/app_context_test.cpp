/*
 * Builds the application context from an empty asset table and pins the settings that come with
 * it: the main window, the version, the shell commands a window may call and the updater. Each
 * test makes its own context, so they share nothing and can run in any order. Most values are
 * written out in full, so a deliberate change to the configuration has to be repeated here.
 */
#include <string>

#include <gtest/gtest.h>

#include "config/app_context.hpp"

namespace zuv::config {
namespace {

TEST(MainWindowConfig, FramelessCentredOnNearBlack) {
    const AppContext context = build_app_context(web_assets::AssetTable{});
    const WindowConfig* main = find_window_config(context, "main");
    // Stops the test on a null result, since the lines below read through the pointer.
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(context.windows.size(), 1u);
    EXPECT_EQ(main->url, "index.html");
    EXPECT_EQ(main->title, "ZUV skills");
    EXPECT_EQ(main->width, 1500);
    EXPECT_EQ(main->height, 980);
    EXPECT_EQ(main->min_width, 1180);
    EXPECT_EQ(main->min_height, 760);
    EXPECT_TRUE(main->center);
    EXPECT_FALSE(main->decorations);
    EXPECT_FALSE(main->shadow);
    EXPECT_FALSE(main->drag_drop_enabled);
    EXPECT_FALSE(main->zoom_hotkeys_enabled);
    EXPECT_FALSE(main->incognito);
    EXPECT_EQ(main->background.red, 7);
    EXPECT_EQ(main->background.green, 7);
    EXPECT_EQ(main->background.blue, 9);
    EXPECT_EQ(main->background.alpha, 255);
    EXPECT_EQ(context.identifier, "com.zuvskills.desktop");
    EXPECT_EQ(context.version, "0.8.3");
}

TEST(AppVersion, PackageVersionSpellsTheVersionText) {
    const AppContext context = build_app_context(web_assets::AssetTable{});
    const SemanticVersion& version = context.package.version;
    // The version is held twice, as numbers and as text. Here 0, 8 and 3 must join to "0.8.3", so
    // a version bump has to change both.
    EXPECT_EQ(std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                  std::to_string(version.patch),
              context.version);
}

TEST(Capability, GrantsTheSixShellOperationsToMainOnly) {
    const AppContext context = build_app_context(web_assets::AssetTable{});
    for (const char* allowed :
         {"plugin:event|listen", "plugin:event|unlisten", "plugin:window|close",
          "plugin:window|minimize", "plugin:window|start_dragging",
          "plugin:window|internal_toggle_maximize"}) {
        EXPECT_TRUE(capability_allows(context, "main", allowed)) << allowed;
        // The same commands are refused to another window, so the grant depends on the window
        // label as well as the command.
        EXPECT_FALSE(capability_allows(context, "site-flow", allowed)) << allowed;
    }
    // Near misses: "maximize" stays refused although "internal_toggle_maximize" is granted, and
    // the last entry ends in a blank, so names must match exactly.
    for (const char* refused :
         {"plugin:window|maximize", "plugin:window|set_size", "plugin:dialog|open",
          "plugin:updater|check", "plugin:event|emit", "plugin:window|close "}) {
        EXPECT_FALSE(capability_allows(context, "main", refused)) << refused;
    }
    EXPECT_EQ(not_allowed_by_acl_text("plugin:window|maximize"),
              "Command plugin:window|maximize not allowed by ACL");
}

TEST(UpdaterSettings, EndpointIsTheSiteManifest) {
    const AppContext context = build_app_context(web_assets::AssetTable{});
    const auto& updater = context.plugins.at("updater");
    ASSERT_EQ(updater.at("endpoints").size(), 1u);
    // Only the end of the address is compared; the host is left open.
    EXPECT_TRUE(updater.at("endpoints")[0].get<std::string>().ends_with("/app/latest.json"));
    EXPECT_EQ(updater.at("requireSignedVersion"), true);
    EXPECT_EQ(updater.at("windows").at("installMode"), "passive");
    EXPECT_EQ(context.plugins.size(), 1u);
}

} // namespace
} // namespace zuv::config
