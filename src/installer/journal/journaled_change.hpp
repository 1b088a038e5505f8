#pragma once
// The frame every journaled agent change runs in (this library's own): validate, write the
// journal and flush its folder, make the guarded file change, commit, clear.

#include <expected>
#include <functional>
#include <string>

#include "installer/journal/pending_change.hpp"
#include "storage/linked_target.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer {

// Why a guarded file change failed, and whether the agent's files are as before. Each change
// is one atomic write, one unlink or one rename; only a failure to flush the folders after it
// leaves the files possibly changed.
struct FileChangeFailure {
    std::string text;
    bool files_unchanged = true;
};

using GuardedFileChange = std::function<std::expected<void, FileChangeFailure>()>;

inline storage::TrustedBases trusted_bases(const storage::Workspace& workspace) {
    return {workspace.home, workspace.dataDir};
}

// 1. validate_pending_change; 2. the journal written and the data folder flushed (either
// failing ends here, the journal removed); 3. the file change: a failure that left the files
// as before removes the journal (standard error tells when that fails), one that may have
// changed them keeps it for recovery; 4. commit_pending_record (its failure keeps the
// journal); 5. clear_pending_change, whose failure only goes to standard error. Passes the
// failpoints "journal.write", "journal.sync" and "journal.change".
[[nodiscard]] std::expected<void, std::string>
run_journaled_change(storage::Workspace& workspace, const PendingChange& journal,
                     const GuardedFileChange& change);

} // namespace zuv::installer
