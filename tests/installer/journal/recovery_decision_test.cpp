// Both decision tables of recovery, row by row: what the files found say about an interrupted
// change. The install rows with W present and T absent are discards whatever W holds (a
// staging folder half deleted), and so are not conflicts.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "installer/journal/recovery_decision.hpp"
#include "json/case_name.hpp"

namespace zuv::installer {
namespace {

// These two stand in for fingerprints. The rows need them to be unequal and nothing more, since no
// folder is hashed in these tests.
constexpr char H[] = "hash-of-the-record";
constexpr char other[] = "another-fingerprint";
// No folder or file was found. It is kept apart from a fingerprint that differs, because the two
// lead to different outcomes.
const std::optional<std::string> absent;

// T is the record's own folder and W the folder the change works with. Each holds the fingerprint
// found there, or nothing when the folder is missing.
struct SkillRow {
    const char* name;
    ActivityAction action;
    std::optional<std::string> target;  // T
    std::optional<std::string> working; // W
    RecoveryOutcome outcome;
};

class SkillDecision : public ::testing::TestWithParam<SkillRow> {};

// The recorded fingerprint is H in each row, so a side that holds H is unchanged and one that
// holds other was altered or is incomplete.
TEST_P(SkillDecision, FollowsTheTable) {
    const SkillRow& row = GetParam();
    EXPECT_EQ(decide_skill_recovery(row.action, row.target, row.working, H), row.outcome)
        << row.name;
}

using enum ActivityAction;
using enum RecoveryOutcome;

// The direction of the move decides the meaning. With T absent and W equal to H, a remove or
// disable has been made and is committed, while an enable or install has not and is discarded;
// with T equal to H and W absent it is the other way round. Both gone is a conflict except for an
// install, which had nothing of the user's to lose in its staging folder.
INSTANTIATE_TEST_SUITE_P(
    Table, SkillDecision,
    ::testing::Values(
        SkillRow{"install staged folder never moved", install, absent, H, discard},
        SkillRow{"install staged folder half deleted", install, absent, other, discard},
        SkillRow{"install staged folder beside a foreign target", install, other, H, discard},
        SkillRow{"install changed staging beside a target", install, H, other, conflict},
        SkillRow{"install both gone", install, absent, absent, discard},
        SkillRow{"install moved into place", install, H, absent, commit},
        SkillRow{"install target changed", install, other, absent, conflict},
        SkillRow{"remove moved aside", remove, absent, H, commit},
        SkillRow{"remove not moved", remove, H, absent, discard},
        SkillRow{"remove both gone", remove, absent, absent, conflict},
        SkillRow{"remove aside changed", remove, absent, other, conflict},
        SkillRow{"remove both present", remove, H, H, conflict},
        SkillRow{"remove target changed", remove, other, absent, conflict},
        SkillRow{"disable moved away", disable, absent, H, commit},
        SkillRow{"disable not moved", disable, H, absent, discard},
        SkillRow{"disable both gone", disable, absent, absent, conflict},
        SkillRow{"disable both present", disable, H, H, conflict},
        SkillRow{"enable not moved", enable, absent, H, discard},
        SkillRow{"enable moved back", enable, H, absent, commit},
        SkillRow{"enable both gone", enable, absent, absent, conflict},
        SkillRow{"enable disabled copy changed", enable, absent, other, conflict},
        SkillRow{"enable both present", enable, H, H, conflict}),
    json::testing::CaseName());

// There is no action here, unlike in SkillRow: the digest of the file and the two digests of the
// change are all that this decision is given.
struct ConfigRow {
    const char* name;
    std::optional<std::string> digest; // D, none when the file is missing
    ConfigChange change;
    RecoveryOutcome outcome;
};

class ConfigDecision : public ::testing::TestWithParam<ConfigRow> {};

// An absent digest is passed on like any other value, so a missing file can match a side of the
// change that is itself absent.
TEST_P(ConfigDecision, FollowsTheTable) {
    EXPECT_EQ(decide_config_recovery(GetParam().digest, GetParam().change), GetParam().outcome)
        << GetParam().name;
}

// D equal to the after digest commits, D equal to the before digest discards, and anything else is
// a conflict. The after side has to be tried first: in the row where D, before and after are all
// "same", both match and the outcome is commit. A missing file follows the same rule, so it
// commits a deletion and discards a creation.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigDecision,
    ::testing::Values(
        ConfigRow{"written", "new", {"old", "new"}, commit},
        ConfigRow{"not written", "old", {"old", "new"}, discard},
        ConfigRow{"changed by hand", "hand", {"old", "new"}, conflict},
        ConfigRow{"after equal to before", "same", {"same", "same"}, commit},
        ConfigRow{"created and written", "new", {absent, "new"}, commit},
        ConfigRow{"present but created file never had content", "hand", {absent, "new"}, conflict},
        ConfigRow{"deleted", absent, {"old", absent}, commit},
        ConfigRow{"deletion not made", "old", {"old", absent}, discard},
        ConfigRow{"missing and nothing either side", absent, {absent, absent}, commit},
        ConfigRow{"creation not made", absent, {absent, "new"}, discard},
        ConfigRow{"edited file gone", absent, {"old", "new"}, conflict}),
    json::testing::CaseName());

} // namespace
} // namespace zuv::installer
