#include "app/program/run.hpp"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_bindings.hpp"
#include "app/startup/setup.hpp"
#include "config/app_context.hpp"
#include "dispatch/dispatcher.hpp"
#include "platform/known_folders.hpp"
#include "platform/sized_thread.hpp"
#include "shell/gtk/gtk_shell.hpp"
#include "web_assets/asset_table.hpp"

namespace zuv::app {
namespace {

constexpr std::size_t context_thread_stack = 8 * 1024 * 1024;

} // namespace

int run(int argc, char** argv) {
    // The update installer and native dialogs plug-ins: come with the self-update and the
    // folder picker.
    std::optional<config::AppContext> context;
    const auto built = platform::run_joined_with_stack(context_thread_stack, [&] {
        context = config::build_app_context(web_assets::embedded_asset_table());
    });
    if (!built || !context) {
        std::fputs("ZUV skills başlatılamadı: the application context could not be built\n",
                   stderr);
        return 1;
    }

    shell::gtk::RunOptions options;
#ifdef ZUV_TEST_HOOKS
    for (int i = 1; i < argc; ++i) {
        options.automation = options.automation || std::string_view(argv[i]) == "--automation";
    }
#endif
    if (auto data_dir = platform::application_data_folder(config::app_identifier)) {
        options.web_data_dir = *data_dir / "webview";
    }
    auto peers = config::peer_config_from_environment();
    if (!peers) {
        std::fprintf(stderr, "ZUV skills başlatılamadı: %s\n", peers.error().c_str());
        return 1;
    }
    const SetupOptions setup_options{.home = std::nullopt,
                                     .data_dir = std::nullopt,
                                     .peers = *peers,
                                     .arguments = std::vector<std::string>(argv, argv + argc)};
    // Calls are dispatched on the window thread, which runs setup first: the dispatcher is
    // in place before any call arrives. The process ends with the event loop, so it is
    // never torn down.
    std::optional<dispatch::Dispatcher> dispatcher;
    auto set_up = [&](shell::AppHandle& app) -> std::expected<void, std::string> {
        auto ready = setup(app, setup_options);
        if (ready) {
            dispatcher.emplace(app, app::program_bindings());
        }
        return ready;
    };
    auto dispatch_call = [&](shell::InvokeCall& call) {
        return dispatcher.has_value() && dispatcher->handle(call);
    };
    return shell::gtk::run_application(*context, set_up, dispatch_call, options);
}

} // namespace zuv::app
