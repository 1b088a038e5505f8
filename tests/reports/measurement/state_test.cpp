// measurement.json byte for byte, the default state for any fault, and the operations that
// change it: the flag, feedback, installs through the program and the inspected projects.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "reports/identity.hpp"
#include "reports/measurement/state.hpp"
#include "reports/report_settings.hpp"
#include "reports/reports_folder.hpp"

namespace zuv::reports::measurement {
namespace {

// Ids "id-1", "id-2", ... in the order asked.
EventIds counting_ids() {
    // The lambda holds the shared pointer by value, so the count outlives this function and copies
    // of the generator go on from the same number. The increment comes before the read, which
    // makes the first id "id-1".
    auto next = std::make_shared<int>(0);
    return [next]() -> std::expected<std::string, std::string> {
        return "id-" + std::to_string(++*next);
    };
}

// GoogleTest builds a new fixture object for each test, so the ids start again at "id-1" every
// time and the expected texts can name them.
class Measurement : public test::ReportsFolderTest {
protected:
    // A failed ASSERT in a helper returns from the helper only; the calling test would still run
    // on with sharing off.
    void switch_on() const { ASSERT_TRUE(set_measurement_flag(state, true)); }

    EventIds ids = counting_ids();
};

TEST_F(Measurement, StateIsWrittenByteForByte) {
    MeasurementState written;
    written.enabled = true;
    // "p:b" goes in before "k:a", yet the expected text has "k:a" first: entries are written in
    // key order, not in order of insertion.
    written.inventory["p:b"] = {"codex", "elle"};
    written.inventory["k:a"] = {"claude", "uygulama"};
    written.seen["k:a"] = {"claude", "otonom"};
    written.queue.push_back(
        *make_measurement_event("install", "k:a", {"claude", "uygulama"}, 1700000000000, ids));
    written.batch_len = 1;
    written.attempt = 2;
    // A negative time has to survive the round trip, so the field must stay signed.
    written.next_attempt_at = -5;
    written.forgotten_at = 42;
    ASSERT_TRUE(save_measurement_state(state, written));
    // The top level members have a fixed order that is not alphabetical, while the members inside
    // an event are sorted by name. The file ends at the closing brace, without a newline.
    EXPECT_EQ(read(measurement_file), R"({
  "enabled": true,
  "deletion_pending": false,
  "inventory": {
    "k:a": {
      "agent": "claude",
      "via": "uygulama"
    },
    "p:b": {
      "agent": "codex",
      "via": "elle"
    }
  },
  "seen": {
    "k:a": {
      "agent": "claude",
      "via": "otonom"
    }
  },
  "queue": [
    {
      "agent": "claude",
      "at": 1700000000000,
      "id": "id-1",
      "skills": [
        {
          "id": "k:a",
          "installed_via": "uygulama"
        }
      ],
      "type": "install"
    }
  ],
  "batch_len": 1,
  "attempt": 2,
  "next_attempt_at": -5,
  "forgotten_at": 42
})");
    EXPECT_EQ(load_measurement_state(state), written);
}

TEST_F(Measurement, FaultyFilesReadAsTheDefaultState) {
    // Nothing has been saved yet, so this first check covers a missing file.
    EXPECT_EQ(load_measurement_state(state), MeasurementState{});
    // The rows cover an empty file, text that is not JSON, a top level that is no object, entries
    // lacking "via" or "agent", a wrong type, a key given twice, a number too big and text after
    // the end. 4294967296 is 2^32, one more than the 32 bits of attempt can hold.
    const char* faulty[] = {
        "",
        "not json",
        "[]",
        R"({"enabled":true,"inventory":{"k:a":{"agent":"claude"}}})",
        R"({"enabled":true,"seen":{"k:a":{"via":"elle"}}})",
        R"({"enabled":"yes"})",
        R"({"enabled":true,"enabled":true})",
        R"({"enabled":true,"attempt":4294967296})",
        R"({"enabled":true} trailing)",
    };
    for (const char* text : faulty) {
        plant(measurement_file, text);
        // Many rows carry a good "enabled":true beside the fault. Comparing with the whole default
        // state shows that no readable part of a faulty file is kept.
        EXPECT_EQ(load_measurement_state(state), MeasurementState{}) << text;
        EXPECT_FALSE(read_measurement_status(state).enabled) << text;
    }
    // An unknown member is no fault and is passed over, and in the empty object below the absent
    // members simply take their defaults.
    plant(measurement_file, R"({"enabled":true,"unknown":[1,2]})");
    EXPECT_TRUE(load_measurement_state(state).enabled);
    plant(measurement_file, "{}");
    EXPECT_EQ(load_measurement_state(state), MeasurementState{});
}

TEST_F(Measurement, DamagedFileStillCountsAnUnusableIdentityAsRegistered) {
    plant(measurement_file, "{");
    // These two bytes are no usable identity. The status still says registered, so that answer
    // does not depend on being able to open the identity.
    plant(install_bin_file, "D0");
    EXPECT_EQ(read_measurement_status(state),
              (MeasurementStatus{.enabled = false, .deletionPending = false, .registered = true}));
}

TEST_F(Measurement, FlagIsRefusedWhileADeletionIsPending) {
    auto on = set_measurement_flag(state, true);
    ASSERT_TRUE(on);
    EXPECT_TRUE(on->enabled);
    EXPECT_TRUE(load_measurement_state(state).enabled);
    auto off = set_measurement_flag(state, false);
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->enabled);

    // The pending state is saved directly, because the flag operation used above has no way to set
    // it.
    MeasurementState pending;
    pending.deletion_pending = true;
    ASSERT_TRUE(save_measurement_state(state, pending));
    auto refused = set_measurement_flag(state, true);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), deletion_pending_text);
    EXPECT_FALSE(load_measurement_state(state).enabled);
    // The report upload flag has the same gate and the same error text. Only switching on is
    // refused: switching off still succeeds while the deletion is pending.
    auto upload = set_report_upload_flag(state, true);
    ASSERT_FALSE(upload);
    EXPECT_EQ(upload.error(), deletion_pending_text);
    EXPECT_EQ(set_report_upload_flag(state, false), false);
}

TEST_F(Measurement, SwitchingOffWithNothingToChangeWritesNothing) {
    ASSERT_TRUE(set_measurement_flag(state, false));
    // The default state is already off, so the call succeeds without creating the file.
    EXPECT_FALSE(std::filesystem::exists(state.privateDir / measurement_file));
}

TEST_F(Measurement, UploadFlagIsStoredInTheSettings) {
    EXPECT_EQ(set_report_upload_flag(state, true), true);
    EXPECT_TRUE(load_report_settings(state).upload);
}

TEST_F(Measurement, InstallsThroughTheProgramQueueOneEventEach) {
    // Off: nothing.
    ASSERT_TRUE(record_app_install(state, "k:a", "claude-code", 10, ids));
    EXPECT_FALSE(std::filesystem::exists(state.privateDir / measurement_file));

    switch_on();
    ASSERT_TRUE(record_app_install(state, "k:a", "claude-code", 10, ids));
    ASSERT_TRUE(record_app_install(state, "k:a", "claude", 20, ids));
    // An agent that is no known one: nothing.
    ASSERT_TRUE(record_app_install(state, "k:b", "no-such-agent", 30, ids));

    const MeasurementState after = load_measurement_state(state);
    ASSERT_EQ(after.queue.size(), 2u);
    EXPECT_EQ(
        after.queue[0].dump(),
        R"({"agent":"claude","at":10,"id":"id-1","skills":[{"id":"k:a","installed_via":"uygulama"}],"type":"install"})");
    EXPECT_EQ(after.queue[1]["at"], 20);
    EXPECT_EQ(after.queue[1]["id"], "id-2");
    const InventoryEntry entry{"claude", "uygulama"};
    // Two installs of "k:a" give two events but one inventory entry. Both spellings of the agent,
    // "claude-code" and "claude", end up as "claude".
    EXPECT_EQ(after.inventory, (std::map<std::string, InventoryEntry>{{"k:a", entry}}));
    EXPECT_EQ(after.seen, after.inventory);
}

TEST_F(Measurement, RandomEventIdsAreVersionFourUuids) {
    auto event =
        make_measurement_event("install", "k:a", {"claude", "elle"}, 1, random_event_ids());
    ASSERT_TRUE(event);
    const std::string id = (*event)["id"];
    ASSERT_EQ(id.size(), 36u);
    // A UUID is written in groups of 8, 4, 4, 4 and 12 digits, so the third group starts at 8 + 1
    // + 4 + 1 = 14, and its first digit is the version.
    EXPECT_EQ(id[14], '4');
}

TEST_F(Measurement, FeedbackNeedsSharingAndASeenItem) {
    // "k:a" is unseen here as well, so the error also shows that the sharing flag is checked
    // before the item.
    auto off = queue_feedback_event(state, "k:a", std::nullopt, true, 1, ids);
    ASSERT_FALSE(off);
    EXPECT_EQ(off.error(), sharing_off_text);

    switch_on();
    auto unseen = queue_feedback_event(state, "k:a", std::nullopt, true, 1, ids);
    ASSERT_FALSE(unseen);
    EXPECT_EQ(unseen.error(), not_seen_text);

    // Loading, changing and saving again keeps the enabled flag that switch_on wrote; a fresh
    // state would turn sharing off.
    MeasurementState seen = load_measurement_state(state);
    seen.seen["k:a"] = {"codex", "otonom"};
    ASSERT_TRUE(save_measurement_state(state, seen));
    // A name that is no known agent falls back to the agent of the seen entry, "codex". The
    // display name in the next call is known and wins over that entry, giving "claude".
    ASSERT_TRUE(queue_feedback_event(state, "k:a", std::string("unknown agent"), true, 5, ids));
    ASSERT_TRUE(queue_feedback_event(state, "k:a", std::string("Claude Code"), false, 6, ids));

    const auto queue = load_measurement_state(state).queue;
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(
        queue[0].dump(),
        R"({"agent":"codex","at":5,"id":"id-1","skills":[{"id":"k:a","installed_via":"otonom"}],"type":"feedback","useful":true})");
    EXPECT_EQ(queue[1]["agent"], "claude");
    EXPECT_EQ(queue[1]["useful"], false);
}

TEST_F(Measurement, ProjectsAreKeptOnceAndOnlyWhileSharingIsOn) {
    const std::filesystem::path project = home.path() / "work" / "app";
    ASSERT_TRUE(remember_measurement_project(state, project));
    EXPECT_FALSE(std::filesystem::exists(state.privateDir / measurement_projects_file));

    switch_on();
    ASSERT_TRUE(remember_measurement_project(state, project));
    // The doubled slash and the dot name the same folder, so paths must be brought to one form
    // before they are compared, or the project would be listed twice.
    ASSERT_TRUE(remember_measurement_project(state, project.string() + "//./"));
    ASSERT_TRUE(remember_measurement_project(state, home.path() / "other"));
    EXPECT_EQ(load_measurement_projects(state),
              (std::vector<std::filesystem::path>{project, home.path() / "other"}));
    EXPECT_EQ(read(measurement_projects_file), "[\n  \"" + project.string() + "\",\n  \"" +
                                                   (home.path() / "other").string() + "\"\n]");

    ASSERT_TRUE(remove_measurement_projects(state));
    EXPECT_TRUE(load_measurement_projects(state).empty());
    ASSERT_TRUE(remove_measurement_projects(state)); // a missing file is fine

    plant(measurement_projects_file, R"({"not":"a list"})");
    EXPECT_TRUE(load_measurement_projects(state).empty());
    // One element that is not a string voids the list; the good "/a" before it is not kept.
    plant(measurement_projects_file, R"(["/a", 3])");
    EXPECT_TRUE(load_measurement_projects(state).empty());
}

} // namespace
} // namespace zuv::reports::measurement
