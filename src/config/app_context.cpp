/*
 * Assembles the fixed description of the application (windows, content policy, plug-in settings,
 * permitted shell operations) and answers questions about it. build_app_context gathers the pieces
 * from the private helpers into one value, and the functions after it work only from what they are
 * passed. The label "main" ties the window to its grants, so it must be spelled the same in both.
 */
#include "config/app_context.hpp"

#include <fmt/format.h>

#include "config/build_settings.hpp"
#include "version/program_version.hpp"

namespace zuv::config {
namespace {

WindowConfig main_window() {
    return WindowConfig{
        .label = "main",
        .url = "index.html",
        .title = "ZUV skills",
        .width = 1500,
        .height = 980,
        .min_width = 1180,
        .min_height = 760,
        .center = true,
        .decorations = false,
        .shadow = false,
        .resizable = true,
        .visible = true,
        .background = {7, 7, 9, 255},
        .drag_drop_enabled = false,
        .zoom_hotkeys_enabled = false,
        .incognito = false,
    };
}

// The single quotes around keywords such as 'self' belong to the policy syntax; without them the
// word would be read as a host name. A directive that is present replaces default-src for its
// kind, so connect-src allows the two IPC addresses and not the page's own origin.
std::vector<CspDirective> security_policy() {
    return {
        {"default-src", {"'self'"}},
        {"script-src", {"'self'"}},
        {"style-src", {"'self'", "'unsafe-inline'"}},
        {"img-src",
         {"'self'", "data:", "https://github.com", "https://avatars.githubusercontent.com",
          "https://contrib.rocks"}},
        {"font-src", {"'self'"}},
        {"connect-src", {"ipc:", "http://ipc.localhost"}},
        {"object-src", {"'none'"}},
        {"base-uri", {"'self'"}},
        {"frame-src", {"'none'"}},
    };
}

// The doubled braces matter: {{"installMode", "passive"}} becomes an object, while a single pair
// of braces would give nlohmann::json an array of two strings.
nlohmann::json plugin_configuration() {
    return nlohmann::json{
        {"updater",
         {{"endpoints", nlohmann::json::array({std::string(build::site_url) + "/app/latest.json"})},
          {"pubkey", build::update_pubkey},
          {"requireSignedVersion", true},
          {"windows", {{"installMode", "passive"}}}}},
    };
}

// Each operation needs its own entry, as grants have no wildcards; an operation not listed here is
// refused by capability_allows.
std::vector<CapabilityGrant> main_window_capability() {
    std::vector<CapabilityGrant> grants;
    for (const char* command :
         {"plugin:event|listen", "plugin:event|unlisten", "plugin:window|close",
          "plugin:window|minimize", "plugin:window|start_dragging",
          "plugin:window|internal_toggle_maximize"}) {
        grants.push_back({"main", command});
    }
    return grants;
}

} // namespace

// Only the address of `assets` is kept, so the table must outlive the context and its copies.
AppContext build_app_context(const web_assets::AssetTable& assets) {
    return AppContext{
        .product_name = "ZUV skills",
        .version = build::version,
        .identifier = std::string(app_identifier),
        .package =
            PackageInfo{
                .name = "ZUV skills",
                .version = {version::major, version::minor, version::patch},
                .authors = "ZUV skills",
                .description = "ZUV skills native desktop workspace",
                .crate_name = "zuvskills-desktop",
            },
        .windows = {main_window()},
        .security_policy = security_policy(),
        .plugins = plugin_configuration(),
        .capability = main_window_capability(),
        .assets = &assets,
        .window_icon_key = "/app-icon.png",
    };
}

std::string content_security_policy_header(const AppContext& context,
                                           const std::vector<std::string_view>& script_hashes) {
    std::string header;
    for (const CspDirective& directive : context.security_policy) {
        // Putting the separator before each directive but the first leaves no "; " at the end.
        if (!header.empty()) {
            header += "; ";
        }
        header += directive.name;
        for (const std::string& source : directive.sources) {
            header += ' ';
            header += source;
        }
        // Hashes are appended as given, after the directive's own sources, so the caller supplies
        // them in the quoted form the policy syntax needs. Without a script-src directive in the
        // policy they would be dropped.
        if (directive.name == "script-src") {
            for (std::string_view hash : script_hashes) {
                header += ' ';
                header += hash;
            }
        }
    }
    return header;
}

// Label and command must both match the same grant exactly, including case; an empty grant list
// refuses everything.
bool capability_allows(const AppContext& context, std::string_view window_label,
                       std::string_view command) {
    for (const CapabilityGrant& grant : context.capability) {
        if (grant.window_label == window_label && grant.command == command) {
            return true;
        }
    }
    return false;
}

std::string not_allowed_by_acl_text(std::string_view command) {
    return fmt::format("Command {} not allowed by ACL", command);
}

// The pointer leads into context.windows, so it is valid only while the context lives and that
// vector is unchanged; an unknown label gives null.
const WindowConfig* find_window_config(const AppContext& context, std::string_view label) {
    for (const WindowConfig& window : context.windows) {
        if (window.label == label) {
            return &window;
        }
    }
    return nullptr;
}

} // namespace zuv::config
