// The window operations of WebWindow: geometry in physical pixels (GTK's logical pixels
// times the window's scale), monitors' work areas, the X11 shape region and window events.

#include <algorithm>
#include <memory>
#include <utility>

#include <cairo.h>

#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include "base/c_handle.hpp"
#include "shell/gtk/web_window.hpp"

namespace zuv::shell::gtk {
namespace {

// How long after the last configure the window's normal bounds are read again.
constexpr guint settle_ms = 250;

// GDK measures monitors in logical pixels. At scale 2 a work area of 1920x1053 at (0, 27) becomes
// 3840x2106 at (0, 54).
WorkArea to_work_area(const GdkRectangle& rect, int scale) {
    return WorkArea{rect.x * scale, rect.y * scale, static_cast<std::uint32_t>(rect.width * scale),
                    static_cast<std::uint32_t>(rect.height * scale)};
}

// GDK has no primary monitor on some displays and then returns null, which becomes an empty answer
// here, so callers pass GDK's result on unchecked.
std::optional<WorkArea> monitor_area(GdkMonitor* monitor, int scale) {
    if (monitor == nullptr) {
        return std::nullopt;
    }
    GdkRectangle rect{};
    gdk_monitor_get_workarea(monitor, &rect);
    return to_work_area(rect, scale);
}

} // namespace

int WebWindow::scale() const {
    // At least 1, because the requests and set_region divide by this value.
    return std::max(1, gtk_widget_get_scale_factor(GTK_WIDGET(window_.get())));
}

std::optional<Point> WebWindow::outer_position() const {
    // A request still under way wins over GTK's answer, so a caller reads back exactly what it
    // asked for. After the configure GTK's logical value counts: at scale 2 a request for x = 301
    // then reads as 300.
    if (pending_position_) {
        return pending_position_;
    }
    int x = 0;
    int y = 0;
    gtk_window_get_position(window_.get(), &x, &y);
    return Point{x * scale(), y * scale()};
}

std::optional<Size> WebWindow::outer_size() const {
    if (pending_size_) {
        return pending_size_;
    }
    int width = 0;
    int height = 0;
    gtk_window_get_size(window_.get(), &width, &height);
    // A negative length would wrap to a huge number in the unsigned casts below.
    if (width < 0 || height < 0) {
        return std::nullopt;
    }
    return Size{static_cast<std::uint32_t>(width * scale()),
                static_cast<std::uint32_t>(height * scale())};
}

std::optional<double> WebWindow::scale_factor() const {
    return static_cast<double>(scale());
}

void WebWindow::set_position(Point position) {
    // Nothing goes to GTK during a leave. The deferred value waits for finish_leaving_maximize(),
    // the pending one makes outer_position() report it at once, and a later call overwrites both.
    if (leaving_maximize_) {
        deferred_position_ = pending_position_ = position;
        return;
    }
    request_position(position);
}

void WebWindow::set_size(Size size) {
    if (leaving_maximize_) {
        // Raised to the minimum just as request_size() does, so the reported size follows the same
        // rule during a leave: with a minimum of 400x300, a request for 100x600 reads back as
        // 400x600.
        const Size minimum = minimum_size();
        deferred_size_ = pending_size_ =
            Size{std::max(size.width, minimum.width), std::max(size.height, minimum.height)};
        return;
    }
    request_size(size);
}

void WebWindow::request_position(Point position) {
    gtk_window_move(window_.get(), position.x / scale(), position.y / scale());
    // The next configure clears the pending value. A window that is not mapped may get none for a
    // long time, so there outer_position() keeps asking GTK.
    if (gtk_widget_get_mapped(GTK_WIDGET(window_.get()))) {
        pending_position_ = position;
    }
}

void WebWindow::request_size(Size size) {
    const int factor = scale();
    // GTK accepts only sizes above zero, and the division can give zero: a width of 1 at scale 2
    // is 0, raised to 1.
    gtk_window_resize(window_.get(), std::max(1, static_cast<int>(size.width) / factor),
                      std::max(1, static_cast<int>(size.height) / factor));
    if (gtk_widget_get_mapped(GTK_WIDGET(window_.get()))) {
        const Size minimum = minimum_size();
        pending_size_ =
            Size{std::max(size.width, minimum.width), std::max(size.height, minimum.height)};
    }
}

void WebWindow::note_normal_bounds() {
    const auto position = outer_position();
    const auto size = outer_size();
    // While the window is maximized the earlier bounds stay, since leave_system_maximize() reports
    // them as the ones to return to. The getters prefer pending values, so on_configure() clears
    // those first to record what GTK really has.
    if (position && size && !maximized_by_window_manager()) {
        normal_bounds_ = Bounds{*position, *size};
    }
}

// Kept in logical pixels and multiplied at each call, so it follows a change of scale: 400 logical
// is 800 at scale 2.
Size WebWindow::minimum_size() const {
    return Size{minimum_logical_.width * static_cast<std::uint32_t>(scale()),
                minimum_logical_.height * static_cast<std::uint32_t>(scale())};
}

std::optional<std::vector<WorkArea>> WebWindow::monitor_work_areas() const {
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_.get()));
    if (display == nullptr) {
        return std::nullopt;
    }
    std::vector<WorkArea> areas;
    const int count = gdk_display_get_n_monitors(display);
    for (int i = 0; i < count; ++i) {
        // Every monitor is multiplied by this window's scale, not its own, which keeps the areas
        // in the same coordinates as outer_position().
        if (auto area = monitor_area(gdk_display_get_monitor(display, i), scale())) {
            areas.push_back(*area);
        }
    }
    return areas;
}

std::optional<WorkArea> WebWindow::current_monitor_work_area() const {
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window_.get()));
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_.get()));
    // Without a GdkWindow, that is before the widget is realized, there is no current monitor to
    // ask for.
    if (surface == nullptr || display == nullptr) {
        return std::nullopt;
    }
    return monitor_area(gdk_display_get_monitor_at_window(display, surface), scale());
}

std::optional<WorkArea> WebWindow::primary_monitor_work_area() const {
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_.get()));
    if (display == nullptr) {
        return std::nullopt;
    }
    return monitor_area(gdk_display_get_primary_monitor(display), scale());
}

bool WebWindow::supports_region() const {
#ifdef GDK_WINDOWING_X11
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_.get()));
    // A build with X11 support can still run on another display type, so the display is checked at
    // run time too.
    return display != nullptr && GDK_IS_X11_DISPLAY(display) &&
           gdk_display_supports_shapes(display);
#else
    return false;
#endif
}

bool WebWindow::set_region(const std::optional<std::vector<RegionRect>>& region) {
    // The shape belongs to the GdkWindow, which exists only once the widget is realized; this lets
    // a region be set while the window is still hidden.
    gtk_widget_realize(GTK_WIDGET(window_.get()));
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window_.get()));
    if (surface == nullptr) {
        return false;
    }
    // No region removes the shape and gives the full window back. An empty list is different: it
    // sets an empty shape, which leaves nothing of the window.
    if (!region) {
        gdk_window_shape_combine_region(surface, nullptr, 0, 0);
        return true;
    }
    const int factor = scale();
    const CHandle<cairo_region_t, cairo_region_destroy> shape(cairo_region_create());
    for (const RegionRect& rect : *region) {
        // Division rounds toward zero, and the lengths are held at 1 so that a thin strip does not
        // vanish: at scale 2, {6, 0, 1, 40} becomes {3, 0, 1, 20}.
        const cairo_rectangle_int_t logical{rect.x / factor, rect.y / factor,
                                            std::max(1, rect.width / factor),
                                            std::max(1, rect.height / factor)};
        cairo_region_union_rectangle(shape.get(), &logical);
    }
    gdk_window_shape_combine_region(surface, shape.get(), 0, 0);
    return true;
}

void WebWindow::add_event_handler(std::function<void(WindowEvent)> handler) {
    handlers_.push_back(std::move(handler));
}

void WebWindow::dispatch(WindowEvent event) {
    // Handlers run in the order they were added. One must not add another from inside its call, as
    // that could move the vector under this loop.
    for (const auto& handler : handlers_) {
        handler(event);
    }
}

gboolean WebWindow::on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self) {
    auto* window = static_cast<WebWindow*>(self);
    // While a leave is on its way the configures are the window manager's, not answers to
    // the requests that wait.
    if (!window->leaving_maximize_) {
        window->pending_position_.reset();
        window->pending_size_.reset();
        window->note_normal_bounds();
        // The window manager may still place the window without telling (openbox does,
        // right after mapping it): the bounds are read again once the configures settle.
        window->restart_settle_timer();
    }
    // These bounds stay in GDK's logical pixels; they are only compared with the previous
    // configure, never with the physical bounds kept elsewhere.
    const Bounds now{
        {event->x, event->y},
        {static_cast<std::uint32_t>(event->width), static_cast<std::uint32_t>(event->height)}};
    const std::optional<Bounds> before = std::exchange(window->last_configure_, now);
    // The first configure counts as a resize, and a change of both size and position sends Resized
    // alone. A configure that repeats the last bounds sends nothing.
    if (!before || before->size != now.size) {
        window->dispatch(WindowEvent::Resized);
    } else if (before->position != now.position) {
        window->dispatch(WindowEvent::Moved);
    }
    return FALSE;
}

// Runs after GTK's own handler, so that GTK already honours a resize when the window has left
// the maximized state.
gboolean WebWindow::on_state(GtkWidget*, GdkEventWindowState* event, gpointer self) {
    if ((event->changed_mask & GDK_WINDOW_STATE_MAXIMIZED) == 0) {
        return FALSE;
    }
    auto* window = static_cast<WebWindow*>(self);
    // The cleared flag is the manager's confirmation. Finishing comes before the dispatch, so
    // handlers already find the leave over and the deferred requests made.
    if (window->leaving_maximize_ && (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) == 0) {
        window->finish_leaving_maximize();
    }
    window->dispatch(WindowEvent::Resized);
    return FALSE;
}

void WebWindow::restart_settle_timer() {
    // Each call replaces the timer, so a burst is read once: configures at 0, 100 and 200 ms lead
    // to one reading at about 450 ms.
    settle_timer_ =
        std::make_unique<platform::TimeoutSource>(nullptr, settle_ms, &WebWindow::on_settled, this);
}

gboolean WebWindow::on_settled(gpointer self) {
    auto* window = static_cast<WebWindow*>(self);
    // A leave may have begun after the timer was set. Its bounds are not settled yet, and
    // finish_leaving_maximize() starts the timer again.
    if (!window->leaving_maximize_) {
        // The retry comes first: a repeated request sets the pending values, and
        // note_normal_bounds() then records the bounds asked for instead of the ones the window
        // was stuck at.
        window->retry_lost_geometry();
        window->note_normal_bounds();
    }
    return G_SOURCE_REMOVE;
}

void WebWindow::on_scale(GObject*, GParamSpec*, gpointer self) {
    // Physical sizes change with the scale even when GTK's logical ones do not, so handlers have
    // to read the geometry again.
    static_cast<WebWindow*>(self)->dispatch(WindowEvent::ScaleFactorChanged);
}

} // namespace zuv::shell::gtk
