#pragma once
// Installing one catalogue item into one agent from its recipe: a registry skill at a looked-up
// and pinned version, a repository skill at a fixed commit, or an MCP server entry. Downloads
// are checked in memory before any agent file is touched; the skill folder or the
// configuration change then goes through the pending-change journal with the new record.

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/item.hpp"
#include "installer/recipes/install_peers.hpp"
#include "installer/recipes/install_progress_report.hpp"
#include "storage/created/created_files.hpp"
#include "storage/install_records.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer {

// Finishes or rolls back an interrupted agent change of the workspace.
using PendingChangeRecovery = std::function<std::expected<void, std::string>(storage::Workspace&)>;

// What an install uses besides the workspace.
struct InstallServices {
    storage::CreatedFiles& created;
    PendingChangeRecovery recover;
    InstallPeers peers;
};

inline constexpr std::string_view install_done_text = "Kurulum tamamlandı";

// Runs under the workspace lock. The committed record, or the first failure's text. A failed
// install sends no further report. `replaces`: a repair's reinstall, the id of the item's
// record in the agent that the new record takes the place of; that record does not count as
// already installed, and it stays in state.json until the commit that adds the new record
// drops it in the same save.
[[nodiscard]] std::expected<storage::Installed, std::string>
install_item_body(storage::Workspace& workspace, const InstallServices& services,
                  const catalog::Item& item, std::string_view agent_id,
                  std::optional<bool> verified, const ProgressCallback& progress,
                  std::optional<std::string> replaces = std::nullopt);

} // namespace zuv::installer
