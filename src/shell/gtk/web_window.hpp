#pragma once
// A labelled top-level window holding one web view.

#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "config/app_context.hpp"
#include "shell/app_handle.hpp"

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

    void show(WebKitWebContext* web_context, WebKitUserContentManager* content);

private:
    std::string label_;
    std::string url_;
    bool visible_;
    config::Rgba background_;
    GtkWindow* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
};

} // namespace zuv::shell::gtk
