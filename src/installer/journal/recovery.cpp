/*
 * Settles an interrupted change by comparing the files on disk with what its journal recorded. The
 * journal is link-checked, read, parsed and validated in that order, and an error in one of these
 * steps returns before the store or the journal is changed. The two judge functions only gather
 * fingerprints and leave the verdict to recovery_decision; the store is then changed through
 * commit_pending_record and the journal removed through clear_pending_change.
 */
#include "installer/journal/recovery.hpp"

#include <algorithm>
#include <optional>

#include "installer/fingerprint/content_digest.hpp"
#include "installer/fingerprint/skill_fingerprint.hpp"
#include "installer/journal/clear.hpp"
#include "installer/journal/commit.hpp"
#include "installer/journal/journaled_change.hpp"
#include "installer/journal/pending_change.hpp"
#include "installer/journal/recovery_decision.hpp"
#include "installer/journal/validation.hpp"
#include "storage/optional_file.hpp"

namespace zuv::installer {
namespace {

constexpr char missing_fingerprint_text[] = "Missing skill fingerprint.";
constexpr char conflict_text[] = "Agent files changed during the interrupted operation. The "
                                 "files and recovery record were preserved.";

// Fingerprints both ends of the folder move. A folder that is absent gives an empty optional,
// while a failed fingerprint is returned as an error, so an unreadable folder is not judged as a
// missing one.
std::expected<RecoveryOutcome, std::string> judge_skill(const storage::Workspace& workspace,
                                                        const PendingChange& journal) {
    auto working = pending_staging_path(journal);
    if (!working) {
        return std::unexpected(std::move(working.error()));
    }
    if (!journal.record.hash) {
        return std::unexpected(std::string(missing_fingerprint_text));
    }
    const storage::TrustedBases bases = trusted_bases(workspace);
    auto target = fingerprint_skill_dir(journal.record.path, bases);
    if (!target) {
        return std::unexpected(std::move(target.error()));
    }
    auto moved = fingerprint_skill_dir(working->value_or(std::filesystem::path()), bases);
    if (!moved) {
        return std::unexpected(std::move(moved.error()));
    }
    return decide_skill_recovery(journal.action, *target, *moved, *journal.record.hash);
}

std::expected<RecoveryOutcome, std::string> judge_config(const PendingChange& journal,
                                                         const ConfigChange& change) {
    // The agent's configuration, read whole as its edit read it.
    auto bytes = storage::read_optional_file(journal.record.path, storage::no_size_limit);
    if (!bytes) {
        return std::unexpected(std::move(bytes.error()));
    }
    // Stays empty for a missing file, which differs from an existing file of zero bytes: that one
    // does get a digest.
    std::optional<std::string> digest;
    if (*bytes) {
        digest = sha256_hex(**bytes);
    }
    return decide_config_recovery(digest, change);
}

// The history entry carries the journal's activity id, so finding it means the record was saved
// and only the clearing was cut short.
bool committed_before(const storage::Store& store, const PendingChange& journal) {
    return std::any_of(
        store.history.begin(), store.history.end(),
        [&](const storage::Activity& entry) { return entry.id == journal.activity_id; });
}

} // namespace

std::expected<void, std::string> recover_pending_change(storage::Workspace& workspace) {
    const std::filesystem::path path = pending_change_path(workspace.dataDir);
    if (auto safe = storage::refuse_linked_target(path, trusted_bases(workspace)); !safe) {
        return safe;
    }
    auto bytes = storage::read_optional_file(path, storage::state_file_size_limit);
    if (!bytes) {
        return std::unexpected(std::move(bytes.error()));
    }
    if (!*bytes) {
        return {};
    }
    auto journal = read_pending_change(**bytes);
    if (!journal) {
        return std::unexpected(std::move(journal.error()));
    }
    if (auto valid = validate_pending_change(workspace, *journal); !valid) {
        return valid;
    }
    // This has to come before the files are judged. Once a removal is committed its moved folder
    // is deleted, and with both folders absent decide_skill_recovery would answer conflict for a
    // change that in fact finished.
    if (committed_before(workspace.store, *journal)) {
        return clear_pending_change(workspace, *journal);
    }
    const auto* config = std::get_if<ConfigChange>(&journal->change);
    auto outcome =
        config != nullptr ? judge_config(*journal, *config) : judge_skill(workspace, *journal);
    if (!outcome) {
        return std::unexpected(std::move(outcome.error()));
    }
    switch (*outcome) {
    case RecoveryOutcome::commit:
        // Save first, clear second: if the process ends between the two, the next call finds the
        // activity id in the history and only clears. A failed commit keeps the journal for
        // another attempt.
        if (auto committed = commit_pending_record(workspace, *journal); !committed) {
            return committed;
        }
        return clear_pending_change(workspace, *journal);
    case RecoveryOutcome::discard:
        return clear_pending_change(workspace, *journal);
    // Neither the store nor the journal is touched; the next call judges the files afresh.
    case RecoveryOutcome::conflict:
        break;
    }
    return std::unexpected(std::string(conflict_text));
}

} // namespace zuv::installer
