// The action words of the history and the journal, and the progress event's payload.

#include <gtest/gtest.h>

#include "installer/records/activity_action.hpp"
#include "installer/records/install_progress.hpp"
#include "json/record.hpp"

namespace zuv::installer {
namespace {

// Checks the exact JSON text of the action words and of the progress event, since readers depend
// on the spelling, the member order and the presence of every member. Actions are taken both ways,
// written and read back; progress is only written. The words come from activity_word, so the test
// compares two sources of the same text.
TEST(ActivityAction, ReadsTheFourWordsAndRefusesAnyOtherListingThem) {
    for (const ActivityAction action : {ActivityAction::install, ActivityAction::remove,
                                        ActivityAction::disable, ActivityAction::enable}) {
        const std::string written = json::dump(action);
        EXPECT_EQ(written, "\"" + std::string(activity_word(action)) + "\"");
        EXPECT_EQ(json::read<ActivityAction>(written), action);
    }
    // Matching is case-sensitive. Column 9 is the closing quote: the text `"Install"` is nine
    // characters long with its quotes.
    const auto refused = json::read<ActivityAction>("\"Install\"");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().to_string(),
              "unknown variant `Install`, expected one of `install`, `remove`, `disable`, "
              "`enable` at line 1 column 9");
}

TEST(InstallProgress, WritesAllSixMembersInOrderAZeroCountAndANullTotalIncluded) {
    // A zero count and an unknown total are written as 0 and null; leaving either out would change
    // the event's shape.
    const InstallProgress prepare{"skill:a",      "codex", InstallStage::prepare,
                                  "Hazırlanıyor", 0,       std::nullopt};
    EXPECT_EQ(json::dump(prepare), R"({"itemId":"skill:a","agentId":"codex","stage":"prepare",)"
                                   R"("message":"Hazırlanıyor","bytes":0,"total":null})");
    const InstallProgress download{"i", "a", InstallStage::download, "m", 1024, 4096};
    EXPECT_EQ(json::dump(download), R"({"itemId":"i","agentId":"a","stage":"download",)"
                                    R"("message":"m","bytes":1024,"total":4096})");
    // The prepare and download words are covered by the events above.
    EXPECT_EQ(json::dump(InstallStage::extract), "\"extract\"");
    EXPECT_EQ(json::dump(InstallStage::write), "\"write\"");
    EXPECT_EQ(json::dump(InstallStage::done), "\"done\"");
}

} // namespace
} // namespace zuv::installer
