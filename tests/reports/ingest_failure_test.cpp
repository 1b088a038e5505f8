// The ingest pass stopped at each of its writes: the files it leaves are consistent, and the
// pass run again adds every report once and queues every event once.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/failpoints.hpp"
#include "reports/inbox_world.hpp"
#include "reports/measurement/state.hpp"

namespace zuv::reports::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Failpoints are state shared by the whole test program, so they are reset before and after each
// test: a point left armed would stop a pass in some later test.
class IngestFailure : public InboxWorld {
protected:
    void SetUp() override {
        platform::reset_failpoints();
        measurement::MeasurementState on;
        on.enabled = true;
        ASSERT_TRUE(measurement::save_measurement_state(state, on));
        // Two valid reports and one line that is no JSON, so a full pass over this file counts 2
        // added and 1 invalid.
        append("codex-1.jsonl", report_line("codex", {{"turns", 1}}) +
                                    report_line("claude", {{"turns", 2}}) + "not json\n");
    }
    void TearDown() override { platform::reset_failpoints(); }

    // Arms the point, runs the pass and answers the error it returned.
    std::string error_at(std::string_view point) {
        platform::reset_failpoints(); // passes of earlier runs are not counted
        // An armed point stops one pass only. The tests call counted() right after this helper,
        // without disarming anything, and expect it to succeed.
        platform::arm_failpoint(point, platform::FailpointEffect::fail);
        const auto failed = pass();
        EXPECT_FALSE(failed.has_value()) << point;
        return failed ? std::string() : failed.error();
    }
    std::vector<std::string> queued_ids() const {
        std::vector<std::string> ids;
        for (const json& event : measurement::load_measurement_state(state).queue) {
            ids.push_back(event.at("id"));
        }
        return ids;
    }
    std::vector<std::string> outbox_ids() const {
        std::vector<std::string> ids;
        for (const Entry& entry : outbox()) {
            ids.emplace_back(entry.report.id());
        }
        return ids;
    }
    // The ids the two valid lines must get. nlohmann::json writes its keys sorted, so each dump is
    // the very text report_line() wrote, without its line feed. They hold for a key made of the
    // first two counted UUIDs, which the first pass of a test draws.
    std::vector<std::string> report_ids() const {
        return {id_of("codex-1.jsonl",
                      json{{"agent", "codex"}, {"outcome", "completed"}, {"turns", 1}}.dump()),
                id_of("codex-1.jsonl",
                      json{{"agent", "claude"}, {"outcome", "completed"}, {"turns", 2}}.dump())};
    }
};

TEST_F(IngestFailure, AFailedOutboxWriteKeepsInboxStateAndTheRerunQueuesEachEventOnce) {
    EXPECT_EQ(error_at("ingest.outbox"), "failpoint ingest.outbox");
    EXPECT_EQ(read_if("inbox.json"), std::nullopt);
    EXPECT_EQ(read_if("outbox.jsonl"), std::nullopt);
    // The events were queued before the outbox write.
    EXPECT_EQ(queued_ids(), report_ids());

    // Both reports count as added and not as duplicates, since the outbox never received them.
    // Their events are already queued and are recognized by their ids, so the queue does not grow.
    EXPECT_EQ(counted(), stats_of(2, 0, 1, 0));
    EXPECT_EQ(outbox_ids(), report_ids());
    EXPECT_EQ(queued_ids(), report_ids());
    EXPECT_EQ(load_inbox_state(state).invalid, 1u);
    // The inbox state now records how far the file was read, so another pass finds nothing new.
    EXPECT_EQ(counted(), IngestStats{});
}

TEST_F(IngestFailure, AFailedMeasurementWriteLeavesOutboxAndInboxStateAsTheyWere) {
    append("codex-0.jsonl", report_line("codex", {{"turns", 0}}));
    // Gives all three files some content first, so the comparisons below are against real data and
    // not against missing files.
    ASSERT_EQ(counted(), stats_of(3, 0, 1, 0));
    const std::string outbox_before = read("outbox.jsonl");
    const std::string inbox_before = read("inbox.json");
    const std::string measurement_before = read("measurement.json");

    append("codex-1.jsonl", report_line("codex", {{"turns", 3}}));
    EXPECT_EQ(error_at("ingest.measurement"), "failpoint ingest.measurement");
    EXPECT_EQ(read("outbox.jsonl"), outbox_before);
    EXPECT_EQ(read("inbox.json"), inbox_before);
    EXPECT_EQ(read("measurement.json"), measurement_before);

    // Only the appended line is read. The invalid line was counted by the earlier pass and lies
    // before the stored offset.
    EXPECT_EQ(counted(), stats_of(1, 0, 0, 0));
    EXPECT_EQ(outbox().size(), 4u);
    EXPECT_EQ(queued_ids().size(), 4u);
}

// The outbox's new file is made while the events are written; a pass stopped before it takes
// the outbox's place leaves only the files it had, whichever of the two stopped it.
TEST_F(IngestFailure, AWriteStoppedBeforeTheOutboxLeavesNoNewFileBesideIt) {
    for (const std::string_view point : {"ingest.measurement", "ingest.outbox"}) {
        SCOPED_TRACE(point);
        const std::string measurement_before = read("measurement.json");
        error_at(point);
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(state.privateDir)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory is listed in no fixed order, so the names are sorted before they are
        // compared.
        std::ranges::sort(names);
        EXPECT_EQ(names, (std::vector<std::string>{"measurement.json", "report-ids.key"}));
        EXPECT_EQ(read_if("outbox.jsonl"), std::nullopt);
        // Stopped at the outbox, the pass has already queued its events, so only the earlier stop
        // leaves this file as it was.
        if (point == "ingest.measurement") {
            EXPECT_EQ(read("measurement.json"), measurement_before);
        }
    }
}

TEST_F(IngestFailure, AFailedInboxStateWriteMakesTheNextPassCountDuplicates) {
    EXPECT_EQ(error_at("ingest.inbox_state"), "failpoint ingest.inbox_state");
    EXPECT_EQ(outbox_ids(), report_ids());
    EXPECT_EQ(read_if("inbox.json"), std::nullopt);

    // The outbox has the reports but no offset was saved, so the file is read from its start
    // again: both ids are found in the outbox, and the invalid line is counted once more.
    EXPECT_EQ(counted(), stats_of(0, 2, 1, 0));
    EXPECT_EQ(outbox_ids(), report_ids());
    EXPECT_EQ(queued_ids(), report_ids());
}

TEST_F(IngestFailure, AFailedKeyWriteStopsBeforeAnythingIsRead) {
    EXPECT_EQ(error_at("ingest.key"), "failpoint ingest.key");
    EXPECT_EQ(read_if("report-ids.key"), std::nullopt);
    EXPECT_EQ(read_if("inbox.json"), std::nullopt);
    // The key is written before any report is handled, as no id can be made without it.
    EXPECT_TRUE(queued_ids().empty());
    EXPECT_EQ(counted(), stats_of(2, 0, 1, 0));
}

TEST_F(IngestFailure, AFailedArchiveMoveLeavesTheFileForALaterPass) {
    age(inbox() / "codex-1.jsonl", 3 * day_ms);
    // Armed directly and not through error_at(), which expects the pass to fail: a move that fails
    // does not fail the pass.
    platform::arm_failpoint("ingest.archive", platform::FailpointEffect::fail);
    EXPECT_EQ(counted(), stats_of(2, 0, 1, 0));
    EXPECT_TRUE(fs::exists(inbox() / "codex-1.jsonl"));
    // The offset stays at the file's end while the file is in the inbox, so the next pass adds
    // nothing and only repeats the move. Once the file is moved, its offset is dropped.
    EXPECT_EQ(offsets().at("codex-1.jsonl"), inbox_size("codex-1.jsonl"));

    EXPECT_EQ(counted(), IngestStats{});
    EXPECT_FALSE(fs::exists(inbox() / "codex-1.jsonl"));
    EXPECT_TRUE(fs::exists(processed() / "codex-1.jsonl"));
    EXPECT_TRUE(offsets().empty());
}

TEST_F(IngestFailure, ThePassWritesInItsOrder) {
    // Old enough to be archived, otherwise the pass would not come to "ingest.archive".
    age(inbox() / "codex-1.jsonl", 3 * day_ms);
    ASSERT_EQ(counted(), stats_of(2, 0, 1, 0));
    std::vector<std::string> passed = platform::failpoints_passed();
    std::erase_if(passed, [](const std::string& name) { return !name.starts_with("ingest."); });
    // The events come before the outbox and the offsets come last, so a stop in between leads to
    // work done again, which the ids make harmless, and not to a report or event that is skipped.
    EXPECT_EQ(passed, (std::vector<std::string>{"ingest.key", "ingest.measurement", "ingest.outbox",
                                                "ingest.archive", "ingest.inbox_state"}));
}

} // namespace
} // namespace zuv::reports::test
