#include "shell/gtk/gtk_shell.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include <gtk/gtk.h>
#include <sodium.h>
#include <webkit2/webkit2.h>

#include "base/c_handle.hpp"
#include "base/startup_mark.hpp"
#include "platform/glib_handles.hpp"
#include "platform/glib_user_data.hpp"
#include "platform/process_replace.hpp"
#include "platform/window_thread.hpp"
#include "shell/deferred_setup.hpp"
#include "shell/gtk/app_scheme.hpp"
#include "shell/gtk/download_saving.hpp"
#include "shell/gtk/engine_painting.hpp"
#include "shell/gtk/first_frame_background.hpp"
#include "shell/gtk/gtk_page_windows.hpp"
#include "shell/gtk/web_window.hpp"

namespace zuv::shell::gtk {
namespace {

// A fresh random key per process: only the bridge script the shell injects knows it.
std::string new_invoke_key() {
    unsigned char bytes[24];
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

void toggle_maximized(GtkWindow* window) {
    if (gtk_window_is_maximized(window)) {
        gtk_window_unmaximize(window);
    } else {
        gtk_window_maximize(window);
    }
}

class GtkShell final : public AppHandle {
public:
    GtkShell(const config::AppContext& context, InvokeHandler invoke_handler,
             const RunOptions& options)
        : context_(context), options_(options) {
        // No call reaches the dispatcher before setup has ended, and none after it failed.
        invoke_handler_ = [this, handler = std::move(invoke_handler)](InvokeCall& call) {
            return deferred_ && deferred_->finish() && handler(call);
        };
        for (const config::WindowConfig& config : context_.windows) {
            config::WindowConfig themed = config;
            themed.background = first_frame_background(options.stored_theme, config.background);
            windows_.push_back(std::make_unique<WebWindow>(themed, context_));
            g_signal_connect(windows_.back()->gtk_window(), "destroy",
                             G_CALLBACK(+[](GtkWidget*, gpointer shell) {
                                 static_cast<GtkShell*>(shell)->window_closed();
                             }),
                             this);
        }
    }

    ~GtkShell() override { close_windows(); }

    void emit(std::string_view window, std::string_view event,
              const json::RawValue& payload) override {
        const auto [data, destroy] = platform::give_user_data(std::make_unique<QueuedEvent>(
            QueuedEvent{this, std::string(window), std::string(event), payload}));
        platform::post_to_window_thread(&GtkShell::deliver_event, {data, destroy});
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

    PageWindows& page_windows() override { return page_windows_; }

    void restart(RestartRequest request) override {
        const auto [data, destroy] = platform::give_user_data(
            std::make_unique<QueuedRestart>(QueuedRestart{this, std::move(request)}));
        platform::post_to_window_thread(&GtkShell::restart_now, {data, destroy});
    }

    // The second half of setup on its own thread; the window thread hears of its end and then
    // shows the windows, or ends the main loop with the failure line. The steps may end before
    // the window thread has entered its loop: the news waits there for it.
    void start_setup(const SetupStep& beside_web) {
        deferred_.emplace(
            [this, &beside_web] { return beside_web(*this); },
            [this] {
                platform::post_to_window_thread(&GtkShell::setup_ended, {this, nullptr});
            },
            [this](const DeferredSetup::Result& ready) {
                if (ready) {
                    show_windows();
                    return;
                }
                fmt::print(stderr, "ZUV skills could not start: {}\n", ready.error());
                status_ = 1;
                gtk_main_quit();
            });
    }

    // The web views are made only after setup holds the instance lock, so that a refused
    // second instance never touches the web storage; they start loading at once, while the
    // windows stay hidden.
    void load_windows() {
        platform::GObjectPtr<WebKitWebsiteDataManager> data;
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
        save_own_downloads(web_context_.get(), std::string(config::app_origin),
                           user_downloads_folder(),
                           [this](const DownloadNews& news) { tell_page_of_download(news); });
#ifdef ZUV_TEST_HOOKS
        if (options_.automation) {
            webkit_web_context_set_automation_allowed(web_context_.get(), TRUE);
            g_signal_connect(web_context_.get(), "automation-started",
                             G_CALLBACK(&GtkShell::on_automation_started), this);
        }
#endif
        for (const auto& window : windows_) {
            GtkWindow* gtk_window = window->gtk_window();
            window->load(web_context_.get(),
                         BridgeServices{
                             .context = &context_,
                             .invoke_key = invoke_key_,
                             .invoke_handler = &invoke_handler_,
                             .toggle_maximize = [gtk_window] { toggle_maximized(gtk_window); },
                         },
                         options_.automation);
        }
    }

    void show_windows() {
        for (const auto& window : windows_) {
            window->present();
        }
        startup_mark("windows shown");
    }

    int status() const {
        return status_;
    }

    void close_windows() {
        closing_ = true;
        page_windows_.close_all();
        windows_.clear();
    }

private:
    // An event on its way to a window's page, moved to the window thread.
    struct QueuedEvent {
        GtkShell* shell;
        std::string window;
        std::string name;
        json::RawValue payload;
    };

    struct QueuedRestart {
        GtkShell* shell;
        RestartRequest request;
    };

    // The windows go first, so that the web views hand their storage over; then the new
    // program takes this process. When it cannot, the program ends: its windows are gone.
    static gboolean restart_now(gpointer data) {
        const auto& queued = *static_cast<const QueuedRestart*>(data);
        GtkShell& shell = *queued.shell;
        shell.close_windows();
        std::fflush(stdout);
        std::fflush(stderr);
        const std::string failure =
            platform::replace_process(queued.request.program, queued.request.arguments);
        fmt::print(stderr, "ZUV skills could not reopen as {}: {}\n",
                   queued.request.program.string(), failure);
        shell.status_ = 1;
        gtk_main_quit();
        return G_SOURCE_REMOVE;
    }

    static gboolean setup_ended(gpointer self) {
        static_cast<GtkShell*>(self)->deferred_->finish();
        return G_SOURCE_REMOVE;
    }

    // The page whose view asked for the download hears how it goes.
    void tell_page_of_download(const DownloadNews& news) {
        for (const auto& window : windows_) {
            if (news.view != nullptr && window->web_view() == news.view) {
                window->deliver(download_state_event, download_state_payload(news));
            }
        }
    }

    static gboolean deliver_event(gpointer data) {
        const auto& queued = *static_cast<const QueuedEvent*>(data);
        for (const auto& target : queued.shell->windows_) {
            if (target->label() == queued.window) {
                target->deliver(queued.name, queued.payload);
            }
        }
        return G_SOURCE_REMOVE;
    }

#ifdef ZUV_TEST_HOOKS
    static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                      gpointer self) {
        const config::SemanticVersion& version =
            static_cast<GtkShell*>(self)->context_.package.version;
        const CHandle<WebKitApplicationInfo, webkit_application_info_unref> info(
            webkit_application_info_new());
        webkit_application_info_set_name(info.get(), "ZUV skills");
        webkit_application_info_set_version(info.get(), version.major, version.minor,
                                            version.patch);
        webkit_automation_session_set_application_info(session, info.get());
        g_signal_connect(
            session, "create-web-view",
            G_CALLBACK(+[](WebKitAutomationSession*, gpointer shell) -> WebKitWebView* {
                auto* main = static_cast<WebWindow*>(
                    static_cast<GtkShell*>(shell)->window(main_window_label));
                return main != nullptr ? main->web_view() : nullptr;
            }),
            self);
    }
#endif

    void window_closed() {
        if (!closing_) {
            gtk_main_quit();
        }
    }

    const config::AppContext& context_;
    InvokeHandler invoke_handler_;
    RunOptions options_;
    platform::GObjectPtr<WebKitWebContext> web_context_;
    std::string invoke_key_ = new_invoke_key();
    std::vector<std::unique_ptr<WebWindow>> windows_;
    // Owned by the shell's own windows when those exist.
    GtkPageWindows page_windows_{[this](std::string_view label) -> GtkWindow* {
        auto* owner = static_cast<WebWindow*>(window(label));
        return owner != nullptr ? owner->gtk_window() : nullptr;
    }};
    int status_ = 0;
    bool closing_ = false;
    // Last: its thread, which calls into the shell, ends before the rest goes.
    std::optional<DeferredSetup> deferred_;
};

} // namespace

int run_application(const config::AppContext& context, const SetupSteps& setup,
                    InvokeHandler invoke_handler, const RunOptions& options) {
    // Before any thread and any web process: the web processes take it from the environment.
    paint_on_cpu_without_gpu();
    // Placement and window shaping need X11; under Wayland this is XWayland.
    gdk_set_allowed_backends("x11,*");
    if (sodium_init() < 0) {
        fmt::print(stderr, "ZUV skills başlatılamadı: the random source is unavailable\n");
        return 1;
    }
    if (!gtk_init_check(nullptr, nullptr)) {
        fmt::print(stderr, "ZUV skills başlatılamadı: cannot open a display\n");
        return 1;
    }
    startup_mark("gtk ready");
    GtkShell shell(context, std::move(invoke_handler), options);
    startup_mark("windows made");
    if (auto locked = setup.before_web(shell); !locked) {
        fmt::print(stderr, "ZUV skills could not start: {}\n", locked.error());
        return 1;
    }
    shell.load_windows();
    startup_mark("web views loading");
    shell.start_setup(setup.beside_web);
    setup.while_loading(shell);
    // The windows are shown once setup has ended: a failed start never shows one.
    gtk_main();
    // Nothing is torn down: command tasks and background threads end with the process.
    // The windows go first, so that the web views hand their storage over.
    const int status = shell.status();
    shell.close_windows();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

} // namespace zuv::shell::gtk
