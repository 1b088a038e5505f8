#include "shell/gtk/gtk_shell.hpp"

#include <memory>
#include <vector>

#include <fmt/format.h>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "shell/gtk/app_scheme.hpp"
#include "shell/gtk/gobject_ptr.hpp"
#include "shell/gtk/web_window.hpp"

namespace zuv::shell::gtk {
namespace {

class GtkShell final : public AppHandle {
public:
    GtkShell(const config::AppContext& context, InvokeHandler invoke_handler,
             const RunOptions& options)
        : context_(context), invoke_handler_(std::move(invoke_handler)), options_(options) {
        for (const config::WindowConfig& config : context_.windows) {
            windows_.push_back(std::make_unique<WebWindow>(config, context_));
            g_signal_connect(windows_.back()->gtk_window(), "destroy",
                             G_CALLBACK(+[](GtkWidget*, gpointer shell) {
                                 static_cast<GtkShell*>(shell)->window_closed();
                             }),
                             this);
        }
    }

    ~GtkShell() override {
        closing_ = true;
        windows_.clear();
    }

    void emit(std::string_view window, std::string_view event,
              const nlohmann::json& payload) override {
        // Delivered by the page-side bridge.
        (void)window;
        (void)event;
        (void)payload;
    }

    Window* window(std::string_view label) override {
        for (const auto& window : windows_) {
            if (window->label() == label) {
                return window.get();
            }
        }
        return nullptr;
    }

    void exit(int status) override {
        status_ = status;
        gtk_main_quit();
    }

    // The web views are made only now, after setup holds the instance lock, so that a
    // refused second instance never touches the web storage.
    void show_windows() {
        GObjectPtr<WebKitWebsiteDataManager> data;
        if (options_.web_data_dir) {
            const std::string base = (*options_.web_data_dir / "data").string();
            const std::string cache = (*options_.web_data_dir / "cache").string();
            data.reset(WEBKIT_WEBSITE_DATA_MANAGER(
                g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", base.c_str(),
                             "base-cache-directory", cache.c_str(), nullptr)));
        }
        web_context_.reset(data ? webkit_web_context_new_with_website_data_manager(data.get())
                                : webkit_web_context_new());
        register_app_scheme(web_context_.get(), context_);
        content_.reset(webkit_user_content_manager_new());
        for (const auto& window : windows_) {
            window->show(web_context_.get(), content_.get());
        }
    }

    int status() const { return status_; }

private:
    void window_closed() {
        if (!closing_) {
            gtk_main_quit();
        }
    }

    const config::AppContext& context_;
    InvokeHandler invoke_handler_;
    RunOptions options_;
    GObjectPtr<WebKitWebContext> web_context_;
    GObjectPtr<WebKitUserContentManager> content_;
    std::vector<std::unique_ptr<WebWindow>> windows_;
    int status_ = 0;
    bool closing_ = false;
};

} // namespace

int run_application(const config::AppContext& context, const SetupStep& setup,
                    InvokeHandler invoke_handler, const RunOptions& options) {
    // Placement and window shaping need X11; under Wayland this is XWayland.
    gdk_set_allowed_backends("x11,*");
    if (!gtk_init_check(nullptr, nullptr)) {
        fmt::print(stderr, "ZUV skills başlatılamadı: cannot open a display\n");
        return 1;
    }
    GtkShell shell(context, std::move(invoke_handler), options);
    if (auto ready = setup(shell); !ready) {
        fmt::print(stderr, "ZUV skills could not start: {}\n", ready.error());
        return 1;
    }
    // Shown only now: a second instance, refused by setup, never shows a window.
    shell.show_windows();
    gtk_main();
    return shell.status();
}

} // namespace zuv::shell::gtk
