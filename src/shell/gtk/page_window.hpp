#pragma once
// One page window (page_windows.hpp) on GTK: a top-level window with a web view in a web
// context of its own over an ephemeral data manager, so that no cookie of it reaches the disk
// and none of the main window's storage reaches it. Its content manager has no script, no
// message handler and the context no application scheme. Window thread only.

#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "platform/glib_handles.hpp"
#include "shell/page_windows.hpp"

namespace zuv::shell::gtk {

class PageWindow {
public:
    // Builds the window, transient for `owner` when one is given, and shows it on its first page.
    PageWindow(PageWindowId id, PageWindowSpec spec, GtkWindow* owner);
    ~PageWindow();
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    PageWindowId id() const { return id_; }
    const std::string& label() const { return label_; }
    // True once the window was destroyed, by the user or by destroy().
    bool destroyed() const { return destroyed_; }

    void destroy();
    WebKitWebView* view() const { return view_; }
    WebKitCookieManager* cookie_manager() const;

private:
    static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                     WebKitPolicyDecisionType type, gpointer self);
    static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
    static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
    static void on_destroy(GtkWidget*, gpointer self);

    void report_new_window(WebKitNavigationAction* action);

    PageWindowId id_;
    std::string label_;
    PageWindowHandlers handlers_;
    bool destroyed_ = false;
    platform::GObjectPtr<WebKitWebContext> context_;
    platform::GObjectPtr<WebKitUserContentManager> content_;
    platform::GObjectPtr<GtkWindow> window_;
    WebKitWebView* view_ = nullptr; // owned by the window
};

} // namespace zuv::shell::gtk
