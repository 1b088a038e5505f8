/*
 * Joins the install records from the workspace store with the live catalogue and the shared key
 * index, giving the reports code one context to work from.
 */
#include "reports/reports_shared.hpp"

#include "catalog/live/live_catalog.hpp"
#include "reports/ids.hpp"
#include "storage/workspace.hpp"

namespace zuv::reports {

SkillKeyContext reports_context(const WorkerContext& worker) {
    auto installed = load_installed_records(worker);
    // Both branches need liveCatalog, which is dereferenced without a check, so it must be set.
    SkillKeyContext context = build_install_index(
        installed ? *installed : std::vector<storage::Installed>{}, *worker.liveCatalog);
    context.catalogue_keys = worker.keyIndex;
    return context;
}

std::expected<std::vector<storage::Installed>, std::string>
load_installed_records(const WorkerContext& worker) {
    auto workspace = storage::load_store(worker.home, worker.dataDir, worker.catalog);
    if (!workspace) {
        return std::unexpected(workspace.error());
    }
    return std::move(workspace->store.installed);
}

} // namespace zuv::reports
