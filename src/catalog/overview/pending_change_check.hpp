#pragma once
// The overview's hook for the installer's journal of an interrupted agent change
// (pending-agent-change.json in the data folder). Settling a journal (committing the change
// or rolling it back) belongs to the installer; the program hands its recovery to the
// overview's binding.

#include <expected>
#include <functional>
#include <string>

#include "storage/workspace.hpp"

namespace zuv::catalog {

// Finishes, rolls back or keeps an interrupted agent change of the workspace; the failure text
// is the overview's recovery warning.
using PendingChangeRecovery = std::function<std::expected<void, std::string>(storage::Workspace&)>;

} // namespace zuv::catalog
