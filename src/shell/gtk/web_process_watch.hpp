#pragma once
// What the shell does when the web process under one of its views ends (a crash in the graphics
// driver, the system's memory limit): left alone, the window would show its last frame for good.

#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "shell/gtk/page_bridge.hpp"
#include "shell/restart_budget.hpp"

namespace zuv::shell::gtk {

// What the page of a view that was started again hears once, in its new document.
inline constexpr char view_restarted_event[] = "view-restarted";

// A window of the shell's own: its page is loaded again from `url` (the session and the
// workspace are the program's, so nothing is lost) and its new document hears
// `view_restarted_event` once it listens to it. When the process keeps ending, the view is no
// longer started again: a plain message says so, and closing the message closes the window.
// The view and the bridge must outlive it; window thread only.
class ViewRestarter {
public:
    ViewRestarter(GtkWindow* window, WebKitWebView* view, std::string url, PageBridge& bridge);
    ViewRestarter(const ViewRestarter&) = delete;
    ViewRestarter& operator=(const ViewRestarter&) = delete;

private:
    static void on_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                              gpointer self);
    void restart(WebKitWebProcessTerminationReason reason);

    GtkWindow* window_;
    WebKitWebView* view_;
    std::string url_;
    PageBridge& bridge_;
    RestartBudget budget_;
    bool given_up_ = false;
};

// A page window: destroyed once the process under its view has ended, so that its owner hears
// that it closed.
void destroy_when_web_process_ends(GtkWindow* window, WebKitWebView* view);

} // namespace zuv::shell::gtk
