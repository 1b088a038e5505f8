/*
 * Installs a catalogue item in two stages. The entry is looked up, brought up to date if it is a
 * live one, and its pin checked, all without the workspace lock; the install body then runs under
 * that lock. The item is updated in place through a reference, so the body installs the same entry
 * whose pin was checked. The pin's outcome travels along as an optional bool.
 */
#include "installer/commands/install_item.hpp"

#include "catalog/commands/item_lookup.hpp"
#include "catalog/live/live_records.hpp"
#include "catalog/recipes/pin_check.hpp"
#include "catalog/recipes/resolve_live_item.hpp"

namespace zuv::installer {
namespace {

// An unchecked pin is not a failure: it becomes false and the install goes on with it, while none
// means that no check applied.
std::optional<bool> verified_of(catalog::PinAnswer answer) {
    switch (answer) {
    case catalog::PinAnswer::confirmed:
        return true;
    case catalog::PinAnswer::unchecked:
        return false;
    case catalog::PinAnswer::not_applicable:
        return std::nullopt;
    }
    // Reached only by a value outside the enumerators; with no `default` in the switch, compilers
    // can warn when an enumerator is added without a case.
    return std::nullopt;
}

// A live entry's record refreshed and kept in the cache; the embedded catalogue's entries and
// live entries no longer cached pass unchanged.
std::expected<bool, std::string> refresh_live_entry(const InstallCommandSources& sources,
                                                    catalog::Item& item) {
    // False tells refresh_and_check_pin to skip the pin check; true means that a live record was
    // found for the item.
    if (!sources.catalogs.liveCatalog) {
        return false;
    }
    catalog::LiveCatalog& live = *sources.catalogs.liveCatalog;
    auto record = catalog::find_live_record(live, item.id);
    if (!record) {
        return false;
    }
    if (!item.install) {
        auto resolved = catalog::resolve_live_item(live, std::move(*record), sources.livePeers);
        if (!resolved) {
            return std::unexpected(resolved.error());
        }
        item = std::move(*resolved);
    }
    // Looked up again by id because `record` may have been moved from above. If the record is gone
    // from the cache by now, nothing is stored and the entry still counts as live.
    if (auto again = catalog::find_live_record(live, item.id)) {
        if (auto stored = catalog::store_live_record(live, *again); !stored) {
            return std::unexpected(stored.error());
        }
    }
    return true;
}

} // namespace

std::expected<std::optional<bool>, std::string>
refresh_and_check_pin(const InstallCommandSources& sources, catalog::Item& item) {
    auto live = refresh_live_entry(sources, item);
    if (!live) {
        return std::unexpected(live.error());
    }
    if (!*live) {
        return std::nullopt;
    }
    auto pin = catalog::check_recipe_pin(
        sources.dataDir, item, {.github_api = sources.githubApi, .now = {}, .steady = {}});
    if (!pin) {
        return std::unexpected(pin.error());
    }
    return verified_of(*pin);
}

std::expected<storage::Installed, std::string>
install_item_job(const InstallCommandSources& sources, catalog::Item item,
                 std::string_view agent_id) {
    auto checked = refresh_and_check_pin(sources, item);
    if (!checked) {
        return std::unexpected(checked.error());
    }
    const std::optional<bool> verified = *checked;
    auto installed = storage::with_workspace(sources.workspace, [&](storage::Workspace& workspace) {
        return install_item_body(workspace, sources.services, item, agent_id, verified,
                                 sources.progress);
    });
    if (!installed) {
        return installed;
    }
    // The workspace lock is released: now the reports state may be locked.
    sources.hooks.record_app_install(item.id, agent_id);
    sources.hooks.wake_reports_worker();
    return installed;
}

std::expected<storage::Installed, std::string>
install_item(const InstallCommandSources& sources, std::string_view id, std::string_view agent_id) {
    auto item = catalog::find_catalog_entry(sources.catalogs, id);
    if (!item) {
        return std::unexpected(item.error());
    }
    return install_item_job(sources, std::move(*item), agent_id);
}

} // namespace zuv::installer
