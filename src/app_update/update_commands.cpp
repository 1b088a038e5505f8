#include "app_update/update_commands.hpp"

#include <expected>
#include <string>

#include "app_update/update_check.hpp"
#include "app_update/update_state.hpp"
#include "app_update/update_status.hpp"
#include "dispatch/bind.hpp"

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
}

} // namespace zuv::app_update
