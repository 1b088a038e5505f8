// How WebWindow leaves a maximize of the window manager's as the frame's rules expect of the
// shell: at once, as far as the frame can tell. The manager answers a leave some time later;
// until then the window reports the bounds it had before, keeps the moves and resizes asked
// meanwhile, and makes them once the manager has let the window go.

#include <algorithm>
#include <memory>
#include <utility>

#include <gdk/gdk.h>

#include "shell/gtk/web_window.hpp"

namespace zuv::shell::gtk {
namespace {

// How long a leave of the system maximize waits for the window manager's word.
constexpr guint leave_confirmation_ms = 1000;

} // namespace

bool WebWindow::maximized_by_window_manager() const {
    // GDK's state follows the window manager's; GTK's own flag lags behind it while the
    // window-state event is on its way.
    if (GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window_.get()))) {
        return (gdk_window_get_state(surface) & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    }
    return gtk_window_is_maximized(window_.get()) != FALSE;
}

std::expected<bool, std::string> WebWindow::is_system_maximized() const {
    return !leaving_maximize_ && maximized_by_window_manager();
}

std::expected<void, std::string> WebWindow::leave_system_maximize() {
    if (leaving_maximize_ || !maximized_by_window_manager()) {
        return {};
    }
    leaving_maximize_ = true;
    leave_from_ = normal_bounds_;
    if (normal_bounds_) {
        pending_position_ = normal_bounds_->position;
        pending_size_ = normal_bounds_->size;
    }
    gtk_window_unmaximize(window_.get());
    leave_timer_ = std::make_unique<platform::TimeoutSource>(
        nullptr, leave_confirmation_ms, &WebWindow::on_leave_unconfirmed, this);
    return {};
}

void WebWindow::finish_leaving_maximize() {
    leaving_maximize_ = false;
    leave_timer_.reset();
    const std::optional<Point> position = std::exchange(deferred_position_, std::nullopt);
    const std::optional<Size> size = std::exchange(deferred_size_, std::nullopt);
    pending_position_.reset();
    pending_size_.reset();
    if (leave_from_ && (position || size)) {
        unconfirmed_ = AskedGeometry{position, size, *leave_from_};
    }
    ask_geometry(position, size);
    restart_settle_timer();
}

void WebWindow::ask_geometry(std::optional<Point> position, std::optional<Size> size) {
    if (position) {
        request_position(*position);
    }
    if (size) {
        request_size(*size);
    }
    // GTK sends no resize for the size it believes the window has, and right after a leave of
    // the maximize that is still the maximized size: the window system is asked directly too.
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window_.get()));
    if (surface == nullptr || (!position && !size)) {
        return;
    }
    const int factor = scale();
    const auto logical = [factor](std::uint32_t length) {
        return std::max(1, static_cast<int>(length) / factor);
    };
    if (position && size) {
        gdk_window_move_resize(surface, position->x / factor, position->y / factor,
                               logical(size->width), logical(size->height));
    } else if (position) {
        gdk_window_move(surface, position->x / factor, position->y / factor);
    } else {
        gdk_window_resize(surface, logical(size->width), logical(size->height));
    }
}

void WebWindow::retry_lost_geometry() {
    const std::optional<AskedGeometry> asked = std::exchange(unconfirmed_, std::nullopt);
    const auto position = outer_position();
    const auto size = outer_size();
    if (!asked || !position || !size || maximized_by_window_manager()) {
        return;
    }
    // Only a request that changed nothing at all is made again: a window that has been moved
    // or resized meanwhile stays where it is.
    const bool position_lost =
        asked->position && *position != *asked->position && *position == asked->from.position;
    const bool size_lost = asked->size && *size != *asked->size && *size == asked->from.size;
    ask_geometry(position_lost ? asked->position : std::nullopt,
                 size_lost ? asked->size : std::nullopt);
}

gboolean WebWindow::on_leave_unconfirmed(gpointer self) {
    static_cast<WebWindow*>(self)->finish_leaving_maximize();
    return G_SOURCE_REMOVE;
}

} // namespace zuv::shell::gtk
