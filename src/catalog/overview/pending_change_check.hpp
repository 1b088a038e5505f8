#pragma once
// The overview's look at the installer's journal of an interrupted agent change
// (pending-agent-change.json in the data folder). Settling a journal (committing the change
// or rolling it back) belongs to the installer; until it can, a journal found is kept with
// the agent files as they are, and named in the overview's warning.

#include <expected>
#include <functional>
#include <string>

#include "storage/workspace.hpp"

namespace zuv::catalog {

// Finishes, rolls back or keeps an interrupted agent change of the workspace; the failure text
// is the overview's recovery warning.
using PendingChangeRecovery = std::function<std::expected<void, std::string>(storage::Workspace&)>;

// No journal: nothing to do. A journal that is a link or cannot be read: that failure's text.
// A journal present: it and the agent files are left untouched, and the failure says so.
[[nodiscard]] std::expected<void, std::string> keep_pending_change(storage::Workspace& workspace);

} // namespace zuv::catalog
