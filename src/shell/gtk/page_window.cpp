/*
 * Wraps a web view in a window and turns WebKit's and GTK's signals into calls on the handlers its
 * owner passed in. The constructor wires the signals first and loads last, so the first page is
 * judged and titled like later ones. Navigations are settled by the navigation handler's answer,
 * while requests for new windows are refused and reported. However the window ends, on_destroy
 * sets destroyed_, which the callbacks test before they call a handler.
 */
#include "shell/gtk/page_window.hpp"

#include "shell/gtk/download_refusal.hpp"
#include "shell/gtk/engine_menu.hpp"
#include "shell/gtk/speculative_connections.hpp"
#include "shell/gtk/web_process_watch.hpp"

namespace zuv::shell::gtk {
namespace {

// A request without an address yields "", so the handlers are not given a null pointer. The text
// belongs to the request: use it while the action lives, do not keep it.
const char* request_uri(WebKitNavigationAction* action) {
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    return uri != nullptr ? uri : "";
}

void apply_page_settings(WebKitWebView* view) {
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    // Every scripted window reaches the new-window handler, which denies and reports it; left
    // off, WebKit would drop the ones without a user gesture unseen.
    webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    // A host the navigation rule refuses is never reached, not even ahead of the refusal.
    open_no_connections_ahead(settings);
}

} // namespace

// Label and handlers are moved out of `spec` first; the rest of it is still read below. The
// signals get a bare `this`, so the object must stay at one address.
PageWindow::PageWindow(PageWindowId id, PageWindowSpec spec, GtkWindow* owner)
    : id_(id), label_(std::move(spec.label)), handlers_(std::move(spec.handlers)) {
    platform::GObjectPtr<WebKitWebsiteDataManager> data(
        webkit_website_data_manager_new_ephemeral());
    context_.reset(webkit_web_context_new_with_website_data_manager(data.get()));
    refuse_every_download(context_.get());
    content_.reset(webkit_user_content_manager_new());

    window_.reset(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL)));
    // GTK holds a reference of its own to a toplevel until its destruction; this one is ours and
    // keeps the pointer valid after the user has closed the window.
    g_object_ref_sink(window_.get());
    gtk_window_set_title(window_.get(), spec.title.c_str());
    gtk_window_set_default_size(window_.get(), static_cast<gint>(spec.inner_size.width),
                                static_cast<gint>(spec.inner_size.height));
    GdkGeometry hints{};
    hints.min_width = static_cast<gint>(spec.minimum_inner_size.width);
    hints.min_height = static_cast<gint>(spec.minimum_inner_size.height);
    gtk_window_set_geometry_hints(window_.get(), nullptr, &hints, GDK_HINT_MIN_SIZE);
    if (owner != nullptr) {
        // Over its owner rather than wherever the window manager finds room.
        gtk_window_set_transient_for(window_.get(), owner);
        gtk_window_set_position(window_.get(), GTK_WIN_POS_CENTER_ON_PARENT);
    }
    g_signal_connect(window_.get(), "delete-event", G_CALLBACK(&PageWindow::on_delete), this);
    g_signal_connect(window_.get(), "destroy", G_CALLBACK(&PageWindow::on_destroy), this);

    // Context and content manager can be set only while the view is constructed, hence
    // g_object_new once both exist.
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                         "user-content-manager", content_.get(), nullptr));
    apply_page_settings(view_);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(&PageWindow::on_decide_policy), this);
    g_signal_connect(view_, "create", G_CALLBACK(&PageWindow::on_create), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(&PageWindow::on_load_changed), this);
    offer_no_loading_menu_items(view_);
    destroy_when_web_process_ends(window_.get(), view_);
    gtk_container_add(GTK_CONTAINER(window_.get()), GTK_WIDGET(view_));
    // This load passes on_decide_policy too: a navigation handler that refuses first_url leaves
    // the window empty.
    webkit_web_view_load_uri(view_, spec.first_url.c_str());
    gtk_widget_show_all(GTK_WIDGET(window_.get()));
}

// Runs while the members are still alive, so handlers_ can still hear the destroyed event from
// here.
PageWindow::~PageWindow() {
    destroy();
}

// GTK emits "destroy" within the call, so on_destroy has run by the time this returns. No
// close_requested is sent on this way.
void PageWindow::destroy() {
    if (!destroyed_ && window_) {
        gtk_widget_destroy(GTK_WIDGET(window_.get()));
    }
}

WebKitCookieManager* PageWindow::cookie_manager() const {
    return webkit_web_context_get_cookie_manager(context_.get());
}

// Navigation actions of sub-frames arrive here as well, of the same type as the main frame's
// and with nothing that tells them apart, so the rule judges every frame's pages.
gboolean PageWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                      WebKitPolicyDecisionType type, gpointer self) {
    auto* window = static_cast<PageWindow*>(self);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        return FALSE; // shown, or a download, which download-started refuses
    }
    // Only navigation and new-window decisions may be cast to this type, so responses have to
    // return first.
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        // A link with a target; a script's window goes to "create" without passing here.
        window->report_new_window(action);
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    // Refusal is the default: without a handler, or once the window is destroyed, the page is not
    // loaded.
    const bool allowed = !window->destroyed_ && window->handlers_.navigation &&
                         window->handlers_.navigation(request_uri(action));
    if (allowed) {
        webkit_policy_decision_use(decision);
    } else {
        webkit_policy_decision_ignore(decision);
    }
    return TRUE;
}

GtkWidget* PageWindow::on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer self) {
    static_cast<PageWindow*>(self)->report_new_window(action);
    return nullptr;
}

void PageWindow::report_new_window(WebKitNavigationAction* action) {
    if (!destroyed_ && handlers_.new_window) {
        handlers_.new_window(request_uri(action));
    }
}

// The title comes from the handler by address, not from the page. A load of A that is redirected
// to B is titled for A at its start and for B when it has finished.
void PageWindow::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* window = static_cast<PageWindow*>(self);
    if ((event != WEBKIT_LOAD_STARTED && event != WEBKIT_LOAD_FINISHED) || window->destroyed_ ||
        !window->handlers_.page_title) {
        return;
    }
    const char* uri = webkit_web_view_get_uri(view);
    const std::string title = window->handlers_.page_title(uri != nullptr ? uri : "");
    gtk_window_set_title(window->window_.get(), title.c_str());
}

gboolean PageWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
    auto* window = static_cast<PageWindow*>(self);
    if (!window->destroyed_ && window->handlers_.window_event) {
        window->handlers_.window_event(PageWindowEvent::close_requested);
    }
    return FALSE; // never vetoed: GTK destroys the window next
}

// The flag is set before the handler runs, so a destroy() called from it does nothing, and a
// repeated "destroy" signal is reported once.
void PageWindow::on_destroy(GtkWidget*, gpointer self) {
    auto* window = static_cast<PageWindow*>(self);
    if (window->destroyed_) {
        return;
    }
    window->destroyed_ = true;
    window->view_ = nullptr;
    if (window->handlers_.window_event) {
        window->handlers_.window_event(PageWindowEvent::destroyed);
    }
}

} // namespace zuv::shell::gtk
