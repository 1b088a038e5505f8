#pragma once
// The frame every journaled agent change runs in (this library's own): validate, write the
// journal and flush its folder, make the guarded file change, commit, clear.

#include <expected>
#include <functional>
#include <optional>
#include <string>

#include "installer/journal/pending_change.hpp"
#include "storage/linked_target.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer {

// A guarded file change that took place: one atomic write, one unlink or one rename.
// `unflushed`: why its folders could not be flushed after it, when they could not.
struct FileChangeDone {
    std::optional<std::string> unflushed{};
};

// The error is why the change did not take place; the agent's files are then as before.
using GuardedFileChange = std::function<std::expected<FileChangeDone, std::string>()>;

inline storage::TrustedBases trusted_bases(const storage::Workspace& workspace) {
    return {workspace.home, workspace.dataDir};
}

// 1. validate_pending_change; 2. the journal written and the data folder flushed (either
// failing ends here, the journal removed); 3. the file change: its failure removes the journal
// (standard error tells when that fails); a change made whose folders could not be flushed
// goes on to the commit, standard error telling so; 4. commit_pending_record (its failure
// keeps the journal); 5. clear_pending_change, whose failure only goes to standard error.
// Passes the failpoints "journal.write", "journal.sync" and "journal.change".
[[nodiscard]] std::expected<void, std::string>
run_journaled_change(storage::Workspace& workspace, const PendingChange& journal,
                     const GuardedFileChange& change);

} // namespace zuv::installer
