#pragma once
// Install progress as the "install-progress" event of the main window.

#include "installer/recipes/install_progress_report.hpp"
#include "shell/app_handle.hpp"

namespace zuv::installer {

inline constexpr std::string_view install_progress_event = "install-progress";

// A callback that emits each report to the window "main"; an emission that fails is dropped.
// It holds a reference to the handle, which outlives every command.
ProgressCallback install_progress_events(shell::AppHandle& app);

} // namespace zuv::installer
