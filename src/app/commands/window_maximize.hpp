#pragma once
// The maximize button of the frameless window: between its normal bounds and filling the
// work area of its monitor.

#include <expected>
#include <string>

#include "app/window/main_window_frame.hpp"
#include "shell/app_handle.hpp"

namespace zuv::app {

// A window the system maximized leaves that state and fills the work area; otherwise the
// custom maximize toggles. The error is the shell's text for a failed window request.
[[nodiscard]] std::expected<void, std::string> toggle_window_maximize(shell::Window& window,
                                                                      SavedBounds& saved);

} // namespace zuv::app
