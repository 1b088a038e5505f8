// Applying a scan to measurement.json: the events of new and vanished keys in key order, the
// carry-over of failed agents, the agent's own installs, no write when nothing changed and
// nothing at all while sharing is off; and the step that runs scan and apply together.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/live/live_catalog.hpp"
#include "reports/measurement/inventory.hpp"
#include "reports/measurement/keys.hpp"
#include "reports/measurement_step.hpp"
#include "reports/reports_folder.hpp"
#include "support/agent_environment.hpp"
#include "support/catalog_items.hpp"
#include "support/file_text.hpp"

namespace zuv::reports::measurement {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Inventory = std::map<std::string, InventoryEntry>;

// The channel defaults to via_elsewhere, so a test names one only where the channel matters to the
// result.
InventoryEntry entry(std::string agent, std::string_view via = via_elsewhere) {
    return {.agent = std::move(agent), .via = std::string(via)};
}

// Event ids counted from 1.
EventIds counted_ids() {
    // The counter sits behind a shared pointer, so copies of the returned lambda go on counting
    // together. A new call to counted_ids() starts again at event-1.
    auto next = std::make_shared<int>(0);
    return [next]() -> std::expected<std::string, std::string> {
        return "event-" + std::to_string(++*next);
    };
}

// Builds the whole JSON an event should have, so the tests compare queues by equality and a
// missing, extra or wrong field fails. The default time, 7000, has to match the one that apply()
// and the step's clock pass in.
json event(std::string type, std::string key, const InventoryEntry& entry, int id,
           std::int64_t at = 7000) {
    // The innermost pairs become one object and json::array wraps it, so each event carries a list
    // of exactly one skill.
    return {{"agent", entry.agent},
            {"at", at},
            {"id", "event-" + std::to_string(id)},
            {"skills", json::array({{{"id", std::move(key)}, {"installed_via", entry.via}}})},
            {"type", std::move(type)}};
}

class ApplyInventory : public test::ReportsFolderTest {
protected:
    // Saves the state a test begins from. The assertion needs a void function, and when it fails
    // it leaves only this helper: the test body still runs on.
    void start(Inventory inventory, Inventory seen = {}, bool enabled = true) {
        MeasurementState measurement;
        measurement.enabled = enabled;
        measurement.inventory = std::move(inventory);
        measurement.seen = std::move(seen);
        ASSERT_TRUE(save_measurement_state(state, measurement));
    }
    // Runs one scan against the saved state, at the fixed time 7000 and with the fixture's own
    // ids, so a second call in the same test goes on with the numbering.
    std::expected<void, std::string> apply(Inventory inventory, std::set<std::string> failed = {}) {
        return apply_inventory_scan(
            state,
            InventoryScan{.inventory = std::move(inventory), .failed_agents = std::move(failed)},
            7000, ids);
    }
    // Loads the state again on each call, so the tests check what was saved and not a value kept
    // in memory.
    MeasurementState after() const { return load_measurement_state(state); }

    EventIds ids = counted_ids();
};

TEST_F(ApplyInventory, InstallsThenUninstallsInKeyOrderAndSeenLearnsTheScan) {
    // k:b is only in the old inventory, k:a and k:c only in the scan, and k:d in both. k:d also
    // has an older seen entry, which the scan has to replace.
    start({{"k:b", entry("codex")}, {"k:d", entry("claude")}},
          {{"k:d", entry("gemini", via_agent)}});
    ASSERT_TRUE(apply(
        {{"k:c", entry("claude", via_app)}, {"k:a", entry("codex")}, {"k:d", entry("cursor")}}));
    const MeasurementState measurement = after();
    // Ids follow the queue: both installs come first, k:a then k:c, and the uninstall of k:b gets
    // id 3 although its key sorts before k:c. The uninstall carries the old inventory's entry, as
    // the scan has none.
    EXPECT_EQ(measurement.queue, (std::vector<json>{
                                     event("install", "k:a", entry("codex"), 1),
                                     event("install", "k:c", entry("claude", via_app), 2),
                                     event("uninstall", "k:b", entry("codex"), 3),
                                 }));
    // A key that stays but moves to another agent makes no event.
    EXPECT_EQ(measurement.inventory, (Inventory{{"k:a", entry("codex")},
                                                {"k:c", entry("claude", via_app)},
                                                {"k:d", entry("cursor")}}));
    EXPECT_EQ(measurement.seen, measurement.inventory);
}

TEST_F(ApplyInventory, AnInstallFoundOnDiskKeepsTheAgentsOwnChannel) {
    // Both keys are seen but not in the inventory, so the scan counts them as new installs.
    start({}, {{"k:a", entry("codex", via_agent)}, {"k:b", entry("codex", via_agent)}});
    ASSERT_TRUE(apply({{"k:a", entry("claude")}, {"k:b", entry("claude", via_app)}}));
    const MeasurementState measurement = after();
    // For k:a the scan says only via_elsewhere, so the event takes agent and channel from the seen
    // entry: codex, via_agent. For k:b the scan itself names via_app, and that wins over the seen
    // entry.
    EXPECT_EQ(measurement.queue,
              (std::vector<json>{event("install", "k:a", entry("codex", via_agent), 1),
                                 event("install", "k:b", entry("claude", via_app), 2)}));
    // Only the event borrows from the old seen entry; the saved seen map takes the scan's own
    // values.
    EXPECT_EQ(measurement.seen,
              (Inventory{{"k:a", entry("claude")}, {"k:b", entry("claude", via_app)}}));
}

TEST_F(ApplyInventory, AFailedAgentsEntriesAreCarriedOverNotUninstalled) {
    start({{"k:a", entry("codex")}, {"k:b", entry("claude")}, {"k:c", entry("codex")}});
    // With codex failed, the missing k:a stays in the inventory without an event. The missing k:b
    // belongs to claude, which did not fail, so it is uninstalled.
    ASSERT_TRUE(apply({{"k:c", entry("gemini")}}, {"codex"}));
    const MeasurementState measurement = after();
    EXPECT_EQ(measurement.queue,
              (std::vector<json>{event("uninstall", "k:b", entry("claude"), 1)}));
    // A key found again keeps what the scan found.
    EXPECT_EQ(measurement.inventory,
              (Inventory{{"k:a", entry("codex")}, {"k:c", entry("gemini")}}));
}

TEST_F(ApplyInventory, NothingChangedWritesNothing) {
    start({{"k:a", entry("codex")}, {"k:b", entry("claude")}});
    const std::string before = read(measurement_file);
    // The time stamp catches a rewrite with the same bytes, which comparing the text alone would
    // miss.
    const auto stamp = fs::last_write_time(file(measurement_file));
    // Equal, and equal once the failed agent's entry is carried over.
    ASSERT_TRUE(apply({{"k:a", entry("codex")}, {"k:b", entry("claude")}}));
    ASSERT_TRUE(apply({{"k:a", entry("codex")}}, {"claude"}));
    EXPECT_EQ(read(measurement_file), before);
    EXPECT_EQ(fs::last_write_time(file(measurement_file)), stamp);
}

TEST_F(ApplyInventory, SharingOffChangesNothing) {
    // No state has been saved yet, so this covers the default: the scan succeeds and creates no
    // file.
    ASSERT_TRUE(apply({{"k:a", entry("codex")}}));
    EXPECT_FALSE(read_if(measurement_file));
    // With sharing on, this scan would queue an install of k:a and an uninstall of k:b. Switched
    // off, it must leave the saved file as it is, byte for byte.
    start({{"k:b", entry("codex")}}, {}, false);
    const std::string before = read(measurement_file);
    ASSERT_TRUE(apply({{"k:a", entry("codex")}}));
    EXPECT_EQ(read(measurement_file), before);
}

// The step over a project from measurement-projects.json, with the install records given.
class MeasurementStep : public test::ReportsFolderTest {
protected:
    void SetUp() override {
        const auto catalogue = testing::test_catalog(json::array({
            {{"id", "docs"}, {"name", "docs-writer"}},
            {{"id", "pdf"}, {"name", "pdf-tools"}},
        }));
        auto built = catalog::new_live_catalog(data.path(), *catalogue);
        // Stops the setup before *built is read, since a failed result holds no value.
        ASSERT_TRUE(built) << built.error();
        // The key index is built from the same catalogue items as the live catalogue, so skill
        // folders on disk can be matched to keys.
        worker =
            WorkerContext{.home = home.path(),
                          .dataDir = data.path(),
                          .catalog = catalogue,
                          .liveCatalog = *built,
                          .keyIndex = std::make_shared<const CatalogueKeyIndex>(
                              build_catalogue_key_index(catalogue->items, "zuvskills.example"))};
    }

    testing::DefaultAgentEnvironment environment;
    WorkerContext worker;
};

TEST_F(MeasurementStep, ScansTheProjectsWhileSharingIsOn) {
    const testing::TempDir project;
    testing::write_file(project / ".claude/skills/docs-writer/SKILL.md", "x");
    testing::write_file(home / ".agents/skills/pdf-tools/SKILL.md", "x");
    // Fixed at 7000, the default time in event().
    const auto clock = [] { return std::int64_t{7000}; };
    // Off: nothing is read or written.
    ASSERT_TRUE(run_measurement_step(worker, state, {}, clock, counted_ids()));
    EXPECT_FALSE(read_if(measurement_file));

    ASSERT_TRUE(set_measurement_flag(state, true));
    ASSERT_TRUE(remember_measurement_project(state, project.path()));
    ASSERT_TRUE(run_measurement_step(worker, state, {}, clock, counted_ids()));
    // The project's .claude folder gives claude and the home's .agents folder gives codex. The
    // keys end in the items' names, not their ids: k:docs-writer, not k:docs.
    EXPECT_EQ(load_measurement_state(state).queue,
              (std::vector<json>{event("install", "k:docs-writer", entry("claude"), 1),
                                 event("install", "k:pdf-tools", entry("codex"), 2)}));
}

} // namespace
} // namespace zuv::reports::measurement
