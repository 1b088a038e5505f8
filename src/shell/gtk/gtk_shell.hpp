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

struct RunOptions {
    // Where the web views keep their storage; nothing keeps WebKit's default.
    std::optional<std::filesystem::path> web_data_dir;
    // Test builds only: let a WebDriver session drive window "main".
    bool automation = false;
};

// Builds the windows of the context (hidden), runs setup, then loads and shows them and
// runs the main loop; the process ends with the loop. Returns only when the shell could not
// start or setup failed (its line on standard error), with a non-zero status.
int run_application(const config::AppContext& context, const SetupStep& setup,
                    InvokeHandler invoke_handler, const RunOptions& options);

} // namespace zuv::shell::gtk
