#include "app/program_bindings.hpp"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/commands/application_commands.hpp"
#include "app/state/app_state.hpp"
#include "app_update/update_commands.hpp"
#include "catalog/catalog_state.hpp"
#include "catalog/commands/bindings.hpp"
#include "catalog/registry_recipe.hpp"
#include "config/peer_config.hpp"
#include "dispatch/bind.hpp"
#include "find_skill/agent_cli/find_agents.hpp"
#include "find_skill/health/agent_health.hpp"
#include "find_skill/inspect/project_inspection.hpp"
#include "find_skill/lookup/find_lookup.hpp"
#include "find_skill/picker/folder_picker.hpp"
#include "installer/commands/change_commands.hpp"
#include "installer/commands/install_item.hpp"
#include "installer/commands/progress_events.hpp"
#include "installer/commands/repair_install.hpp"
#include "installer/journal/pending_change_settler.hpp"
#include "json/raw_value.hpp"
#include "platform/native_dialogs.hpp"
#include "shell/app_handle.hpp"
#include "site/commands/bindings.hpp"
#include "site/flow/bindings.hpp"
#include "source/source_commands.hpp"
#include "storage/created/created_files.hpp"
#include "storage/workspace.hpp"

namespace zuv::app {
namespace {

// The install records of a fresh snapshot; none when state.json cannot be read, so that
// nothing counts as installed.
std::vector<storage::Installed> snapshot_install_records(const AppState& state,
                                                         const catalog::CatalogState& catalogs) {
    auto snapshot = storage::load_workspace_snapshot(state.home, state.dataDir, catalogs.catalog);
    if (!snapshot) {
        return {};
    }
    return std::move(snapshot->store.installed);
}

// Find Skill's commands. Diagnostics mode (a diagnostics folder in the application state)
// is the application's, so the bodies take the application state.
void bind_find_skill_commands(dispatch::CommandBindings& bindings) {
    dispatch::bind<"agent_health">(
        bindings,
        [](AppState& state, catalog::CatalogState& catalogs)
            -> std::expected<std::vector<find_skill::AgentHealth>, std::string> {
            return find_skill::agent_health(state.home, state.dataDir, catalogs.catalog);
        });
    dispatch::bind<"find_agents">(bindings, [](AppState& state) {
        return find_skill::list_find_agents(state.home, state.diagnosticsDir.has_value());
    });
    dispatch::bind<"find_lookup">(
        bindings,
        [](const std::vector<find_skill::Need>& needs, const std::optional<std::string>& agent,
           const std::string& folder, AppState& state, catalog::CatalogState& catalogs,
           config::PeerConfig& peers) -> find_skill::LookupOutcome {
            try {
                const find_skill::LookupSources sources{
                    .home = state.home,
                    .site = peers.site,
                    .catalog = catalogs.catalog,
                    .live = catalogs.liveCatalog,
                    .installed = snapshot_install_records(state, catalogs),
                };
                return find_skill::find_lookup_job(needs, agent, folder, sources);
            } catch (const std::exception&) {
                // A lookup that stops on an internal error reports the site unusable.
                return find_skill::LookupUnavailable{};
            }
        });
    // The command's table entry gives it no error form: a folder that fails the check, and an
    // inspection that stops on an internal error, answer the notice "project" with no needs,
    // which is how the interface words a failed call.
    dispatch::bind<"find_inspect">(
        bindings, [](const std::string& folder, const std::optional<std::string>& agent,
                     bool resume, bool useSkill, AppState& state, config::PeerConfig& peers) {
            const find_skill::InspectResult project{.needs = {}, .notice = "project"};
            try {
                const find_skill::InspectContext context{
                    .home = state.home,
                    .site = peers.site,
                    .diagnostics = state.diagnosticsDir.has_value(),
                    .agent_limit = find_skill::find_agent_limit,
                    .remember_project = {}};
                auto result = find_skill::inspect_project(
                    context,
                    {.folder = folder, .agent = agent, .resume = resume, .use_skill = useSkill});
                return result ? std::move(*result) : project;
            } catch (const std::exception&) {
                return project;
            }
        });
    // The system's picker, unless a dialog is registered in its place. The command's table
    // entry gives it no error form, so a folder whose name is not UTF-8 answers null, as a
    // cancelled picker does, and the screen keeps the folder it had.
    dispatch::bind<"find_pick_folder">(bindings, [](shell::AppHandle& app) {
        const auto service = app.states().get<find_skill::FolderDialogService>();
        const find_skill::FolderDialog dialog =
            service ? service->pick : [] { return platform::NativeDialogs{}.pick_folder(); };
        std::optional<std::filesystem::path> chosen;
        try {
            chosen = find_skill::pick_project_folder(dialog);
        } catch (const std::exception&) {
            chosen = std::nullopt;
        }
        const auto answer = find_skill::folder_choice_json(chosen);
        return json::RawValue{answer ? *answer : std::string("null")};
    });
}

// What install_item and repair_install work with: the application's folders, the catalogues,
// the workspace, the peers, the hooks of the application state and the progress events.
installer::InstallCommandSources
install_sources(const std::shared_ptr<installer::PendingChangeSettler>& settler, AppState& state,
                catalog::CatalogState& catalogs, storage::WorkspaceSlot& workspace,
                storage::CreatedFiles& created, const config::PeerConfig& peers,
                shell::AppHandle& app) {
    return {
        .home = state.home,
        .dataDir = state.dataDir,
        .catalogs = catalogs,
        .workspace = workspace,
        .services = {.created = created,
                     .recover =
                         [settler](storage::Workspace& held) { return settler->settle(held); },
                     .peers = {.skillsRegistry = peers.skillsRegistry,
                               .githubArchive = peers.githubArchive}},
        .livePeers = {.site = peers.site,
                      .registry_host = catalog::url_host(peers.skillsRegistry),
                      .github = {.api_base = peers.githubApi,
                                 .web_host = catalog::url_host(peers.githubWeb)}},
        .githubApi = peers.githubApi,
        .hooks = *state.installHooks,
        .progress = installer::install_progress_events(app),
    };
}

// What remove_item and set_install_enabled work with.
installer::ChangeCommandSources
change_sources(const std::shared_ptr<installer::PendingChangeSettler>& settler, AppState& state,
               storage::WorkspaceSlot& workspace, storage::CreatedFiles& created) {
    return {
        .workspace = workspace,
        .services = {.created = created,
                     .recover =
                         [settler](storage::Workspace& held) { return settler->settle(held); }},
        .hooks = *state.installHooks,
    };
}

// The installer's commands. The hooks after an install or a removal live in the application
// state.
void bind_install_commands(dispatch::CommandBindings& bindings,
                           std::shared_ptr<installer::PendingChangeSettler> settler) {
    dispatch::bind<"install_item">(
        bindings,
        [settler](const std::string& id, const std::string& agentId, AppState& state,
                  catalog::CatalogState& catalogs, storage::WorkspaceSlot& workspace,
                  storage::CreatedFiles& created, config::PeerConfig& peers,
                  shell::AppHandle& app) -> std::expected<storage::Installed, std::string> {
            return installer::install_item(
                install_sources(settler, state, catalogs, workspace, created, peers, app), id,
                agentId);
        });
    dispatch::bind<"repair_install">(
        bindings,
        [settler](const std::string& recordId, AppState& state, catalog::CatalogState& catalogs,
                  storage::WorkspaceSlot& workspace, storage::CreatedFiles& created,
                  config::PeerConfig& peers,
                  shell::AppHandle& app) -> std::expected<storage::Installed, std::string> {
            return installer::repair_install(
                install_sources(settler, state, catalogs, workspace, created, peers, app),
                recordId);
        });
    dispatch::bind<"remove_item">(
        bindings,
        [settler](const std::string& id, AppState& state, storage::WorkspaceSlot& workspace,
                  storage::CreatedFiles& created) -> std::expected<void, std::string> {
            return installer::remove_item(change_sources(settler, state, workspace, created), id);
        });
    dispatch::bind<"set_install_enabled">(
        bindings,
        [settler](
            const std::string& id, bool enabled, AppState& state, storage::WorkspaceSlot& workspace,
            storage::CreatedFiles& created) -> std::expected<storage::Installed, std::string> {
            return installer::set_install_enabled(
                change_sources(settler, state, workspace, created), id, enabled);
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
    site::flow::bind_flow_commands(bindings);
    bind_find_skill_commands(bindings);
    bind_install_commands(bindings, settler);
    catalog::bind_overview(
        bindings, [settler](storage::Workspace& workspace) { return settler->settle(workspace); });
    return bindings;
}

} // namespace zuv::app
