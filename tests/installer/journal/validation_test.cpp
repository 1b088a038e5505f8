// The checks a journal passes before anything is touched for it: a known agent, a path where
// that agent keeps such installs, a change kind that fits the record, and a working folder of
// the program's own naming beside the record's folder (or exactly the record's disabled
// folder).

#include <string>

#include <gtest/gtest.h>

#include "installer/journal/journal_world.hpp"
#include "installer/journal/validation.hpp"
#include "json/case_name.hpp"

namespace zuv::installer {
namespace {

// Stands for success in the expected column. The parentheses keep it apart from the error texts,
// so one string comparison covers both outcomes.
constexpr char ok[] = "(ok)";
constexpr char staging_text[] = "Invalid agent transaction staging path.";

// One row of the table. The action picks the journal to start from, the edit spoils it, and a null
// edit leaves it as built.
struct ValidationCase {
    const char* name;
    ActivityAction action;
    // Changes the journal built below: a skill install of Claude Code's skill() from a staging
    // folder beside it.
    void (*edit)(PendingChange&, const test::JournalWorld&);
    // Either ok or the exact error text, so a row refused for another reason than the intended one
    // fails too.
    std::string expected;
};

// GoogleTest makes a new fixture for each row, so each has its own world and no edit reaches the
// next row.
class Validation : public ::testing::TestWithParam<ValidationCase> {
protected:
    test::JournalWorld world;

    // Builds a journal that fits the action, lets the row edit it and runs both checks. The error
    // of validate_pending_change wins over that of pending_staging_path, and ok means that both
    // accepted the journal.
    std::string validate(const ValidationCase& c) {
        // Starts from the MCP record and overwrites type, path and hash to make a skill record of
        // it. What is not overwritten, such as the agent id, stays as mcp_record() gave it.
        PendingChange journal{c.action, "a", "t", world.mcp_record(),
                              SkillChange{(world.skills() / ".zuv-stage-Ab3").string()}};
        journal.record.type = "skill";
        journal.record.path = world.skill().string();
        journal.record.hash = "h";
        // The working folder depends on the action: an install has a .zuv-stage- name and a
        // removal a .zuv-remove- name, both beside the skill, while disable and enable share the
        // record's disabled folder.
        if (c.action == ActivityAction::remove) {
            journal.change = SkillChange{(world.skills() / ".zuv-remove-1f-2").string()};
        } else if (c.action == ActivityAction::disable || c.action == ActivityAction::enable) {
            journal.change = SkillChange{world.disabled().string()};
        }
        // Comes after the defaults for the action, so that an edit can replace any of them.
        if (c.edit != nullptr) {
            c.edit(journal, world);
        }
        const storage::Workspace workspace = world.load();
        // Worked out for each row but looked at only once the validation has passed, because a
        // journal with a wrong agent or type may have a bad staging path as well.
        auto staged = pending_staging_path(journal);
        auto valid = validate_pending_change(workspace, journal);
        if (!valid) {
            return valid.error();
        }
        return staged ? ok : staged.error();
    }
};

// Replaces the whole change, so the journal holds a SkillChange with this folder whatever it held
// before.
void set_working(PendingChange& journal, const std::string& working) {
    journal.change = SkillChange{working};
}

TEST_P(Validation, SaysWhatIsWrong) {
    EXPECT_EQ(validate(GetParam()), GetParam().expected) << GetParam().name;
}

using enum ActivityAction;

// The first four rows run the unedited journal of each action and show that the refusals below
// come from the edits. Where a later row edits more than one member, the others keep the journal
// consistent, so that the rule under test is the one broken.
INSTANTIATE_TEST_SUITE_P(
    Table, Validation,
    ::testing::Values(ValidationCase{"install", install, nullptr, ok},
                      ValidationCase{"remove", remove, nullptr, ok},
                      ValidationCase{"disable", disable, nullptr, ok},
                      ValidationCase{"enable", enable, nullptr, ok},
                      ValidationCase{"unknown agent", install,
                                     [](PendingChange& j, const test::JournalWorld&) {
                                         j.record.agentId = "vim";
                                     },
                                     "Invalid agent in transaction."},
                      ValidationCase{"agent id in another case", install,
                                     [](PendingChange& j, const test::JournalWorld&) {
                                         // Agent ids are matched exactly: a capital letter is
                                         // enough to make the agent unknown.
                                         j.record.agentId = "Claude";
                                     },
                                     "Invalid agent in transaction."},
                      ValidationCase{"skill outside the skills folder", install,
                                     [](PendingChange& j, const test::JournalWorld& w) {
                                         j.record.path =
                                             (w.home() / "elsewhere" / "skill").string();
                                         // The working folder moves along with the record and is
                                         // still beside it, which leaves the record's own path as
                                         // the thing that is wrong.
                                         set_working(
                                             j, (w.home() / "elsewhere" / ".zuv-stage-a").string());
                                     },
                                     "Geçersiz kurulum yolu."},
                      ValidationCase{"config change of a skill record", install,
                                     [](PendingChange& j, const test::JournalWorld&) {
                                         // The record is still a skill, so its type and the kind
                                         // of change disagree.
                                         j.change = ConfigChange{};
                                     },
                                     "Invalid agent transaction type."},
                      ValidationCase{"skill change of an MCP record", install,
                                     [](PendingChange& j, const test::JournalWorld& w) {
                                         j.record.type = "mcp";
                                         // This is the right file for an MCP record. What does not
                                         // fit is the SkillChange left over from the default
                                         // journal.
                                         j.record.path = w.config().string();
                                     },
                                     "Invalid agent transaction type."},
                      ValidationCase{"MCP record at another file", install,
                                     [](PendingChange& j, const test::JournalWorld& w) {
                                         j.record.type = "mcp";
                                         j.record.path =
                                             (w.home() / ".claude" / "other.json").string();
                                         // Without this the journal would also break the rule on
                                         // change kinds, and the row could end with that text
                                         // instead of the one on the path.
                                         j.change = ConfigChange{};
                                     },
                                     "Geçersiz yapılandırma yolu."},
                      ValidationCase{"staging prefix alone", install,
                                     [](PendingChange& j, const test::JournalWorld& w) {
                                         // The prefix needs something after it; with nothing there
                                         // the name is refused even though the folder is in the
                                         // right place.
                                         set_working(j, (w.skills() / ".zuv-stage-").string());
                                     },
                                     staging_text},
                      ValidationCase{"staging name with an underscore", install,
                                     [](PendingChange& j, const test::JournalWorld& w) {
                                         // The default name .zuv-stage-Ab3 passes in the same
                                         // folder, so the underscore in the suffix is what gets
                                         // this one refused.
                                         set_working(j, (w.skills() / ".zuv-stage-a_b").string());
                                     },
                                     staging_text},
                      ValidationCase{"staging name with a dot", install,
                                     [](PendingChange& j, const test::JournalWorld& w) {
                                         set_working(j, (w.skills() / ".zuv-stage-a.b").string());
                                     },
                                     staging_text},
                      ValidationCase{"removal prefix on an install", install,
                                     [](PendingChange& j, const test::JournalWorld& w) {
                                         // The suffix would do, but the prefix belongs to
                                         // removals: a name is good only for its own action.
                                         set_working(j, (w.skills() / ".zuv-remove-abc").string());
                                     },
                                     staging_text},
                      ValidationCase{"staging folder elsewhere", install,
                                     [](PendingChange& j, const test::JournalWorld& w) {
                                         // A well-formed name is not enough, since the folder must
                                         // also lie beside the record, and this one is in the home
                                         // folder.
                                         set_working(j, (w.home() / ".zuv-stage-abc").string());
                                     },
                                     staging_text},
                      ValidationCase{"staging folder the user's skill", install,
                                     [](PendingChange& j, const test::JournalWorld& w) {
                                         // The opposite case: the right place without the
                                         // program's prefix. Such a folder can hold the user's own
                                         // files.
                                         set_working(j, (w.skills() / "other-skill").string());
                                     },
                                     staging_text},
                      ValidationCase{"removal into a staging name", remove,
                                     [](PendingChange& j, const test::JournalWorld& w) {
                                         set_working(j, (w.skills() / ".zuv-stage-abc").string());
                                     },
                                     staging_text},
                      ValidationCase{"disable into another record's folder", disable,
                                     [](PendingChange& j, const test::JournalWorld& w) {
                                         // For a disable the folder must be the record's own, so a
                                         // neighbour under the same parent is refused.
                                         set_working(j, (w.data() / "disabled" / "other").string());
                                     },
                                     staging_text},
                      ValidationCase{"disable into the skills folder", disable,
                                     [](PendingChange& j, const test::JournalWorld& w) {
                                         // The same name would pass for an install; a disable has
                                         // no use for staging names.
                                         set_working(j, (w.skills() / ".zuv-stage-abc").string());
                                     },
                                     staging_text},
                      ValidationCase{"enable of a record whose id climbs", enable,
                                     [](PendingChange& j, const test::JournalWorld& w) {
                                         j.record.id = "..";
                                         // The folder agrees with the id here, as both lead to
                                         // data/disabled/.., which is the data folder itself.
                                         // Comparing the two would therefore not be enough, and
                                         // the id has to be refused.
                                         set_working(j, (w.data() / "disabled" / "..").string());
                                     },
                                     staging_text}),
    json::testing::CaseName());

} // namespace
} // namespace zuv::installer
