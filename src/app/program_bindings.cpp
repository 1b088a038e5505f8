#include "app/program_bindings.hpp"

#include <memory>

#include "app/commands/application_commands.hpp"
#include "app/state/app_state.hpp"
#include "app_update/update_commands.hpp"
#include "catalog/commands/bindings.hpp"
#include "dispatch/bind.hpp"
#include "find_skill/agent_cli/find_agents.hpp"
#include "installer/journal/pending_change_settler.hpp"
#include "site/commands/bindings.hpp"
#include "source/source_commands.hpp"

namespace zuv::app {
namespace {

// Find Skill's agent list. Diagnostics mode (a diagnostics folder in the application state)
// is the application's, so the body takes the application state.
void bind_find_skill_commands(dispatch::CommandBindings& bindings) {
    dispatch::bind<"find_agents">(bindings, [](AppState& state) {
        return find_skill::list_find_agents(state.home, state.diagnosticsDir.has_value());
    });
}

} // namespace

dispatch::CommandBindings program_bindings() {
    dispatch::CommandBindings bindings;
    // The recovery of an interrupted agent change, shared by the overview and the installer's
    // commands; made before any command runs, so that it knows the program's older leftovers.
    auto settler = std::make_shared<installer::PendingChangeSettler>();
    // Each subsystem adds one line here, calling its own binding function with `bindings`.
    bind_application_commands(bindings);
    catalog::bind_catalog_commands(bindings);
    source::bind_source_commands(bindings);
    app_update::bind_app_update_commands(bindings);
    site::commands::bind_account_commands(bindings);
    bind_find_skill_commands(bindings);
    catalog::bind_overview(
        bindings, [settler](storage::Workspace& workspace) { return settler->settle(workspace); });
    return bindings;
}

} // namespace zuv::app
