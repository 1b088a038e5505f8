/*
 * Builds a window of the shell in three steps: the constructor makes the GTK window with its sizes
 * and background, load() fills it with a web view, a bridge and a restarter and starts the page,
 * and present() adds the icon and shows it. Navigations go through decide_navigation, whose
 * verdict lets the page load, saves the address, drops it or offers it to the user's browser.
 */
#include "shell/gtk/web_window.hpp"

#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "shell/gtk/engine_menu.hpp"
#include "shell/gtk/external_link_dialog.hpp"
#include "shell/gtk/folder_chooser.hpp"
#include "shell/gtk/page_waits.hpp"
#include "shell/gtk/speculative_connections.hpp"
#include "shell/gtk/startup_watch.hpp"
#include "shell/gtk/view_transitions.hpp"
#include "shell/gtk/web_process_watch.hpp"
#include "shell/navigation_rule.hpp"

namespace zuv::shell::gtk {
namespace {

// `window` is the view's own window, over which the external-link dialog asks.
gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer window) {
    // Other decisions stay with WebKit's default handling; the cast below also needs one of these
    // two types.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        return FALSE;
    }
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* requested =
        webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string_view uri = requested != nullptr ? requested : "";
    // A click handler that navigates by script makes no link click but still carries the gesture,
    // so it counts as the user's.
    const bool followed_by_user = webkit_navigation_action_get_navigation_type(action) ==
                                      WEBKIT_NAVIGATION_TYPE_LINK_CLICKED ||
                                  webkit_navigation_action_is_user_gesture(action);
    const NavigationDecision verdict = decide_navigation(uri, followed_by_user);
    // An allowed address asked for in a new window is not loaded: it fails the type test and is
    // ignored below.
    if (verdict == NavigationDecision::Allow &&
        type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    // The context's download handler saves it (save_own_downloads).
    if (verdict == NavigationDecision::Download &&
        type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        webkit_policy_decision_download(decision);
        return TRUE;
    }
    // Settled before the question, so the user's answer cannot bring this navigation back. A link
    // for which plain_https_link yields nothing is dropped without a question.
    webkit_policy_decision_ignore(decision);
    if (verdict == NavigationDecision::AskToOpenInBrowser) {
        if (auto link = plain_https_link(uri)) {
            ask_to_open_in_browser(GTK_WINDOW(window), view, std::move(*link));
        }
    }
    return TRUE;
}

// The page may not open windows of its own.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) {
    return nullptr;
}

// Channels run from 0 to 255 here and from 0 to 1 in GDK: 51 becomes 0.2.
void apply_view_background(WebKitWebView* view, const config::Rgba& colour) {
    const GdkRGBA rgba{colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0,
                       colour.alpha / 255.0};
    webkit_web_view_set_background_color(view, &rgba);
}

// The X window's own background, which the server shows from the map until GTK's first draw:
// GTK leaves a toplevel without one, and a busy start then shows black there before a light
// page. `colour` lives as long as the window.
void on_realize_set_surface_background(GtkWidget* widget, gpointer colour) {
    const auto& wanted = *static_cast<const config::Rgba*>(colour);
    // A translucent colour is left to the CSS rule of apply_window_background, since the
    // background set here is opaque.
    if (wanted.alpha != 255) {
        return;
    }
    const GdkRGBA rgba{wanted.red / 255.0, wanted.green / 255.0, wanted.blue / 255.0, 1.0};
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_set_background_rgba(gtk_widget_get_window(widget), &rgba);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// The signal keeps a pointer to `colour`, so pass a member such as background_, not a temporary.
// The handler waits for "realize" because the GDK window does not exist earlier.
void apply_window_background(GtkWindow* window, const config::Rgba& colour) {
    g_signal_connect_after(window, "realize", G_CALLBACK(on_realize_set_surface_background),
                           const_cast<config::Rgba*>(&colour));
    platform::GObjectPtr<GtkCssProvider> css(gtk_css_provider_new());
    // CSS takes channels up to 255 but alpha up to 1: white with alpha 51 gives
    // rgba(255,255,255,0.2). Doubled braces print as single ones.
    const std::string rule =
        fmt::format("window {{ background-color: rgba({},{},{},{}); }}", colour.red, colour.green,
                    colour.blue, colour.alpha / 255.0);
    gtk_css_provider_load_from_data(css.get(), rule.c_str(), -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window)),
                                   GTK_STYLE_PROVIDER(css.get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

// A missing key, a missing asset or an unreadable image leaves the window without this icon, and
// nothing is reported.
void apply_icon(GtkWindow* window, const config::AppContext& context) {
    if (context.window_icon_key.empty()) {
        return;
    }
    const auto png = web_assets::asset_get(*context.assets, context.window_icon_key);
    if (!png) {
        return;
    }
    platform::GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new());
    // The image is complete only after the close; a failed write has already closed the loader
    // itself.
    if (gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(png->data()),
                                png->size(), nullptr) &&
        gdk_pixbuf_loader_close(loader.get(), nullptr)) {
        if (GdkPixbuf* icon = gdk_pixbuf_loader_get_pixbuf(loader.get())) {
            gtk_window_set_icon(window, icon);
        }
    }
}

void apply_main_view_settings(WebKitWebView* view) {
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    // Scripted windows that no gesture started are dropped by WebKit itself; the others get null
    // from on_create.
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    open_no_connections_ahead(settings);
    turn_off_view_transitions(settings);
}

} // namespace

// Makes the window without loading or showing it; url_ joins origin and page with a slash, and
// visible_ waits for present().
WebWindow::WebWindow(const config::WindowConfig& config, const config::AppContext& context)
    : context_(context), label_(config.label),
      url_(fmt::format("{}/{}", config::app_origin, config.url)), visible_(config.visible),
      background_(config.background), minimum_logical_{
                                          static_cast<std::uint32_t>(config.min_width),
                                          static_cast<std::uint32_t>(config.min_height)} {
    // GTK keeps its own reference to a toplevel until it is destroyed; window_ holds ours.
    window_.reset(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL)));
    g_object_ref_sink(window_.get());
    gtk_window_set_title(window_.get(), config.title.c_str());
    gtk_window_set_default_size(window_.get(), config.width, config.height);
    GdkGeometry hints{};
    hints.min_width = config.min_width;
    hints.min_height = config.min_height;
    gtk_window_set_geometry_hints(window_.get(), nullptr, &hints, GDK_HINT_MIN_SIZE);
    gtk_window_set_resizable(window_.get(), config.resizable);
    gtk_window_set_decorated(window_.get(), config.decorations);
    // Centring is the placement rule's (setup fits the window into its work area). The icon
    // comes when the window is shown: decoding it need not hold up the web process's start.
    apply_window_background(window_.get(), background_);
    g_signal_connect(window_.get(), "configure-event", G_CALLBACK(&WebWindow::on_configure), this);
    // Connected after GTK's own handler, so on_state runs once GTK has taken in the new state.
    g_signal_connect_after(window_.get(), "window-state-event", G_CALLBACK(&WebWindow::on_state),
                           this);
    g_signal_connect(window_.get(), "notify::scale-factor", G_CALLBACK(&WebWindow::on_scale), this);
}

// Before load() there is no bridge, and an event is dropped, not kept for later.
void WebWindow::deliver(const std::string& event, const json::RawValue& payload) {
    if (bridge_) {
        bridge_->deliver(event, payload);
    }
}

// The window goes in the destructor's body, while bridge_ and restarter_ still exist: the view's
// signals point at the restarter.
WebWindow::~WebWindow() {
    if (window_) {
        gtk_widget_destroy(GTK_WIDGET(window_.get()));
    }
}

// To be called once, as a GtkWindow holds a single child. The order matters: the bridge comes
// before the restarter, which keeps a reference to it, and scripts, settings and signals come
// before the load, so that the first document already has them.
void WebWindow::load(WebKitWebContext* web_context, BridgeServices services, bool automated) {
    content_.reset(webkit_user_content_manager_new());
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context,
                                         "user-content-manager", content_.get(),
                                         "is-controlled-by-automation", automated, nullptr));
    bridge_ = std::make_unique<PageBridge>(label_, std::move(services));
    bridge_->attach(window_.get(), view_, content_.get());
    restarter_ = std::make_unique<ViewRestarter>(window_.get(), view_, url_, *bridge_);
    watch_startup_moments(content_.get());
    shorten_page_waits(content_.get());
    apply_main_view_settings(view_);
    apply_view_background(view_, background_);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), window_.get());
    g_signal_connect(view_, "create", G_CALLBACK(on_create), nullptr);
    offer_no_loading_menu_items(view_);
    answer_folder_choosers(view_);
    // A close asked of the view (an automation session ending) closes its window.
    g_signal_connect(view_, "close", G_CALLBACK(+[](WebKitWebView*, gpointer window) {
                         gtk_window_close(GTK_WINDOW(window));
                     }),
                     window_.get());
    gtk_container_add(GTK_CONTAINER(window_.get()), GTK_WIDGET(view_));
    webkit_web_view_load_uri(view_, url_.c_str());
}

void WebWindow::present() {
    // Set before the attempt, so an icon that fails is not tried again at a later call.
    if (!icon_applied_) {
        icon_applied_ = true;
        apply_icon(window_.get(), context_);
    }
    // A window configured as hidden stays so. show_all also shows the view, which load() adds
    // without showing it.
    if (visible_) {
        gtk_widget_show_all(GTK_WIDGET(window_.get()));
    }
}

} // namespace zuv::shell::gtk
