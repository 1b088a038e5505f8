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

class WebWindow final : public Window {
public:
    // Made hidden and without its web view; show() adds the view, loads the page and
    // presents the window.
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

    // The view gets a content manager of its own, so that the bridge knows its window.
    void show(WebKitWebContext* web_context, BridgeServices services, bool automated);

    // Window thread only; nothing before show().
    void deliver(const std::string& event, const json::RawValue& payload);

private:
    static gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self);
    static gboolean on_state(GtkWidget*, GdkEventWindowState* event, gpointer self);
    static void on_scale(GObject*, GParamSpec*, gpointer self);
    void dispatch(WindowEvent event);
    int scale() const;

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
    platform::GObjectPtr<GtkWindow> window_;
    WebKitWebView* view_ = nullptr;
    platform::GObjectPtr<WebKitUserContentManager> content_;
    std::unique_ptr<PageBridge> bridge_;
};

} // namespace zuv::shell::gtk
