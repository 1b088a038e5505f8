/*
 * Repairs an existing install from its record id. A snapshot read without the lock tells which
 * item to look up and refresh; the repair itself then runs under the workspace lock.
 */
#include "installer/commands/repair_install.hpp"

#include "base/try.hpp"
#include "catalog/commands/item_lookup.hpp"
#include "installer/lifecycle/record_lookup.hpp"
#include "installer/lifecycle/repair_install_body.hpp"

namespace zuv::installer {

std::expected<storage::Installed, std::string> repair_install(const InstallCommandSources& sources,
                                                              std::string_view record_id) {
    const storage::Workspace snapshot = ZUV_TRY(
        storage::load_workspace_snapshot(sources.home, sources.dataDir, sources.catalogs.catalog));
    const storage::Installed record = ZUV_TRY(find_install_record(snapshot.store, record_id));
    // Tested before the catalogue lookup and the pin check, so a turned-off record costs neither.
    if (record.disabled) {
        return std::unexpected(std::string(repair_of_disabled_text));
    }
    catalog::Item item = ZUV_TRY(catalog::find_catalog_entry(sources.catalogs, record.itemId));
    const std::optional<bool> verified = ZUV_TRY(refresh_and_check_pin(sources, item));
    // The body gets `record_id` and not `record`, which was read before the lock was taken and may
    // be out of date by now.
    return storage::with_workspace(sources.workspace, [&](storage::Workspace& workspace) {
        return repair_install_body(workspace, sources.services, record_id, item, verified,
                                   sources.progress);
    });
}

} // namespace zuv::installer
