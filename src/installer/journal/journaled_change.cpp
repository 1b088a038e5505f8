#include "installer/journal/journaled_change.hpp"

#include <iostream>

#include "installer/journal/clear.hpp"
#include "installer/journal/commit.hpp"
#include "installer/journal/unflushed_change.hpp"
#include "installer/journal/validation.hpp"
#include "platform/durable_file.hpp"
#include "platform/entry_info.hpp"
#include "platform/entry_removal.hpp"
#include "platform/failpoints.hpp"
#include "storage/atomic_write.hpp"

namespace zuv::installer {
namespace {

constexpr char failpoint_text[] = "failpoint ";
constexpr char still_pending_text[] =
    "An earlier agent change is still pending and must be recovered first.";

// Deletes the journal of a change that did not happen.
void drop_unapplied_journal(const storage::Workspace& workspace) {
    if (auto removed = platform::remove_file(pending_change_path(workspace.dataDir)); !removed) {
        std::cerr << "ZUV skills could not clear an unapplied transaction: "
                  << removed.error().message() << '\n';
    }
}

// The journal on disk, its folder flushed, before any agent file changes.
std::expected<void, std::string> write_journal(const storage::Workspace& workspace,
                                               const PendingChange& journal) {
    // The one journal of an unsettled change is never written over: recovery comes first.
    const std::filesystem::path path = pending_change_path(workspace.dataDir);
    if (auto existing = platform::entry_info(path);
        existing || existing.error() != std::errc::no_such_file_or_directory) {
        return std::unexpected(existing ? std::string(still_pending_text)
                                        : existing.error().message());
    }
    auto bytes = pending_change_json(journal);
    if (!bytes) {
        return std::unexpected(std::move(bytes.error()));
    }
    if (platform::failpoint_fires("journal.write")) {
        return std::unexpected(std::string(failpoint_text) + "journal.write");
    }
    if (auto written = storage::write_file_atomic(path, *bytes, trusted_bases(workspace),
                                                  storage::NewFileAccess::Private);
        !written) {
        return std::unexpected(std::move(written.error()));
    }
    // write_file_atomic leaves a failed flush of the folder unreported; here it must be
    // reported, since the agent's files may change only once the journal is on disk.
    if (platform::failpoint_fires("journal.sync")) {
        drop_unapplied_journal(workspace);
        return std::unexpected(std::string(failpoint_text) + "journal.sync");
    }
    if (auto synced = platform::sync_directory(workspace.dataDir); !synced) {
        drop_unapplied_journal(workspace);
        return std::unexpected(synced.error().message());
    }
    return {};
}

} // namespace

std::expected<void, std::string> run_journaled_change(storage::Workspace& workspace,
                                                      const PendingChange& journal,
                                                      const GuardedFileChange& change) {
    if (auto valid = validate_pending_change(workspace, journal); !valid) {
        return valid;
    }
    if (auto written = write_journal(workspace, journal); !written) {
        return written;
    }
    auto changed = platform::failpoint_fires("journal.change")
                       ? std::expected<FileChangeDone, std::string>(
                             std::unexpect, std::string(failpoint_text) + "journal.change")
                       : change();
    if (!changed) {
        drop_unapplied_journal(workspace);
        return std::unexpected(std::move(changed.error()));
    }
    // The change stands on disk whatever the flush did: it is committed, not reported failed.
    if (changed->unflushed) {
        report_unflushed_change(*changed->unflushed);
    }
    if (auto committed = commit_pending_record(workspace, journal); !committed) {
        return committed;
    }
    if (auto cleared = clear_pending_change(workspace, journal); !cleared) {
        std::cerr << "ZUV skills could not clean up a completed transaction: " << cleared.error()
                  << '\n';
    }
    return {};
}

} // namespace zuv::installer
