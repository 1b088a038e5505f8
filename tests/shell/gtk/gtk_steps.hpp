#pragma once
// Steps of the GTK backend's tests: GTK on a display of the test's own, the window thread's
// loop run until a condition holds, pages of the application's origin answered by the test, a
// view in a window of its own, window "main" showing a page of the test, a script run in a view's
// page, and the engine's menu for the element that has the focus.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "config/app_context.hpp"
#include "shell/gtk/web_window.hpp"
#include "shell/page_windows.hpp"
#include "support/managed_display.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::shell::gtk {

// Runs the window thread's loop until the condition holds or the limit passes.
inline bool pumped_until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The title of the view's page, empty while it has none.
inline std::string page_title(WebKitWebView* view) {
    const char* text = webkit_web_view_get_title(view);
    return std::string(text != nullptr ? text : "");
}

// A window "main" of the application's size, as its configuration gives it.
inline config::WindowConfig test_window_config(std::string title) {
    return config::WindowConfig{
        .label = "main",
        .url = "index.html",
        .title = std::move(title),
        .width = 1500,
        .height = 980,
        .min_width = 1180,
        .min_height = 760,
        .center = true,
        .decorations = false,
        .shadow = false,
        .resizable = true,
        .visible = true,
        .background = {0, 0, 0, 255},
        .drag_drop_enabled = false,
        .zoom_hotkeys_enabled = false,
        .incognito = false,
    };
}

// A page window "site-flow" of the flow window's sizes, on its first page, with these handlers.
inline PageWindowSpec page_window_spec(std::string first_url, PageWindowHandlers handlers) {
    return PageWindowSpec{
        .label = "site-flow",
        .first_url = std::move(first_url),
        .title = "zuv page window test",
        .inner_size = {560, 780},
        .minimum_inner_size = {420, 560},
        .owner_label = {},
        .handlers = std::move(handlers),
    };
}

// GTK on a managed display of the test's own, with the web processes' folders below the
// test's; the test's process ends with it (each test runs in one).
class GtkOnItsOwnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        std::string program = "zuv_shell_gtk_tests";
        std::string display_option = "--display=" + display.name();
        char* args[] = {program.data(), display_option.data(), nullptr};
        char** argv = args;
        int argc = 2;
        gdk_set_allowed_backends("x11");
        ASSERT_TRUE(gtk_init_check(&argc, &argv));
    }

    testing::TempDir dir;
    const testing::ManagedDisplay display{{1600, 900, 40}, dir.path()};
    const testing::ScopedEnv display_env{"DISPLAY", display.name()};
    const testing::ScopedEnv home{"HOME", dir.path().string()};
    const testing::ScopedEnv data_home{"XDG_DATA_HOME", (dir / "data").string()};
    const testing::ScopedEnv cache_home{"XDG_CACHE_HOME", (dir / "cache").string()};
};

// Answers requests of the application's scheme on a web context with the page of each path.
class AppPages {
public:
    AppPages(WebKitWebContext* context, std::map<std::string, std::string> pages)
        : pages_(std::move(pages)) {
        const std::string scheme(config::app_scheme);
        webkit_web_context_register_uri_scheme(context, scheme.c_str(), &AppPages::answer, this,
                                               nullptr);
    }

private:
    static void answer(WebKitURISchemeRequest* request, gpointer self) {
        const auto& pages = static_cast<AppPages*>(self)->pages_;
        const auto found = pages.find(webkit_uri_scheme_request_get_path(request));
        if (found == pages.end()) {
            GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no page");
            webkit_uri_scheme_request_finish_error(request, error);
            g_error_free(error);
            return;
        }
        GInputStream* stream = g_memory_input_stream_new_from_data(found->second.data(),
                                                                   found->second.size(), nullptr);
        webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(found->second.size()),
                                         "text/html");
        g_object_unref(stream);
    }

    std::map<std::string, std::string> pages_;
};

// A view on the web context with its own content manager, inside a top-level window that owns
// it; shown with the window.
struct ViewInWindow {
    GtkWidget* window;
    WebKitWebView* view;
};

inline ViewInWindow view_in_window(WebKitWebContext* context, WebKitUserContentManager* content) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                              "user-content-manager", content, nullptr));
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    return {window, view};
}

// Whether the view has finished loading a page at this address.
inline bool shows_page(WebKitWebView* view, const std::string& uri) {
    const char* current = webkit_web_view_get_uri(view);
    return current != nullptr && current == uri && !webkit_web_view_is_loading(view);
}

// A minimal page of the application's origin in a window of its own, on a web context of its
// own that `prepare` sets up (a download hook, a user script) before the page loads.
class AppPageOnItsOwnDisplay : public GtkOnItsOwnDisplay {
protected:
    void open_app_page(
        const std::function<void(WebKitWebContext*, WebKitUserContentManager*)>& prepare) {
        context = webkit_web_context_new();
        pages.emplace(context, std::map<std::string, std::string>{
                                   {"/index.html", "<!doctype html><title>app</title>"}});
        WebKitUserContentManager* content = webkit_user_content_manager_new();
        prepare(context, content);
        shown = view_in_window(context, content);
        const std::string page = std::string(config::app_origin) + "/index.html";
        webkit_web_view_load_uri(shown.view, page.c_str());
        ASSERT_TRUE(
            pumped_until([&] { return shows_page(shown.view, page); }, std::chrono::seconds(20)));
    }

    void TearDown() override {
        if (shown.window != nullptr) {
            gtk_widget_destroy(shown.window);
        }
        pages.reset();
        if (context != nullptr) {
            g_object_unref(context);
        }
    }

    WebKitWebContext* context = nullptr;
    std::optional<AppPages> pages;
    ViewInWindow shown{};
};

// Runs a script in the view's page and answers its value as text (the error's text when it
// throws).
inline std::string evaluated(WebKitWebView* view, const std::string& script) {
    struct Answer {
        bool done = false;
        std::string text;
    } answer;
    webkit_web_view_evaluate_javascript(
        view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
            auto& out = *static_cast<Answer*>(data);
            GError* error = nullptr;
            JSCValue* value =
                webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
            if (error != nullptr) {
                out.text = error->message;
                g_error_free(error);
            } else {
                gchar* text = jsc_value_to_string(value);
                out.text = text;
                g_free(text);
                g_object_unref(value);
            }
            out.done = true;
        },
        &answer);
    EXPECT_TRUE(pumped_until([&] { return answer.done; }, std::chrono::seconds(10))) << script;
    return answer.text;
}

// The actions of the engine's menu for the element that `focus` (a script) gives the focus, as
// the view's own handlers leave it; the menu is not shown. Empty when no menu came.
inline std::vector<WebKitContextMenuAction> menu_for_focused(WebKitWebView* view,
                                                             const std::string& focus) {
    evaluated(view, focus);
    struct Seen {
        bool came = false;
        std::vector<WebKitContextMenuAction> actions;
    } seen;
    const gulong handler = g_signal_connect(
        view, "context-menu",
        G_CALLBACK(+[](WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*,
                       gpointer data) -> gboolean {
            auto& out = *static_cast<Seen*>(data);
            for (GList* item = webkit_context_menu_get_items(menu); item != nullptr;
                 item = item->next) {
                auto* entry = WEBKIT_CONTEXT_MENU_ITEM(item->data);
                if (!webkit_context_menu_item_is_separator(entry)) {
                    out.actions.push_back(webkit_context_menu_item_get_stock_action(entry));
                }
            }
            out.came = true;
            return TRUE; // seen, not shown
        }),
        &seen);
    // The menu key's menu: the engine asks its page for the menu of the focused element.
    gboolean handled = FALSE;
    g_signal_emit_by_name(view, "popup-menu", &handled);
    pumped_until([&] { return seen.came; }, std::chrono::seconds(10));
    g_signal_handler_disconnect(view, handler);
    return seen.actions;
}

// Window "main" as the shell makes it, without automation, showing `page` as the application's
// index page from a web context of its own; shown once the constructor returns.
class MainWindowShowing {
public:
    MainWindowShowing(std::string title, std::string page)
        : pages_(web_context_.get(), {{"/index.html", std::move(page)}}),
          window_(test_window_config(std::move(title)), context_) {
        window_.load(web_context_.get(),
                     BridgeServices{.context = &context_,
                                    .invoke_key = "key",
                                    .invoke_handler = nullptr,
                                    .toggle_maximize = {}},
                     false);
        window_.present();
        EXPECT_TRUE(pumped_until(
            [&] { return shows_page(window_.web_view(), "zuv://localhost/index.html"); },
            std::chrono::seconds(20)));
    }

    WebKitWebView* view() const { return window_.web_view(); }

private:
    const config::AppContext context_{};
    std::unique_ptr<WebKitWebContext, decltype(&g_object_unref)> web_context_{
        webkit_web_context_new_ephemeral(), g_object_unref};
    AppPages pages_;
    WebWindow window_;
};

} // namespace zuv::shell::gtk
