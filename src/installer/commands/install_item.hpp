#pragma once
// The `install_item` command: the catalogue entry found, a live entry's record refreshed and a
// pinned revision checked before the workspace lock; then the install body under the lock, and
// after it the hooks of reports and measurement.

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/catalog_state.hpp"
#include "catalog/item.hpp"
#include "catalog/recipes/live_page_recipe.hpp"
#include "installer/commands/install_hooks.hpp"
#include "installer/recipes/install_item_body.hpp"
#include "storage/install_records.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer {

struct InstallCommandSources {
    std::filesystem::path home;
    std::filesystem::path dataDir;
    catalog::CatalogState& catalogs;
    storage::WorkspaceSlot& workspace;
    InstallServices services;
    catalog::LivePagePeers livePeers;
    std::string githubApi; // the pin check's peer
    InstallHooks& hooks;
    ProgressCallback progress;
};

// The work before the workspace lock: a live entry's record refreshed (its recipe loaded
// again when it has none) and cached, then the pin check of its revision. The pin check's
// outcome (none for an entry of the embedded catalogue), or the first failure's text.
[[nodiscard]] std::expected<std::optional<bool>, std::string>
refresh_and_check_pin(const InstallCommandSources& sources, catalog::Item& item);

// Steps after the entry was found: the live record refreshed and cached, the pin checked, the
// body run with the workspace, the hooks on success.
[[nodiscard]] std::expected<storage::Installed, std::string>
install_item_job(const InstallCommandSources& sources, catalog::Item item,
                 std::string_view agent_id);

// The command: the entry's lookup failure is the answer, and no job starts.
[[nodiscard]] std::expected<storage::Installed, std::string>
install_item(const InstallCommandSources& sources, std::string_view id, std::string_view agent_id);

} // namespace zuv::installer
