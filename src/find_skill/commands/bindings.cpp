#include "find_skill/commands/bindings.hpp"

#include <exception>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog_state.hpp"
#include "config/peer_config.hpp"
#include "dispatch/bind.hpp"
#include "find_skill/agent_cli/find_agents.hpp"
#include "find_skill/health/agent_health.hpp"
#include "find_skill/inspect/project_inspection.hpp"
#include "find_skill/lookup/find_lookup.hpp"
#include "find_skill/picker/folder_picker.hpp"
#include "json/raw_value.hpp"
#include "platform/native_dialogs.hpp"
#include "shell/app_handle.hpp"
#include "storage/folders.hpp"
#include "storage/workspace.hpp"

namespace zuv::find_skill {
namespace {

using dispatch::bind;

// The install records of a fresh snapshot; none when state.json cannot be read, so that
// nothing counts as installed.
std::vector<storage::Installed> snapshot_install_records(const storage::Folders& folders,
                                                         const catalog::CatalogState& catalogs) {
    auto snapshot =
        storage::load_workspace_snapshot(folders.home, folders.dataDir, catalogs.catalog);
    if (!snapshot) {
        return {};
    }
    return std::move(snapshot->store.installed);
}

} // namespace

// Diagnostics mode is the application's: the bodies read it from the diagnostics folder it
// registers.
void bind_find_skill_commands(dispatch::CommandBindings& bindings, ReportSkillCheck report_skill,
                              ProjectMemory remember_project) {
    bind<"agent_health">(bindings,
                         [checks = HealthChecks{.probe = default_health_checks().probe,
                                                .reportSkill = std::move(report_skill)}](
                             storage::Folders& folders, catalog::CatalogState& catalogs)
                             -> std::expected<std::vector<AgentHealth>, std::string> {
                             return agent_health(folders.home, folders.dataDir, catalogs.catalog,
                                                 checks);
                         });
    bind<"find_agents">(bindings,
                        [](storage::Folders& folders, storage::DiagnosticsFolder& diagnostics) {
                            return list_find_agents(folders.home, diagnostics.path.has_value());
                        });
    bind<"find_lookup">(bindings,
                        [](const std::vector<Need>& needs, const std::optional<std::string>& agent,
                           const std::string& folder, storage::Folders& folders,
                           catalog::CatalogState& catalogs,
                           config::PeerConfig& peers) -> LookupOutcome {
                            try {
                                const LookupSources sources{
                                    .home = folders.home,
                                    .site = peers.site,
                                    .catalog = catalogs.catalog,
                                    .live = catalogs.liveCatalog,
                                    .installed = snapshot_install_records(folders, catalogs),
                                };
                                return find_lookup_job(needs, agent, folder, sources);
                            } catch (const std::exception&) {
                                // A lookup that stops on an internal error reports the site
                                // unusable.
                                return LookupUnavailable{};
                            }
                        });
    // The command's table entry gives it no error form: a folder that fails the check, and an
    // inspection that stops on an internal error, answer the notice "project" with no needs,
    // which is how the interface words a failed call.
    bind<"find_inspect">(bindings, [remember = std::move(remember_project)](
                                       const std::string& folder,
                                       const std::optional<std::string>& agent, bool resume,
                                       bool useSkill, storage::Folders& folders,
                                       storage::DiagnosticsFolder& diagnostics,
                                       config::PeerConfig& peers, shell::AppHandle& app) {
        const InspectResult project{.needs = {}, .notice = "project"};
        try {
            InspectContext context{.home = folders.home,
                                   .site = peers.site,
                                   .diagnostics = diagnostics.path.has_value(),
                                   .agent_limit = find_agent_limit,
                                   .remember_project = {}};
            if (remember) {
                context.remember_project = [&](const std::filesystem::path& inspected) {
                    remember(app, inspected);
                };
            }
            auto result = inspect_project(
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
    bind<"find_pick_folder">(bindings, [](shell::AppHandle& app) {
        const auto service = app.states().get<FolderDialogService>();
        const FolderDialog dialog =
            service ? service->pick : [] { return platform::NativeDialogs{}.pick_folder(); };
        std::optional<std::filesystem::path> chosen;
        try {
            chosen = pick_project_folder(dialog);
        } catch (const std::exception&) {
            chosen = std::nullopt;
        }
        const auto answer = folder_choice_json(chosen);
        return json::RawValue{answer ? *answer : std::string("null")};
    });
}

} // namespace zuv::find_skill
