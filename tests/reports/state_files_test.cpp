// settings.json and inbox.json: golden bytes after the switches, the defaults for any fault,
// and private modes for the folder and its files.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "reports/inbox_state.hpp"
#include "reports/report_settings.hpp"
#include "reports/reports_folder.hpp"

namespace zuv::reports {
namespace {

using ReportsFolder = test::ReportsFolderTest;

TEST_F(ReportsFolder, TheStateNamesBothFoldersAndCreatesNothing) {
    // The state holds the parent of the inbox; reports_inbox_dir adds the last folder to the same
    // root.
    EXPECT_EQ(state.inboxRoot, home.path() / ".zuv" / "reports");
    EXPECT_EQ(reports_inbox_dir(home.path()), home.path() / ".zuv" / "reports" / "inbox");
    EXPECT_EQ(state.privateDir, data.path() / "reports");
    EXPECT_FALSE(std::filesystem::exists(home.path() / ".zuv"));
    EXPECT_FALSE(std::filesystem::exists(state.privateDir));
    EXPECT_EQ(load_report_settings(state), ReportSettings{});
    EXPECT_EQ(load_inbox_state(state), InboxState{});
    // Checked again after both loads: reading absent files gives the defaults and must not make
    // the folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists(state.privateDir));
}

TEST_F(ReportsFolder, SwitchesWriteTheSettingsByteForByte) {
    // Off on a fresh install: upload and the one id, no collect key.
    auto choices = set_report_agent_flag(state, "codex", false);
    ASSERT_TRUE(choices) << choices.error();
    // Switching an agent off leaves collect unset, so a user who has not yet decided on collection
    // is not counted as having said no.
    EXPECT_EQ(*choices, (ReportChoices{.collect = std::nullopt, .off_agents = {"codex"}}));
    // The upload key is written even when false, while an unset collect is left out. The text ends
    // at the brace, without a newline.
    EXPECT_EQ(read("settings.json"),
              "{\n  \"upload\": false,\n  \"off_agents\": [\n    \"codex\"\n  ]\n}");

    // A second agent is sorted in by bytes; switching one off twice keeps one copy.
    ASSERT_TRUE(set_report_agent_flag(state, "claude", false));
    ASSERT_TRUE(set_report_agent_flag(state, "claude", false));
    EXPECT_EQ(load_report_settings(state).off_agents,
              (std::vector<std::string>{"claude", "codex"}));

    // Collection off keeps the agents; on again brings back the same choices.
    choices = set_report_collect_flag(state, false);
    ASSERT_TRUE(choices);
    EXPECT_EQ(*choices, (ReportChoices{.collect = false, .off_agents = {"claude", "codex"}}));
    EXPECT_EQ(read("settings.json"),
              "{\n  \"upload\": false,\n  \"collect\": false,\n  \"off_agents\": [\n    "
              "\"claude\",\n    \"codex\"\n  ]\n}");

    // An agent switched on leaves the list and switches collection on as a whole.
    choices = set_report_agent_flag(state, "claude", true);
    ASSERT_TRUE(choices);
    // Starting from collect false with claude and codex off, this one call changes both values:
    // claude leaves the list, codex stays in it, and collect becomes true.
    EXPECT_EQ(*choices, (ReportChoices{.collect = true, .off_agents = {"codex"}}));
    ASSERT_TRUE(set_report_agent_flag(state, "codex", true));
    // With the last id gone the off_agents key is dropped altogether, not written as an empty
    // list.
    EXPECT_EQ(read("settings.json"), "{\n  \"upload\": false,\n  \"collect\": true\n}");
}

TEST_F(ReportsFolder, AgentIdsSortByBytesAndCompareExactly) {
    for (const char* id : {"pi", "Pi", "omp", "p", "pi-x"}) {
        ASSERT_TRUE(set_report_agent_flag(state, id, false));
    }
    // By bytes 'P' (0x50) comes before 'o' (0x6F) and 'p' (0x70), and a shorter id comes before a
    // longer one that it begins: p, pi, pi-x. A sort that ignored case or followed a locale could
    // give another order.
    EXPECT_EQ(load_report_settings(state).off_agents,
              (std::vector<std::string>{"Pi", "omp", "p", "pi", "pi-x"}));
    ASSERT_TRUE(set_report_agent_flag(state, "PI", true)); // no such id: nothing leaves
    EXPECT_EQ(load_report_settings(state).off_agents.size(), 5u);
}

TEST_F(ReportsFolder, UploadIsKeptBySwitchesAndWrittenFirst) {
    // The switches take no upload value, so the test stores it directly. The switch after it must
    // start from the stored settings, or upload would fall back to false.
    ASSERT_TRUE(save_report_settings(
        state, ReportSettings{.upload = true, .collect = std::nullopt, .off_agents = {}}));
    ASSERT_TRUE(set_report_collect_flag(state, true));
    EXPECT_EQ(read("settings.json"), "{\n  \"upload\": true,\n  \"collect\": true\n}");
}

TEST_F(ReportsFolder, AFaultySettingsFileGivesAllDefaultsAndStaysAsItIs) {
    // A single fault voids the whole file: in the first case the list is well formed, yet codex is
    // not kept. Repeated keys, a second value or stray text after the object, a byte order mark, a
    // value that is not an object and an empty file count as faults too.
    const std::string_view faulty[] = {
        R"({"upload": "yes", "off_agents": ["codex"]})",
        R"({"upload": 1})",
        R"({"upload": true, "upload": true})",
        R"({"collect": "true"})",
        R"({"off_agents": "codex"})",
        R"({"off_agents": [1]})",
        R"({"upload": true} {"upload": false})",
        R"({"upload": true}x)",
        "\xef\xbb\xbf{\"upload\": true}",
        R"([true])",
        "not json",
        "",
    };
    for (const std::string_view bytes : faulty) {
        plant("settings.json", bytes);
        EXPECT_EQ(load_report_settings(state), ReportSettings{}) << bytes;
        // Loading does not repair the file: its bytes stay on disk, where the user can still
        // correct them.
        EXPECT_EQ(read("settings.json"), bytes);
    }
    // These are not faults: a null collect means unset, unknown keys are skipped, and blanks
    // around the object are allowed. The list comes back in its stored order, b before a, so
    // loading does not sort it.
    const std::pair<std::string_view, ReportSettings> sound[] = {
        {R"({"collect": null})", ReportSettings{}},
        {"  {\"upload\": true, \"extra\": [1, {}]}\n\t",
         ReportSettings{.upload = true, .collect = std::nullopt, .off_agents = {}}},
        {R"({"off_agents": ["b", "a"], "collect": false})",
         ReportSettings{.collect = false, .off_agents = {"b", "a"}}},
    };
    for (const auto& [bytes, settings] : sound) {
        plant("settings.json", bytes);
        EXPECT_EQ(load_report_settings(state), settings) << bytes;
    }
}

// The program's own files are read whole, however long: a cap would read a long measurement
// queue as the defaults, and the next save would write them over it.
TEST_F(ReportsFolder, AStateFilePastSixteenMebibytesIsReadWhole) {
    // The blanks stand between the two keys, so collect lies past 17 MiB. A reader that stopped at
    // 16 MiB would see an unfinished object and could not give both values.
    const std::string padding(17 * 1024 * 1024, ' ');
    plant("settings.json", "{\"upload\": true," + padding + "\"collect\": false}");
    EXPECT_EQ(load_report_settings(state),
              (ReportSettings{.upload = true, .collect = false, .off_agents = {}}));
}

TEST_F(ReportsFolder, AFolderInPlaceOfTheFileReadsAsDefaultsAndFailsTheWrite) {
    std::filesystem::create_directories(state.privateDir / "settings.json");
    EXPECT_EQ(load_report_settings(state), ReportSettings{});
    // The failed write comes back as a false result that the caller can test, not as an exception.
    EXPECT_FALSE(set_report_collect_flag(state, true));
}

TEST_F(ReportsFolder, TheFolderAndItsFilesArePrivate) {
    ASSERT_TRUE(set_report_collect_flag(state, true));
    ASSERT_TRUE(save_inbox_state(state, InboxState{}));
    // mode_of keeps the set-id and sticky bits besides the nine permission bits, so these
    // comparisons are exact: the owner alone has access, and no extra bit is set.
    EXPECT_EQ(mode_of(state.privateDir), 0700u);
    EXPECT_EQ(mode_of(state.privateDir / "settings.json"), 0600u);
    EXPECT_EQ(mode_of(state.privateDir / "inbox.json"), 0600u);
}

TEST_F(ReportsFolder, TheInboxStateIsWrittenInItsOrderByteForByte) {
    EXPECT_TRUE(save_inbox_state(state, InboxState{}));
    // Unlike the settings, an empty inbox state writes each of its keys: an empty object for the
    // offsets and null for an ingest or sync that has not happened.
    EXPECT_EQ(read("inbox.json"),
              "{\n  \"offsets\": {},\n  \"invalid\": 0,\n  \"lastIngest\": null,\n  \"lastSync\": "
              "null\n}");

    InboxState inbox;
    // Added with codex first but expected with claude first below: the offsets are written in key
    // order, so the bytes do not depend on the order in which files were met.
    inbox.offsets["codex-20261120.jsonl"] = 120;
    inbox.offsets["claude-20261119.jsonl"] = 7;
    inbox.invalid = 3;
    inbox.lastIngest = IngestStats{.added = 2, .duplicate = 1, .invalid = 0, .ignored = 4};
    inbox.lastSync = SyncReport{.at = 1766000000000,
                                .attempted = 5,
                                .sent = 4,
                                .rejected = 1,
                                .pending = 0,
                                .accepted = 3,
                                .duplicate = 1,
                                .error = "Site unreachable"};
    ASSERT_TRUE(save_inbox_state(state, inbox));
    EXPECT_EQ(read("inbox.json"), R"({
  "offsets": {
    "claude-20261119.jsonl": 7,
    "codex-20261120.jsonl": 120
  },
  "invalid": 3,
  "lastIngest": {
    "added": 2,
    "duplicate": 1,
    "invalid": 0,
    "ignored": 4
  },
  "lastSync": {
    "at": 1766000000000,
    "attempted": 5,
    "sent": 4,
    "rejected": 1,
    "pending": 0,
    "accepted": 3,
    "duplicate": 1,
    "error": "Site unreachable"
  }
})");
    // The way back: a field that was written but not read, or read into the wrong place, would
    // show here although the bytes above are right.
    EXPECT_EQ(load_inbox_state(state), inbox);
}

TEST_F(ReportsFolder, OlderAndFaultyInboxFiles) {
    // An ingest without `ignored` reads 0; the next write adds the key.
    plant("inbox.json", R"({"lastIngest": {"added": 1, "duplicate": 0, "invalid": 2}})");
    InboxState inbox = load_inbox_state(state);
    ASSERT_TRUE(inbox.lastIngest);
    // Only the missing key is filled in with 0; the ingest itself is kept, not replaced by the
    // defaults.
    EXPECT_EQ(inbox.lastIngest->ignored, 0u);
    ASSERT_TRUE(save_inbox_state(state, inbox));
    EXPECT_NE(read("inbox.json").find("\"ignored\": 0"), std::string::npos);

    // A sync with error null reads as one without an error and is written without the key.
    plant("inbox.json", R"({"lastSync": {"at": 1, "attempted": 0, "sent": 0, "rejected": 0,
        "pending": 0, "accepted": 0, "duplicate": 0, "error": null}})");
    inbox = load_inbox_state(state);
    ASSERT_TRUE(inbox.lastSync);
    EXPECT_FALSE(inbox.lastSync->error);
    EXPECT_EQ(
        compact_sync_report(inbox.lastSync),
        R"({"at":1,"attempted":0,"sent":0,"rejected":0,"pending":0,"accepted":0,"duplicate":0})");

    // The first case lacks added, which is required, unlike ignored. An offset must be a whole
    // number that is not negative, so 1.0 fails as well as -1. A repeated key is a fault even when
    // both values agree. Offsets that are fine by themselves are lost along with the rest.
    const std::string_view faulty[] = {
        R"({"offsets": {"a.jsonl": 1}, "lastIngest": {"duplicate": 0, "invalid": 0}})",
        R"({"offsets": {"a.jsonl": -1}})",
        R"({"offsets": {"a.jsonl": 1.0}})",
        R"({"offsets": {"a.jsonl": 1, "a.jsonl": 2}})",
        R"({"invalid": 1, "invalid": 1})",
        R"({"lastSync": {"at": "1", "attempted": 0, "sent": 0, "rejected": 0, "pending": 0,
            "accepted": 0, "duplicate": 0}})",
        R"({"offsets": {}} {"offsets": {}})",
        R"({"offsets": null})",
        "[]",
    };
    for (const std::string_view bytes : faulty) {
        plant("inbox.json", bytes);
        EXPECT_EQ(load_inbox_state(state), InboxState{}) << bytes;
    }
    // An unknown key, even one with nested values, is skipped, and the offset of 9 before it
    // survives.
    plant("inbox.json", R"({"offsets": {"a.jsonl": 9}, "later": {"x": [1]}, "invalid": 2})");
    EXPECT_EQ(load_inbox_state(state).offsets.at("a.jsonl"), 9u);
}

TEST(InboxCompactForms, CarryTheKeysInOrderAndNullForNone) {
    // With no value the result is the JSON word null as text, not an empty string, so it can stand
    // as a value inside larger JSON.
    EXPECT_EQ(compact_ingest_stats(std::nullopt), "null");
    EXPECT_EQ(compact_sync_report(std::nullopt), "null");
    EXPECT_EQ(
        compact_ingest_stats(IngestStats{.added = 1, .duplicate = 2, .invalid = 3, .ignored = 4}),
        R"({"added":1,"duplicate":2,"invalid":3,"ignored":4})");
    // The counters not named here start at 0 and are still written. The time is signed, so -5
    // comes through unchanged, and error, present this time, goes last.
    const SyncReport failed{.at = -5, .error = "x"};
    EXPECT_EQ(
        compact_sync_report(failed),
        R"({"at":-5,"attempted":0,"sent":0,"rejected":0,"pending":0,"accepted":0,"duplicate":0,"error":"x"})");
}

} // namespace
} // namespace zuv::reports
