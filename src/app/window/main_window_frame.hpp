#pragma once
// What the system frame would give the frameless main window: its own maximize that fills
// the work area (with the bounds to restore), the placement rule, and the rounded region
// kept in step with the window.

#include <memory>
#include <mutex>
#include <optional>

#include "shell/app_handle.hpp"

namespace zuv::app {

// The bounds a custom maximize saved; one for the whole process.
class SavedBounds {
public:
    // The window's own record, not the application's: any command may be handed it.
    static constexpr bool process_service = true;

    void store(shell::Bounds bounds);
    std::optional<shell::Bounds> take();
    std::optional<shell::Bounds> peek() const;

private:
    mutable std::mutex mutex_;
    std::optional<shell::Bounds> bounds_;
};

std::optional<shell::WorkArea> monitor_work_area(const shell::Window& window);
void fit_window_to_work_area(shell::Window& window, bool centre);
void maximize_to_work_area(shell::Window& window, SavedBounds& saved);
void restore_saved_bounds(shell::Window& window, SavedBounds& saved);
bool is_custom_maximized(const shell::Window& window, const SavedBounds& saved);
void toggle_custom_maximize(shell::Window& window, SavedBounds& saved);

// The region handler's memory of the last shape it applied.
class WindowShape {
public:
    struct Values {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        bool maximized = false;
        std::int32_t corner = 0;
        bool operator==(const Values&) const = default;
    };
    // True when the values differ from the stored ones (which they then replace).
    bool replace(const Values& values);

private:
    std::mutex mutex_;
    std::optional<Values> values_;
};

// Applies the rounded region for the window's current size, state and scale.
void apply_region_rule(shell::Window& window, WindowShape& shape);

// Turns a system maximize into the custom one.
void handle_main_window_event(shell::Window& window, SavedBounds& saved, shell::WindowEvent event);

// Setup's window step: fit and centre, shape the corners (the region fallback: Linux has no
// corner preference), and register the handlers — the region handler first.
void shape_main_window(shell::Window& window, const std::shared_ptr<SavedBounds>& saved);

} // namespace zuv::app
