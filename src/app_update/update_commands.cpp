#include "app_update/update_commands.hpp"

#include <exception>
#include <expected>
#include <string>

#include "app_update/download_progress.hpp"
#include "app_update/update_check.hpp"
#include "app_update/update_download.hpp"
#include "app_update/update_install.hpp"
#include "app_update/update_state.hpp"
#include "app_update/update_status.hpp"
#include "dispatch/bind.hpp"
#include "json/record.hpp"
#include "shell/app_handle.hpp"

namespace zuv::app_update {

void bind_app_update_commands(dispatch::CommandBindings& bindings) {
    dispatch::bind<"app_update_info">(
        bindings, [](AppUpdateState& state) { return build_update_status(state); });
    dispatch::bind<"app_update_set_auto">(
        bindings, [](bool enabled, AppUpdateState& state) -> std::expected<bool, std::string> {
            return set_auto_update(state, enabled);
        });
    // Runs as a task of its own; the network wait happens there, no blocking job is started.
    dispatch::bind<"app_update_check">(
        bindings, [](AppUpdateState& state) -> std::expected<std::optional<Release>, std::string> {
            return check_app_update(state);
        });
    // Runs as a task of its own too; the events go to window "main" as the pieces come.
    dispatch::bind<"app_update_download">(
        bindings,
        [](shell::AppHandle& app, AppUpdateState& state) -> std::expected<Release, std::string> {
            return download_app_update(state, [&app](const UpdateProgress& progress) {
                try {
                    app.emit(shell::main_window_label, progress_event,
                             json::to_raw_value(progress));
                } catch (const std::exception&) {
                    // A lost event changes nothing of the download.
                }
            });
        });
    // Answers null once the new program is in place and the restart is asked for; the shell
    // then ends this program.
    dispatch::bind<"app_update_install">(
        bindings,
        [](shell::AppHandle& app, AppUpdateState& state) -> std::expected<void, std::string> {
            return install_app_update(state, app);
        });
}

} // namespace zuv::app_update
