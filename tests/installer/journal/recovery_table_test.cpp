// Both decision tables of recovery, row by row, on real files: a journal is left with the
// record's folder (T) and the working folder (W), or the configuration file, in the state a
// row names, and recovery commits, discards or keeps it. The rows of an install whose W is
// present and T absent discard whatever W holds (a staging folder half deleted), and a removal
// committed before the interruption has its moved folder deleted whatever it holds.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "installer/fingerprint/content_digest.hpp"
#include "installer/journal/journal_world.hpp"
#include "installer/journal/pending_change.hpp"
#include "installer/journal/recovery.hpp"
#include "json/case_name.hpp"

namespace zuv::installer {
namespace {

using test::conflict_text;
using test::JournalWorld;
namespace fs = std::filesystem;

// What is found at a folder (or, for a configuration change, in the file).
enum class Found {
    absent,
    recorded, // the record's fingerprint; for a configuration: the content before the edit
    after,    // a configuration only: the content the edit writes
    changed,  // anything else
};

enum class Outcome { commit, discard, conflict, cleared };

struct Row {
    const char* name;
    ActivityAction action;
    bool config;     // a configuration change; else a skill folder move
    Found target;    // T, or the configuration file
    Found working;   // W; unused for a configuration
    Outcome outcome; // cleared: the commit was made before, only the leftovers go
    bool working_remains = false;
    // A configuration: whether the edit read an existing file and whether it writes one.
    bool before_exists = true;
    bool after_exists = true;
    bool after_is_before = false; // an edit that writes what was there
};

class RecoveryTable : public ::testing::TestWithParam<Row> {
protected:
    static constexpr char before_text[] = R"({"theme": "dark"})";
    static constexpr char after_text[] = R"({"theme": "dark", "mcpServers": {"zuv-x": {}}})";

    fs::path working_folder(ActivityAction action) const {
        switch (action) {
        case ActivityAction::install:
            return world.skills() / ".zuv-stage-a1";
        case ActivityAction::remove:
            return world.skills() / ".zuv-remove-1";
        case ActivityAction::disable:
        case ActivityAction::enable:
            break;
        }
        return world.disabled();
    }

    static void place_skill(const fs::path& folder, Found found) {
        if (found == Found::recorded) {
            JournalWorld::write_skill(folder);
        } else if (found == Found::changed) {
            JournalWorld::write_skill(folder);
            JournalWorld::write_file(folder / "ref" / "a.txt", "half");
        }
    }

    // The journal of the row, the files as it says, and the store as before the change (or
    // as after it, for a commit made before).
    PendingChange leave_row(const Row& row) {
        fs::create_directories(world.skills());
        fs::create_directories(world.disabled().parent_path());
        storage::Installed record;
        Change change;
        if (row.config) {
            record = world.mcp_record();
            change = ConfigChange{
                row.before_exists ? std::optional(sha256_hex(before_text)) : std::nullopt,
                row.after_exists
                    ? std::optional(sha256_hex(row.after_is_before ? before_text : after_text))
                    : std::nullopt};
            const char* content = row.target == Found::recorded ? before_text
                                  : row.target == Found::after  ? after_text
                                                                : R"({"edited": 1})";
            if (row.target != Found::absent) {
                JournalWorld::write_file(world.config(), content);
            }
        } else {
            JournalWorld::write_skill(world.home() / "model");
            record = world.skill_record(world.home() / "model");
            change = SkillChange{working_folder(row.action).string()};
            place_skill(world.skill(), row.target);
            place_skill(working_folder(row.action), row.working);
        }
        auto journal = build_pending_change(row.action, record, change);
        EXPECT_TRUE(journal.has_value());
        storage::Store store;
        if (row.action != ActivityAction::install) {
            store.installed = {record};
        }
        if (row.outcome == Outcome::cleared) {
            store.installed.clear();
            store.history = {{journal->activity_id, record.name, record.agentId,
                              std::string(activity_word(row.action)), journal->at}};
        }
        world.save_store(store);
        auto bytes = pending_change_json(*journal);
        EXPECT_TRUE(bytes.has_value());
        JournalWorld::write_file(world.journal(), *bytes);
        return *journal;
    }

    JournalWorld world;
};

TEST_P(RecoveryTable, SettlesAsTheFilesSay) {
    const Row& row = GetParam();
    const PendingChange journal = leave_row(row);
    const storage::Store before = world.stored();
    storage::Workspace workspace = world.load();
    const auto recovered = recover_pending_change(workspace);
    const storage::Store after = world.stored();
    const bool journal_left = fs::exists(world.journal());
    switch (row.outcome) {
    case Outcome::commit:
        ASSERT_TRUE(recovered.has_value()) << recovered.error();
        ASSERT_EQ(after.history.size(), 1U);
        EXPECT_EQ(after.history[0].id, journal.activity_id);
        EXPECT_EQ(after.history[0].action, activity_word(row.action));
        EXPECT_FALSE(journal_left);
        break;
    case Outcome::discard:
    case Outcome::cleared:
        ASSERT_TRUE(recovered.has_value()) << recovered.error();
        EXPECT_EQ(after, before);
        EXPECT_FALSE(journal_left);
        break;
    case Outcome::conflict:
        ASSERT_FALSE(recovered.has_value());
        EXPECT_EQ(recovered.error(), conflict_text);
        EXPECT_EQ(after, before);
        EXPECT_TRUE(journal_left);
        break;
    }
    if (!row.config) {
        EXPECT_EQ(fs::exists(working_folder(row.action)), row.working_remains);
    }
}

using enum ActivityAction;
using enum Found;
using enum Outcome;

INSTANTIATE_TEST_SUITE_P(
    Skill, RecoveryTable,
    ::testing::Values(
        Row{"install staged folder never moved", install, false, absent, recorded, discard},
        Row{"install staged folder half deleted", install, false, absent, changed, discard, true},
        Row{"install staged folder beside a target", install, false, changed, recorded, discard},
        Row{"install changed staging beside a target", install, false, recorded, changed, conflict,
            true},
        Row{"install both gone", install, false, absent, absent, discard},
        Row{"install moved into place", install, false, recorded, absent, commit},
        Row{"install target changed", install, false, changed, absent, conflict},
        Row{"remove moved aside", remove, false, absent, recorded, commit},
        Row{"remove not moved", remove, false, recorded, absent, discard},
        Row{"remove both gone", remove, false, absent, absent, conflict},
        Row{"remove aside changed", remove, false, absent, changed, conflict, true},
        Row{"remove both present", remove, false, recorded, recorded, conflict, true},
        Row{"remove committed aside half deleted", remove, false, absent, changed, cleared},
        Row{"remove committed aside gone", remove, false, absent, absent, cleared},
        Row{"disable moved away", disable, false, absent, recorded, commit, true},
        Row{"disable not moved", disable, false, recorded, absent, discard},
        Row{"disable both gone", disable, false, absent, absent, conflict},
        Row{"disable both present", disable, false, recorded, recorded, conflict, true},
        Row{"disable committed", disable, false, absent, recorded, cleared, true},
        Row{"enable not moved", enable, false, absent, recorded, discard, true},
        Row{"enable moved back", enable, false, recorded, absent, commit},
        Row{"enable both gone", enable, false, absent, absent, conflict},
        Row{"enable disabled copy changed", enable, false, absent, changed, conflict, true}),
    json::testing::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Config, RecoveryTable,
    ::testing::Values(
        Row{"written", install, true, after, absent, commit},
        Row{"not written", install, true, recorded, absent, discard},
        Row{"changed by hand", install, true, changed, absent, conflict},
        Row{"created and written", install, true, after, absent, commit, false, false, true},
        Row{"created file changed by hand", install, true, changed, absent, conflict, false, false,
            true},
        Row{"creation not made", install, true, absent, absent, discard, false, false, true},
        Row{"edited file gone", install, true, absent, absent, conflict},
        Row{"after equal to before", install, true, recorded, absent, commit, false, true, true,
            true},
        Row{"deleted", remove, true, absent, absent, commit, false, true, false},
        Row{"deletion not made", remove, true, recorded, absent, discard, false, true, false},
        Row{"nothing either side and no file", remove, true, absent, absent, commit, false, false,
            false}),
    json::testing::CaseName());

} // namespace
} // namespace zuv::installer
