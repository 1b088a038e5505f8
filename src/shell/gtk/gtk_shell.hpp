#pragma once
// The desktop shell on GTK 3 and WebKitGTK: labelled windows, the application's scheme,
// shared states, events to pages, and the main loop that runs setup and the commands.

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "config/app_context.hpp"
#include "shell/app_handle.hpp"
#include "shell/invoke.hpp"

namespace zuv::shell::gtk {

using SetupStep = std::function<std::expected<void, std::string>(AppHandle& app)>;

// Setup in its two halves (see app/startup/setup.hpp).
struct SetupSteps {
    // On the window thread, before any web view or web storage exists.
    SetupStep before_web;
    // On the window thread, once the web views have started loading.
    std::function<void(AppHandle& app)> while_loading;
    // On a thread of its own while the web views load; calls wait for it.
    SetupStep beside_web;
};

struct RunOptions {
    // Where the web views keep their storage; nothing keeps WebKit's default.
    std::optional<std::filesystem::path> web_data_dir;
    // Test builds only: let a WebDriver session drive window "main".
    bool automation = false;
    // The theme preference the user saved ("light", "dark" or "system"): the windows show its
    // surface until their pages paint.
    std::string stored_theme = "system";
};

// Builds the windows of the context (hidden), runs the first half of setup, makes the web views
// and starts loading their pages, runs the second half beside them and shows the windows once
// it has succeeded; a call that comes first waits for it. The process ends with the main loop.
// Returns only when the shell could not start or the first half failed, with a non-zero
// status; a failed second half ends the loop without showing a window. Either failure writes
// its line on standard error.
int run_application(const config::AppContext& context, const SetupSteps& setup,
                    InvokeHandler invoke_handler, const RunOptions& options);

} // namespace zuv::shell::gtk
