#pragma once
// Settling the journal of an interrupted agent change: commit the record when the files show
// the change was made, discard the journal when they show it was not (or it was committed
// already), keep files and journal when they show neither.

#include <expected>
#include <string>

#include "storage/workspace.hpp"

namespace zuv::installer {

// No journal: nothing to do (one link check and one read of a missing file). A journal that
// is a link, cannot be read or is not a valid PendingChange: that text, the journal kept. A
// journal that fails validate_pending_change: that text, kept. A journal whose activity id is
// in the history already: cleared. Otherwise the files decide (recovery_decision.hpp): a skill
// journal without `hash` gives "Missing skill fingerprint."; a conflict gives "Agent files
// changed during the interrupted operation. The files and recovery record were preserved.".
// Runs under the workspace lock; every install command body and every overview load calls it
// first.
[[nodiscard]] std::expected<void, std::string>
recover_pending_change(storage::Workspace& workspace);

} // namespace zuv::installer
