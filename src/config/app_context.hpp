#pragma once
// The application context: everything the shell needs to know about the application,
// fixed at build time, assembled once before the event loop and read-only afterwards.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "web_assets/asset_table.hpp"

namespace zuv::config {

struct SemanticVersion {
    unsigned major = 0;
    unsigned minor = 0;
    unsigned patch = 0;
};

struct PackageInfo {
    std::string name; // the product name
    SemanticVersion version;
    std::string authors;
    std::string description;
    std::string crate_name; // the package name
};

struct Rgba {
    unsigned char red, green, blue, alpha;
};

struct WindowConfig {
    std::string label;
    std::string url; // below the application's origin
    std::string title;
    int width, height;
    int min_width, min_height;
    bool center;
    bool decorations;
    bool shadow;
    bool resizable;
    bool visible;
    Rgba background;
    bool drag_drop_enabled;
    bool zoom_hotkeys_enabled;
    bool incognito; // false: web storage persists from run to run
};

struct CspDirective {
    std::string name;
    std::vector<std::string> sources;
};

// A shell operation the page of a window may call.
struct CapabilityGrant {
    std::string window_label;
    std::string command; // "plugin:{plugin}|{operation}"
};

struct AppContext {
    std::string product_name;
    std::string version;
    std::string identifier;
    PackageInfo package;
    std::vector<WindowConfig> windows;
    std::vector<CspDirective> security_policy;
    nlohmann::json plugins; // the plug-in configuration map
    std::vector<CapabilityGrant> capability;
    const web_assets::AssetTable* assets = nullptr;
    std::string window_icon_key; // an asset; when absent the window has no icon of its own
};

// The name of the application's folder in the user's data folder.
inline constexpr std::string_view app_identifier = "com.zuvskills.desktop";

// The application's own origin, from which the shell serves the embedded assets.
inline constexpr std::string_view app_scheme = "zuv";
inline constexpr std::string_view app_origin = "zuv://localhost";

AppContext build_app_context(const web_assets::AssetTable& assets);

// The policy header for a page: the directives joined by "; ", with the page's script
// hashes added to script-src.
std::string content_security_policy_header(const AppContext& context,
                                           const std::vector<std::string_view>& script_hashes);

// Whether the page of this window may call this shell operation.
bool capability_allows(const AppContext& context, std::string_view window_label,
                       std::string_view command);

// "Command {command} not allowed by ACL"
std::string not_allowed_by_acl_text(std::string_view command);

const WindowConfig* find_window_config(const AppContext& context, std::string_view label);

} // namespace zuv::config
