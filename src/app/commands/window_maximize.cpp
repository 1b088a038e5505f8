/*
 * Chooses between the custom toggle and a switch from the system's maximized state to the custom
 * one, passing on window errors as text.
 */
#include "app/commands/window_maximize.hpp"

namespace zuv::app {

std::expected<void, std::string> toggle_window_maximize(shell::Window& window, SavedBounds& saved) {
    const auto maximized = window.is_system_maximized();
    if (!maximized) {
        return std::unexpected(maximized.error());
    }
    if (!*maximized) {
        toggle_custom_maximize(window, saved);
        return {};
    }
    // The system state is left first; if that fails, the bounds stay untouched.
    if (auto left = window.leave_system_maximize(); !left) {
        return std::unexpected(std::move(left.error()));
    }
    maximize_to_work_area(window, saved);
    return {};
}

} // namespace zuv::app
