#pragma once
// A labelled top-level window holding one web view.

#include <memory>
#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "config/app_context.hpp"
#include "shell/app_handle.hpp"
#include "shell/gtk/gobject_ptr.hpp"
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
    GtkWindow* gtk_window() const { return window_; }
    WebKitWebView* web_view() const { return view_; }

    // The view gets a content manager of its own, so that the bridge knows its window.
    void show(WebKitWebContext* web_context, BridgeServices services, bool automated);

    // Window thread only; nothing before show().
    void deliver(const std::string& event, const nlohmann::json& payload);

private:
    std::string label_;
    std::string url_;
    bool visible_;
    config::Rgba background_;
    GtkWindow* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    GObjectPtr<WebKitUserContentManager> content_;
    std::unique_ptr<PageBridge> bridge_;
};

} // namespace zuv::shell::gtk
