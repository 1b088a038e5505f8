#pragma once
// Applying a journal to the store: the install record's change and its history entry, saved
// to state.json.

#include <expected>
#include <string>

#include "installer/journal/pending_change.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer {

// install appends a copy of the record, after taking out every record of the id it
// `replaces` (a repair's) that is of the same item and agent; remove takes out every record of
// its id; disable and enable set `disabled` on the first record of its id (none: no change).
// The history gains the journal's entry in front. Then state.json is saved and the data folder
// flushed, so the commit is on disk before the journal may go. When the save fails, the store
// in memory is put back as it was and the text is "Agent changes were saved. ZUV will recover
// the installation record when storage is writable: " and the failure's text. When only the
// flush after the save fails, state.json holds the commit already: it stands, and standard
// error says so. Failpoints "commit.save" and "commit.sync".
[[nodiscard]] std::expected<void, std::string> commit_pending_record(storage::Workspace& workspace,
                                                                     const PendingChange& journal);

} // namespace zuv::installer
