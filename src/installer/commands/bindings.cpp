/*
 * Binds four installer commands to the functions that carry them out. Each handler receives its
 * arguments and the shared state objects, gathers them into a sources struct for that one call and
 * passes the struct on, so nothing built here outlives a command. The two install-like commands
 * share one struct builder, and the two changes to existing installs share a smaller one. A single
 * settler serves all four handlers through copies of its shared_ptr, and the command bodies reach
 * it as the `recover` callback.
 */
#include "installer/commands/bindings.hpp"

#include <expected>
#include <memory>
#include <string>
#include <utility>

#include "catalog/catalog_state.hpp"
#include "catalog/registry_recipe.hpp"
#include "config/peer_config.hpp"
#include "dispatch/bind.hpp"
#include "installer/commands/change_commands.hpp"
#include "installer/commands/install_hooks.hpp"
#include "installer/commands/install_item.hpp"
#include "installer/commands/progress_events.hpp"
#include "installer/commands/repair_install.hpp"
#include "shell/app_handle.hpp"
#include "storage/created/created_files.hpp"
#include "storage/folders.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer {
namespace {

using dispatch::bind;

// What install_item and repair_install work with: the application's folders, the catalogues,
// the workspace, the peers, the install hooks and the progress events.
InstallCommandSources
install_sources(const std::shared_ptr<PendingChangeSettler>& settler,
                const storage::Folders& folders, catalog::CatalogState& catalogs,
                storage::WorkspaceSlot& workspace, storage::CreatedFiles& created,
                const config::PeerConfig& peers, InstallHooks& hooks, shell::AppHandle& app) {
    // `home`, `dataDir` and `githubApi` are held by value, but `catalogs`, `workspace` and `hooks`
    // are references, so the result must not outlive the objects passed in. The `recover` lambda
    // holds its own share of the settler. The host names are derived from the same peer settings
    // as the addresses, so changing one setting moves both.
    return {
        .home = folders.home,
        .dataDir = folders.dataDir,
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
        .hooks = hooks,
        .progress = install_progress_events(app),
    };
}

// What remove_item and set_install_enabled work with.
ChangeCommandSources change_sources(const std::shared_ptr<PendingChangeSettler>& settler,
                                    storage::WorkspaceSlot& workspace,
                                    storage::CreatedFiles& created, InstallHooks& hooks) {
    // No catalogue, peers or progress callback go in here, since ChangeCommandSources has no place
    // for them; only the recovery step is the same as for an install.
    return {
        .workspace = workspace,
        .services = {.created = created,
                     .recover =
                         [settler](storage::Workspace& held) { return settler->settle(held); }},
        .hooks = hooks,
    };
}

} // namespace

// `settler` is taken by value and copied into each lambda, which keeps it alive after this
// function has returned.
void bind_install_commands(dispatch::CommandBindings& bindings,
                           std::shared_ptr<PendingChangeSettler> settler) {
    bind<"install_item">(
        bindings,
        [settler](const std::string& id, const std::string& agentId, storage::Folders& folders,
                  catalog::CatalogState& catalogs, storage::WorkspaceSlot& workspace,
                  storage::CreatedFiles& created, config::PeerConfig& peers,
                  CurrentInstallHooks& hooks,
                  shell::AppHandle& app) -> std::expected<storage::Installed, std::string> {
            // `*hooks` is evaluated at each call and not when the command is bound, so the shared
            // pointer must not be null whenever a command runs.
            return install_item(
                install_sources(settler, folders, catalogs, workspace, created, peers, *hooks, app),
                id, agentId);
        });
    // Takes a record id alone: repair_install reads the item's id from the record, so the caller
    // does not name the item.
    bind<"repair_install">(
        bindings,
        [settler](const std::string& recordId, storage::Folders& folders,
                  catalog::CatalogState& catalogs, storage::WorkspaceSlot& workspace,
                  storage::CreatedFiles& created, config::PeerConfig& peers,
                  CurrentInstallHooks& hooks,
                  shell::AppHandle& app) -> std::expected<storage::Installed, std::string> {
            return repair_install(
                install_sources(settler, folders, catalogs, workspace, created, peers, *hooks, app),
                recordId);
        });
    bind<"remove_item">(bindings,
                        [settler](const std::string& id, storage::WorkspaceSlot& workspace,
                                  storage::CreatedFiles& created,
                                  CurrentInstallHooks& hooks) -> std::expected<void, std::string> {
                            return remove_item(change_sources(settler, workspace, created, *hooks),
                                               id);
                        });
    bind<"set_install_enabled">(
        bindings,
        [settler](const std::string& id, bool enabled, storage::WorkspaceSlot& workspace,
                  storage::CreatedFiles& created,
                  CurrentInstallHooks& hooks) -> std::expected<storage::Installed, std::string> {
            // set_install_enabled calls no hook, but ChangeCommandSources holds `hooks` as a
            // reference, which has to be bound to something.
            return set_install_enabled(change_sources(settler, workspace, created, *hooks), id,
                                       enabled);
        });
}

} // namespace zuv::installer
