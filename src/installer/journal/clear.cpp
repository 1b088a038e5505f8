/*
 * Settles a journal by deleting first the working folder, when it may go, and then the journal
 * file. The journal names that folder, so it has to outlast the deletion: a failure on the way
 * returns early and leaves the journal for another attempt.
 */
#include "installer/journal/clear.hpp"

#include "installer/fingerprint/skill_fingerprint.hpp"
#include "installer/journal/journaled_change.hpp"
#include "installer/journal/validation.hpp"
#include "platform/entry_info.hpp"
#include "platform/entry_removal.hpp"
#include "platform/failpoints.hpp"

namespace zuv::installer {
namespace {

// Whether the working folder is the program's to delete now; reached through a link, it is not.
bool working_folder_is_done(const storage::Workspace& workspace, const PendingChange& journal,
                            const std::filesystem::path& working) {
    const storage::TrustedBases bases = trusted_bases(workspace);
    if (journal.action == ActivityAction::remove) {
        // A removal's folder is judged by its kind alone, since a deletion cut short has already
        // changed its content and a hash could no longer match.
        if (!storage::refuse_linked_target(working, bases)) {
            return false;
        }
        auto info = platform::entry_info(working);
        return info && info->kind == platform::EntryKind::directory;
    }
    auto fingerprint = fingerprint_skill_dir(working, bases);
    // Three things must be present before the hashes are compared: a fingerprint that could be
    // taken, a folder at the path, and a hash in the record. If one is lacking, the folder stays.
    return fingerprint && *fingerprint && journal.record.hash &&
           **fingerprint == *journal.record.hash;
}

} // namespace

std::expected<void, std::string> clear_pending_change(storage::Workspace& workspace,
                                                      const PendingChange& journal) {
    auto working = pending_staging_path(journal);
    if (!working) {
        return std::unexpected(std::move(working.error()));
    }
    const bool moves_beside =
        journal.action == ActivityAction::install || journal.action == ActivityAction::remove;
    if (*working && moves_beside) {
        // A folder that is not the program's to delete is no error: it is left in place and the
        // journal still goes.
        if (working_folder_is_done(workspace, journal, **working)) {
            if (platform::failpoint_fires("clear.working")) {
                return std::unexpected(std::string("failpoint clear.working"));
            }
            if (auto removed = platform::remove_tree(**working); !removed) {
                return std::unexpected(removed.error().message());
            }
        }
    }
    if (platform::failpoint_fires("clear.journal")) {
        return std::unexpected(std::string("failpoint clear.journal"));
    }
    if (auto removed = platform::remove_file(pending_change_path(workspace.dataDir)); !removed) {
        return std::unexpected(removed.error().message());
    }
    return {};
}

} // namespace zuv::installer
