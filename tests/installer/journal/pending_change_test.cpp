// The journal's form: compact JSON in declared order, the change externally tagged, the
// reading rules of its members, and the texts of a journal that cannot be read or written.

#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "installer/journal/pending_change.hpp"
#include "json/case_name.hpp"

namespace zuv::installer {
namespace {

// The revision, key and config members are left unset, and record_json shows them as null. A value
// changed here has to be changed there too.
storage::Installed small_record() {
    return storage::Installed{.id = "r",
                              .itemId = "i",
                              .agentId = "claude",
                              .name = "n",
                              .type = "skill",
                              .at = "t",
                              .path = "/h/s/x",
                              .hash = "h"};
}

// The exact text of small_record() inside a journal, 145 characters long. The columns expected in
// the reading table count these characters, so a longer or shorter text moves those of the errors
// found in the change.
constexpr char record_json[] =
    R"({"id":"r","itemId":"i","agentId":"claude","name":"n","type":"skill","at":"t",)"
    R"("path":"/h/s/x","hash":"h","revision":null,"key":null,"config":null})";

TEST(PendingChange, IsWrittenCompactInDeclaredOrderWithTheChangeTaggedByItsVariant) {
    const PendingChange skill{ActivityAction::remove, "a", "2026-01-01T00:00:00Z", small_record(),
                              SkillChange{"/h/s/.zuv-remove-1"}};
    // The result equals a plain string only when it holds a value, so a failed write fails this
    // check as well.
    EXPECT_EQ(pending_change_json(skill),
              std::string(R"({"action":"remove","activity_id":"a","at":"2026-01-01T00:00:00Z",)") +
                  R"("record":)" + record_json +
                  R"(,"change":{"Skill":{"working":"/h/s/.zuv-remove-1"}}})");

    const PendingChange config{ActivityAction::install, "a", "t", small_record(),
                               ConfigChange{std::nullopt, "d"}};
    const auto written = pending_change_json(config);
    ASSERT_TRUE(written.has_value());
    // A missing digest is written as null and not left out, unlike the replaces member below.
    EXPECT_TRUE(written->ends_with(R"(,"change":{"Config":{"before":null,"after":"d"}}})"));
    EXPECT_EQ(read_pending_change(*written), config);

    // A repair's install names the record it replaces last; the member is left out otherwise.
    PendingChange repair = config;
    repair.replaces = "old";
    const auto repair_written = pending_change_json(repair);
    ASSERT_TRUE(repair_written.has_value());
    // Cuts the closing brace off the plain journal and puts the new member and a brace after it.
    // Both texts must otherwise agree to the last character, which shows that an unset replaces
    // adds nothing.
    EXPECT_EQ(*repair_written, written->substr(0, written->size() - 1) + R"(,"replaces":"old"})");
    EXPECT_EQ(read_pending_change(*repair_written), repair);
}

// The pattern is that of a random UUID: the third group starts with 4 and the fourth with 8, 9, a
// or b. The time must end in Z, the mark of UTC.
TEST(PendingChange, BuildingMakesANewActivityIdThenTheTime) {
    const auto journal =
        build_pending_change(ActivityAction::disable, small_record(), SkillChange{"/d/r"});
    ASSERT_TRUE(journal.has_value());
    EXPECT_EQ(journal->action, ActivityAction::disable);
    EXPECT_EQ(journal->record, small_record());
    EXPECT_TRUE(std::regex_match(
        journal->activity_id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                         "[0-9a-f]{12}")));
    EXPECT_TRUE(journal->at.ends_with("Z"));
    const auto again =
        build_pending_change(ActivityAction::disable, small_record(), SkillChange{"/d/r"});
    // The same arguments give another id, so the id identifies one attempt and not the content of
    // the change.
    EXPECT_NE(again->activity_id, journal->activity_id);
}

// The bytes 0xff and 0xfe occur nowhere in valid UTF-8. JSON text cannot carry such a path as it
// is, so writing has to fail and not store a path altered on the way.
TEST(PendingChange, APathThatIsNoTextCannotBeWritten) {
    PendingChange journal{ActivityAction::install, "a", "t", small_record(), SkillChange{"/w"}};
    journal.record.path = "/h/s/\xff";
    EXPECT_EQ(pending_change_json(journal).error(), "path contains invalid UTF-8 characters");
    // The record's path is made valid again, so that the second failure can come only from the
    // working folder of the change.
    journal.record.path = "/h/s/x";
    journal.change = SkillChange{"/h/s/.zuv-stage-\xfe"};
    EXPECT_EQ(pending_change_json(journal).error(), "path contains invalid UTF-8 characters");
}

struct ReadCase {
    const char* name;
    std::string text;
    std::string expected;
};

// Builds a journal around a given action and change, both passed as raw JSON with their quotes.
// With "install" as the action, 211 characters stand before the change: 56 up to the record, 145
// for the record and 10 for the change's key. A bare "Skill" thus fills columns 212 to 218, and
// its error is reported at 218.
std::string journal_with(const std::string& action, const std::string& change) {
    return R"({"action":)" + action + R"(,"activity_id":"a","at":"t","record":)" + record_json +
           R"(,"change":)" + change + "}";
}

class PendingChangeReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PendingChangeReading, FailsWithTheReadersText) {
    const auto journal = read_pending_change(GetParam().text);
    // Stops here when the text was read after all, since there is no error to compare then.
    ASSERT_FALSE(journal.has_value()) << GetParam().name;
    EXPECT_EQ(journal.error(), GetParam().expected) << GetParam().name;
}

// The texts include line and column, so each row also fixes where reading stops. Members are read
// in the order of the text: in the row without a record, the empty change ends at column 58 and is
// reported before the missing record is noticed. The duplicate is reported at column 28, at the
// end of the second key and before its value.
INSTANTIATE_TEST_SUITE_P(
    Table, PendingChangeReading,
    ::testing::Values(
        ReadCase{"not JSON", "not a journal", "expected ident at line 1 column 2"},
        ReadCase{"another action word", journal_with(R"("repair")", R"({"Skill":{"working":"w"}})"),
                 "unknown variant `repair`, expected one of `install`, `remove`, `disable`, "
                 "`enable` at line 1 column 18"},
        ReadCase{"a change named otherwise",
                 journal_with(R"("install")", R"({"Move":{"working":"w"}})"),
                 "unknown variant `Move`, expected `Config` or `Skill` at line 1 column 219"},
        ReadCase{"a bare variant name", journal_with(R"("install")", R"("Skill")"),
                 "invalid type: unit variant, expected struct variant at line 1 column 218"},
        ReadCase{"a skill change without its folder",
                 journal_with(R"("install")", R"({"Skill":{}})"),
                 "missing field `working` at line 1 column 221"},
        ReadCase{"no record", R"({"action":"install","activity_id":"a","at":"t","change":{}})",
                 "invalid value: map, expected map with a single key at line 1 column 58"},
        ReadCase{"a member twice", R"({"action":"install","action":"remove"})",
                 "duplicate field `action` at line 1 column 28"}),
    json::testing::CaseName());

// The closing brace is cut off to append a member no journal has, with an array as its value, so
// the reader has to skip a nested value and not just a word. An empty Config object reads as a
// change without either digest.
TEST(PendingChange, UnknownMembersAreSkippedAndAConfigChangeMayLackItsDigests) {
    const std::string text = journal_with(R"("enable")", R"({"Config":{}})");
    const auto journal = read_pending_change(text.substr(0, text.size() - 1) + R"(,"later":[1]})");
    ASSERT_TRUE(journal.has_value()) << journal.error();
    EXPECT_EQ(journal->action, ActivityAction::enable);
    EXPECT_EQ(std::get<ConfigChange>(journal->change), ConfigChange{});
}

} // namespace
} // namespace zuv::installer
