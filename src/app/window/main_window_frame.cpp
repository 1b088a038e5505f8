/*
 * Gives a frameless window its own maximize, restore, placement and rounded corners. At setup the
 * window is fitted to its work area, then event handlers are added: one renews the rounded region
 * on a resize or scale change, the other turns a system maximize into a fill of the work area. The
 * bounds to restore live in SavedBounds and the last applied shape in WindowShape, each behind its
 * own mutex. The maximized state is not stored as a flag: it is derived from a saved record plus a
 * window that exactly fills its work area.
 */
#include "app/window/main_window_frame.hpp"

#include <utility>

namespace zuv::app {

using shell::Bounds;
using shell::Point;
using shell::Size;
using shell::WorkArea;

void SavedBounds::store(Bounds bounds) {
    std::lock_guard lock(mutex_);
    bounds_ = bounds;
}

// Empties the record as it hands it out, so a second restore without a maximize in between finds
// nothing and centres the window instead.
std::optional<Bounds> SavedBounds::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(bounds_, std::nullopt);
}

std::optional<Bounds> SavedBounds::peek() const {
    std::lock_guard lock(mutex_);
    return bounds_;
}

std::optional<WorkArea> monitor_work_area(const shell::Window& window) {
    const auto position = window.outer_position();
    const auto size = window.outer_size();
    if (!position || !size) {
        return window.primary_monitor_work_area();
    }
    // The window's centre decides which work area it belongs to. The window's own current monitor
    // is asked only when the list is unavailable or no listed area holds that centre.
    if (const auto monitors = window.monitor_work_areas()) {
        if (auto work = shell::work_area_holding_centre(*monitors, *position, *size)) {
            return work;
        }
    }
    if (auto current = window.current_monitor_work_area()) {
        return current;
    }
    return window.primary_monitor_work_area();
}

void fit_window_to_work_area(shell::Window& window, bool centre) {
    const auto work = monitor_work_area(window);
    const auto position = window.outer_position();
    const auto size = window.outer_size();
    if (!work || !position || !size) {
        return;
    }
    const shell::FitChange change =
        shell::fit_to_work_area(*work, *position, *size, window.minimum_size(), centre);
    if (change.size) {
        window.set_size(*change.size);
    }
    if (change.position) {
        window.set_position(*change.position);
    }
}

void maximize_to_work_area(shell::Window& window, SavedBounds& saved) {
    const auto work = monitor_work_area(window);
    if (!work) {
        return;
    }
    const auto position = window.outer_position();
    const auto size = window.outer_size();
    if (position && size) {
        const Bounds current{*position, *size};
        const Bounds filled{{work->x, work->y}, {work->width, work->height}};
        // A window that already fills the area leaves the record alone. Otherwise a second
        // maximize on a 1920 by 1040 area would save 1920 by 1040 as the size to restore, and the
        // user's own bounds would be lost.
        if (current != filled) {
            saved.store(current);
        }
    }
    window.set_position({work->x, work->y});
    window.set_size({work->width, work->height});
}

void restore_saved_bounds(shell::Window& window, SavedBounds& saved) {
    const auto bounds = saved.take();
    if (!bounds) {
        fit_window_to_work_area(window, true);
        return;
    }
    window.set_size(bounds->size);
    window.set_position(bounds->position);
    // The work area may have changed since the bounds were saved, so they are fitted again, this
    // time without asking for centring.
    fit_window_to_work_area(window, false);
}

bool is_custom_maximized(const shell::Window& window, const SavedBounds& saved) {
    const auto work = monitor_work_area(window);
    const auto position = window.outer_position();
    const auto size = window.outer_size();
    // Looks with peek, not take: asking for the state must not use up the bounds that a later
    // restore needs. A window that fills the area without a record does not count as maximized.
    if (!work || !position || !size || !saved.peek()) {
        return false;
    }
    return *position == Point{work->x, work->y} && *size == Size{work->width, work->height};
}

void toggle_custom_maximize(shell::Window& window, SavedBounds& saved) {
    if (is_custom_maximized(window, saved)) {
        restore_saved_bounds(window, saved);
    } else {
        maximize_to_work_area(window, saved);
    }
}

bool WindowShape::replace(const Values& values) {
    std::lock_guard lock(mutex_);
    // Nothing is stored at first, so the first call returns true whatever the values are.
    // Comparing and storing under one lock makes them a single step.
    if (values_ == values) {
        return false;
    }
    values_ = values;
    return true;
}

void apply_region_rule(shell::Window& window, WindowShape& shape) {
    const auto size = window.outer_size();
    const auto maximized = window.is_system_maximized();
    const auto scale = window.scale_factor();
    if (!window.supports_region() || !size || !maximized || !scale) {
        return;
    }
    // An empty size is not recorded either, so the next real size is compared with the last shape
    // that was applied.
    if (size->width == 0 || size->height == 0) {
        return;
    }
    const std::int32_t corner = shell::corner_size(*scale);
    // Stored before the region is set: a refused region is not tried again until one of
    // the values changes.
    if (!shape.replace({size->width, size->height, *maximized, corner})) {
        return;
    }
    // A maximized window gets no rounded region; the state is part of the stored values, so
    // leaving it brings the corners back even at the same size.
    if (*maximized) {
        window.set_region(std::nullopt);
        return;
    }
    window.set_region(shell::rounded_region(size->width, size->height, corner));
}

void handle_main_window_event(shell::Window& window, SavedBounds& saved, shell::WindowEvent event) {
    if (event != shell::WindowEvent::Resized) {
        return;
    }
    const auto maximized = window.is_system_maximized();
    // An unreadable state counts as not maximized.
    if (!maximized || !*maximized) {
        return;
    }
    (void)window.leave_system_maximize(); // a failed request is dropped
    // A toggle, not a plain maximize: a system maximize of a window that already fills its work
    // area restores the saved bounds.
    toggle_custom_maximize(window, saved);
}

void shape_main_window(shell::Window& window, const std::shared_ptr<SavedBounds>& saved) {
    fit_window_to_work_area(window, true);
    if (window.supports_region()) {
        auto shape = std::make_shared<WindowShape>();
        apply_region_rule(window, *shape);
        // The handler shares ownership of the shape but holds the window by reference, so the
        // window must outlive its handlers.
        window.add_event_handler([&window, shape](shell::WindowEvent event) {
            if (event == shell::WindowEvent::Resized ||
                event == shell::WindowEvent::ScaleFactorChanged) {
                apply_region_rule(window, *shape);
            }
        });
    }
    window.add_event_handler([&window, saved](shell::WindowEvent event) {
        handle_main_window_event(window, *saved, event);
    });
}

} // namespace zuv::app
