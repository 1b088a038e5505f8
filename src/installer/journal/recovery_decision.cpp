/*
 * Turns fingerprints into a verdict without touching files. A folder move is a single rename, so
 * the recorded content should be at one end of it, and which end tells whether the move took
 * place. Combinations that cannot be explained that way become conflict, which makes the caller
 * keep everything.
 */
#include "installer/journal/recovery_decision.hpp"

namespace zuv::installer {
namespace {

// An absent folder equals no hash, not even an empty one.
bool equals(const std::optional<std::string>& fingerprint, std::string_view hash) {
    return fingerprint && *fingerprint == hash;
}

} // namespace

RecoveryOutcome decide_skill_recovery(ActivityAction action,
                                      const std::optional<std::string>& target,
                                      const std::optional<std::string>& working,
                                      std::string_view hash) {
    switch (action) {
    case ActivityAction::install:
        if (working) {
            // A staging folder that still exists was not renamed into place. With hash "a1",
            // staging "a1" beside an occupied target is discarded, while staging "b2" beside an
            // occupied target is a conflict.
            return !target || equals(working, hash) ? RecoveryOutcome::discard
                                                    : RecoveryOutcome::conflict;
        }
        if (!target) {
            return RecoveryOutcome::discard;
        }
        return equals(target, hash) ? RecoveryOutcome::commit : RecoveryOutcome::conflict;
    case ActivityAction::remove:
    case ActivityAction::disable:
        // With hash "a1", no target and working "a1" commits; target "a1" and no working folder
        // discards; both absent, or both present, is a conflict.
        if (!target && equals(working, hash)) {
            return RecoveryOutcome::commit;
        }
        if (equals(target, hash) && !working) {
            return RecoveryOutcome::discard;
        }
        return RecoveryOutcome::conflict;
    case ActivityAction::enable:
        if (!target && equals(working, hash)) {
            return RecoveryOutcome::discard;
        }
        if (equals(target, hash) && !working) {
            return RecoveryOutcome::commit;
        }
        return RecoveryOutcome::conflict;
    }
    return RecoveryOutcome::conflict;
}

RecoveryOutcome decide_config_recovery(const std::optional<std::string>& digest,
                                       const ConfigChange& change) {
    if (digest) {
        // `after` is tested first, so an edit that left the bytes the same (before and after both
        // "a1") commits.
        if (change.after == digest) {
            return RecoveryOutcome::commit;
        }
        if (change.before == digest) {
            return RecoveryOutcome::discard;
        }
        return RecoveryOutcome::conflict;
    }
    // For a missing file, before "a1" with no after commits, no before with after "b2" discards,
    // and before "a1" with after "b2" is a conflict.
    if (!change.after) {
        return RecoveryOutcome::commit;
    }
    return change.before ? RecoveryOutcome::conflict : RecoveryOutcome::discard;
}

} // namespace zuv::installer
