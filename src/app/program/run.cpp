#include "app/program/run.hpp"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_bindings.hpp"
#include "app/startup/setup.hpp"
#include "base/startup_mark.hpp"
#include "base/try.hpp"
#include "config/app_context.hpp"
#include "dispatch/dispatcher.hpp"
#include "platform/allocator_memory.hpp"
#include "platform/known_folders.hpp"
#include "platform/sized_thread.hpp"
#include "shell/gtk/gtk_shell.hpp"
#include "storage/stored_theme.hpp"
#include "web_assets/asset_table.hpp"

namespace zuv::app {
namespace {

constexpr std::size_t context_thread_stack = 8 * 1024 * 1024;

} // namespace

int run(int argc, char** argv) {
    startup_mark("run");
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

    startup_mark("context built");
    shell::gtk::RunOptions options;
#ifdef ZUV_TEST_HOOKS
    for (int i = 1; i < argc; ++i) {
        options.automation = options.automation || std::string_view(argv[i]) == "--automation";
    }
#endif
    if (auto data_dir = platform::application_data_folder(config::app_identifier)) {
        options.web_data_dir = *data_dir / "webview";
        options.stored_theme = storage::stored_theme_preference(*data_dir);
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
    // The dispatcher is made by setup's second half, which runs beside the web views' start;
    // the shell lets no call through before that half has ended, so every call finds it (and
    // the shared states) in place. The process ends with the event loop, so it is never torn
    // down.
    std::optional<LockedFolders> locked;
    std::optional<dispatch::Dispatcher> dispatcher;
    const shell::gtk::SetupSteps steps{
        .before_web = [&](shell::AppHandle&) -> std::expected<void, std::string> {
            locked.emplace(ZUV_TRY(take_folders_and_lock(setup_options)));
            startup_mark("instance locked");
            return {};
        },
        // The window's shape needs the window thread, and nothing of the web process.
        .while_loading = [](shell::AppHandle& app) { shape_main_window_of(app); },
        .beside_web = [&](shell::AppHandle& app) -> std::expected<void, std::string> {
            ZUV_TRY(setup_shared_states(app, setup_options, std::move(*locked)));
            // An idle pool gives the allocator's free memory back.
            dispatcher.emplace(app, app::program_bindings(), dispatch::TaskPool::default_threads,
                               &platform::release_free_memory);
            startup_mark("setup done");
            return {};
        },
    };
    auto dispatch_call = [&](shell::InvokeCall& call) {
        return dispatcher.has_value() && dispatcher->handle(call);
    };
    return shell::gtk::run_application(*context, steps, dispatch_call, options);
}

} // namespace zuv::app
