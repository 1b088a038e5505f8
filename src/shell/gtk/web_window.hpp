#pragma once
// A labelled top-level window holding one web view.

#include <memory>
#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "config/app_context.hpp"
#include "platform/glib_handles.hpp"
#include "shell/app_handle.hpp"
#include "shell/gtk/page_bridge.hpp"

namespace zuv::shell::gtk {

class ViewRestarter;

class WebWindow final : public Window {
public:
    // Made hidden and without its web view; load() adds the view and loads the page, present()
    // shows the window.
    WebWindow(const config::WindowConfig& config, const config::AppContext& context);
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    const std::string& label() const override { return label_; }

    std::optional<Point> outer_position() const override;
    std::optional<Size> outer_size() const override;
    std::optional<double> scale_factor() const override;
    [[nodiscard]] std::expected<bool, std::string> is_system_maximized() const override;
    [[nodiscard]] std::expected<void, std::string> leave_system_maximize() override;
    void set_position(Point position) override;
    void set_size(Size size) override;
    Size minimum_size() const override;
    std::optional<std::vector<WorkArea>> monitor_work_areas() const override;
    std::optional<WorkArea> current_monitor_work_area() const override;
    std::optional<WorkArea> primary_monitor_work_area() const override;
    bool supports_region() const override;
    bool set_region(const std::optional<std::vector<RegionRect>>& region) override;
    void add_event_handler(std::function<void(WindowEvent)> handler) override;
    GtkWindow* gtk_window() const { return window_.get(); }
    WebKitWebView* web_view() const { return view_; }

    // Adds the web view and starts loading the page; the window stays hidden. The view gets
    // a content manager of its own, so that the bridge knows its window.
    void load(WebKitWebContext* web_context, BridgeServices services, bool automated);
    // Shows the window and its view, when its configuration makes it visible.
    void present();

    // Window thread only; nothing before show().
    void deliver(const std::string& event, const json::RawValue& payload);

private:
    static gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self);
    static gboolean on_state(GtkWidget*, GdkEventWindowState* event, gpointer self);
    static void on_scale(GObject*, GParamSpec*, gpointer self);
    static gboolean on_settled(gpointer self);
    static gboolean on_leave_unconfirmed(gpointer self);
    void dispatch(WindowEvent event);
    int scale() const;
    // The window system's word, without the leave that is on its way.
    bool maximized_by_window_manager() const;
    void request_position(Point position);
    void request_size(Size size);
    void note_normal_bounds();
    void restart_settle_timer();
    void finish_leaving_maximize();
    // Asks GTK and the window system for the position and size given.
    void ask_geometry(std::optional<Point> position, std::optional<Size> size);
    void retry_lost_geometry();

    const config::AppContext& context_; // the application's, read-only for the process's life
    bool icon_applied_ = false;
    std::string label_;
    std::string url_;
    bool visible_;
    config::Rgba background_;
    Size minimum_logical_;
    std::vector<std::function<void(WindowEvent)>> handlers_;
    std::optional<Bounds> last_configure_;
    // GTK applies moves and resizes when the window system confirms them; until then the
    // window reports what was last asked of it.
    std::optional<Point> pending_position_;
    std::optional<Size> pending_size_;
    // The bounds of the last configure while the system had not maximized the window: the
    // bounds the window manager gives back when it leaves that state.
    std::optional<Bounds> normal_bounds_;
    std::unique_ptr<platform::TimeoutSource> settle_timer_;
    // Leaving the system maximize is a round trip to the window manager, and until it is done
    // both the manager and GTK overrule a move or resize. Meanwhile the window reports its
    // normal bounds, or what was asked of it since, and keeps those requests for the moment
    // the manager confirms (or the timer gives up on it).
    bool leaving_maximize_ = false;
    std::optional<Point> deferred_position_;
    std::optional<Size> deferred_size_;
    std::unique_ptr<platform::TimeoutSource> leave_timer_;
    // What was asked when the leave was confirmed, and the bounds the window left the
    // maximize for: openbox at times drops a request made at that moment, and once the
    // configures settle a request that changed nothing is made once more.
    struct AskedGeometry {
        std::optional<Point> position;
        std::optional<Size> size;
        Bounds from;
    };
    std::optional<Bounds> leave_from_;
    std::optional<AskedGeometry> unconfirmed_;
    platform::GObjectPtr<GtkWindow> window_;
    WebKitWebView* view_ = nullptr;
    platform::GObjectPtr<WebKitUserContentManager> content_;
    std::unique_ptr<PageBridge> bridge_;
    std::unique_ptr<ViewRestarter> restarter_;
};

} // namespace zuv::shell::gtk
