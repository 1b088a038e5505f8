#pragma once
// Removing what is left of a finished or abandoned agent change: the program's own working
// folder and then the journal.

#include <expected>
#include <string>

#include "installer/journal/pending_change.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer {

// pending_staging_path's error keeps the journal. An install's staging folder is deleted when
// its fingerprint equals the record's `hash` (a different one, or one that cannot be taken,
// leaves the folder). A removal's ".zuv-remove-" folder is deleted whatever it holds once it
// is a real folder not reached through a link: it is past the commit, and a deletion cut short
// must not keep it. The
// folder of a disable or enable is never deleted: it holds the user's skill. A failed deletion
// keeps the journal. Then the journal file is deleted; its absence is an error too.
// Failpoints "clear.working" and "clear.journal".
[[nodiscard]] std::expected<void, std::string> clear_pending_change(storage::Workspace& workspace,
                                                                    const PendingChange& journal);

} // namespace zuv::installer
