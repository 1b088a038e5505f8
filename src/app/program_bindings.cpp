/*
 * Assembles the full command set by passing one bindings object through every subsystem's binding
 * function. It is also where subsystems are joined: functions of the reports and the installer are
 * handed to Find Skill and the overview as arguments. Shared states are not touched while binding;
 * bodies look them up when a command runs.
 */
#include "app/program_bindings.hpp"

#include <filesystem>
#include <memory>
#include <string>

#include "app/commands/application_commands.hpp"
#include "app_update/update_commands.hpp"
#include "benchmark/bindings.hpp"
#include "catalog/commands/bindings.hpp"
#include "config/peer_config.hpp"
#include "find_skill/commands/bindings.hpp"
#include "installer/commands/bindings.hpp"
#include "installer/journal/pending_change_settler.hpp"
#include "reports/commands/bindings.hpp"
#include "reports/hooks/measurement_hooks.hpp"
#include "reports/measurement/commands/bindings.hpp"
#include "reports/reports_shared.hpp"
#include "reports/skill/report_skill_state.hpp"
#include "shell/app_handle.hpp"
#include "site/commands/bindings.hpp"
#include "site/commands/market_bindings.hpp"
#include "site/commands/publishing_bindings.hpp"
#include "site/communities/commands/community_bindings.hpp"
#include "site/discussions/commands/discussion_bindings.hpp"
#include "site/flow/bindings.hpp"
#include "site/manage/commands/manage_bindings.hpp"
#include "site/messages/commands/message_bindings.hpp"
#include "site/people/commands/network_bindings.hpp"
#include "site/people/commands/profile_bindings.hpp"
#include "site/support/commands/support_bindings.hpp"
#include "source/source_commands.hpp"
#include "storage/workspace.hpp"

namespace zuv::app {
namespace {

// GitHub's web site as the peers name it (a test build's override included).
std::string github_web_site() {
    // The function has no way to report an error, so an environment that cannot be read falls back
    // to the build's own address. The desktop start ends on that same error before it asks for the
    // bindings, so the fallback matters to callers that have not checked, such as the headless
    // harness.
    const auto peers = config::peer_config_from_environment();
    return peers ? peers->githubWeb : config::build_peer_config().githubWeb;
}

} // namespace

// May run before setup: HeadlessApp calls it as a default constructor argument, when no shared
// state is registered yet.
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
    site::commands::bind_market_commands(bindings);
    // This address is fixed when the bindings are made, unlike the site address of open_source,
    // which is read from the registered peers on each call.
    site::commands::bind_publishing_commands(bindings, github_web_site());
    site::flow::bind_flow_commands(bindings);
    site::people::bind_people_network_commands(bindings);
    site::people::bind_profile_commands(bindings);
    site::messages::bind_message_commands(bindings);
    site::communities::bind_community_commands(bindings);
    site::discussions::bind_discussion_commands(bindings);
    site::manage::bind_manage_commands(bindings);
    site::support::bind_support_commands(bindings);
    find_skill::bind_find_skill_commands(
        bindings, reports::check_report_skill,
        [](shell::AppHandle& app, const std::filesystem::path& folder) {
            // Looked up at call time because setup registers the reports state later than these
            // bindings may be made. Without that state the folder is not remembered, and the
            // callback raises no error.
            if (const auto shared = app.states().get<reports::ReportsShared>()) {
                reports::remember_inspected_project(*shared->reports, folder);
            }
        });
    reports::bind_report_commands(bindings);
    reports::bind_report_upload_commands(bindings);
    reports::bind_measurement_commands(bindings);
    benchmark::bind_benchmark_commands(bindings);
    // Passes the same settler that the overview's callback captures below; a second instance here
    // would split what the two know about pending changes.
    installer::bind_install_commands(bindings, settler);
    // Captured by value, so the callback shares ownership and the settler outlives this function.
    catalog::bind_overview(
        bindings, [settler](storage::Workspace& workspace) { return settler->settle(workspace); },
        reports::refresh_report_skill);
    return bindings;
}

} // namespace zuv::app
