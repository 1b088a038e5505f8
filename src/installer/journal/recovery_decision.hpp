#pragma once
// What the files say about an interrupted agent change: it happened (commit the record), it
// did not (discard the journal), or the files match neither state (keep everything).

#include <optional>
#include <string>
#include <string_view>

#include "installer/journal/pending_change.hpp"
#include "installer/records/activity_action.hpp"

namespace zuv::installer {

enum class RecoveryOutcome { commit, discard, conflict };

// T and W: the fingerprints of the record's folder and of the working folder, none when
// nothing is there; H: the record's `hash`.
//   install: W present and T absent: discard (W passed the working-folder rule, so it is the
//            program's staging folder, however much of it a cut-short deletion left);
//            W present and T present: discard when W equals H, else conflict;
//            W absent: discard when T is absent too, commit when T equals H, else conflict.
//   remove, disable: T absent and W equal to H: commit; T equal to H and W absent: discard.
//   enable: T absent and W equal to H: discard; T equal to H and W absent: commit.
//   Anything else: conflict.
RecoveryOutcome decide_skill_recovery(ActivityAction action,
                                      const std::optional<std::string>& target,
                                      const std::optional<std::string>& working,
                                      std::string_view hash);

// D: the SHA-256 of the configuration file, none when it is missing. Present: commit when it
// equals `after`, else discard when it equals `before`, else conflict. Missing: commit when
// the edit deletes the file (`after` none), discard when it created it (`before` none), else
// conflict.
RecoveryOutcome decide_config_recovery(const std::optional<std::string>& digest,
                                       const ConfigChange& change);

} // namespace zuv::installer
