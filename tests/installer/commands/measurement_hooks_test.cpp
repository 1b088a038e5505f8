// The measurement hooks through the program's dispatcher: an install through the program queues
// one install event while sharing is on and none while it is off, a poisoned reports lock
// leaves the install as it was, and an inspected folder joins the project list only while
// sharing is on.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/catalog_state.hpp"
#include "install_world.hpp"
#include "reports/measurement/keys.hpp"
#include "reports/measurement/state.hpp"
#include "reports/reports_shared.hpp"
#include "support/file_text.hpp"
#include "support/temp_dir.hpp"

namespace zuv::installer::test {
namespace {

using nlohmann::json;
namespace measurement = reports::measurement;

// gtest builds a new fixture for each test, so every test starts its own world. `shared` is
// fetched from the running app's state registry, so the tests change the switch, read the queue
// and poison the lock through the state registered there, not through a copy they build
// themselves.
class MeasurementHooks : public ::testing::Test {
protected:
    void SetUp() override {
        world.start();
        shared = world.app().shell().states().get<reports::ReportsShared>();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a
        // null `shared`.
        ASSERT_NE(shared, nullptr);
        // The key index of the test's catalogue, as setup builds it from the embedded one.
        const auto catalogs = world.app().shell().states().get<catalog::CatalogState>();
        // Must come after world.start(), because both the catalogue and the worker are looked up
        // in the started app's states.
        shared->worker.keyIndex = std::make_shared<const measurement::CatalogueKeyIndex>(
            measurement::build_catalogue_key_index(catalogs->catalog->items, "127.0.0.1"));
    }
    // The lock is held only inside this call, so a test can run a command right afterwards. It
    // expects an unpoisoned lock, which is why the poisoned-lock test does not come through here
    // once the lock is spoilt.
    const reports::ReportsState& state() {
        auto held = shared->reports->lock();
        EXPECT_TRUE(held);
        return **held; // the record never changes after setup
    }
    // Loads the stored state and changes only the switch, so a queue or inventory already saved
    // survives. A failed save ends this helper alone: the test is marked as failed but its body
    // runs on.
    void share(bool on) {
        measurement::MeasurementState stored = measurement::load_measurement_state(state());
        stored.enabled = on;
        ASSERT_TRUE(measurement::save_measurement_state(state(), stored));
    }
    // Loads the state anew on each call, so a test sees what a command saved and not a value from
    // before it.
    measurement::MeasurementState measured() {
        return measurement::load_measurement_state(state());
    }
    shell::Answer inspect(const std::filesystem::path& folder) {
        return world.app().call("find_inspect", json{{"folder", folder.string()},
                                                     {"agent", nullptr},
                                                     {"resume", false},
                                                     {"useSkill", false}});
    }

    InstallWorld world;
    std::shared_ptr<reports::ReportsShared> shared;
};

TEST_F(MeasurementHooks, AnInstallWhileSharingIsOnQueuesOneInstallEvent) {
    share(true);
    const shell::Answer installed = world.install(mcp_item, "claude");
    ASSERT_TRUE(installed.ok) << installed.text;

    const measurement::MeasurementState after = measured();
    // Fatal on purpose, since the lines below index the first event.
    ASSERT_EQ(after.queue.size(), 1u);
    const json& event = after.queue[0];
    EXPECT_EQ(event["type"], "install");
    EXPECT_EQ(event["agent"], "claude");
    EXPECT_EQ(event["skills"],
              (json::array({{{"id", "k:acme-remote"}, {"installed_via", "uygulama"}}})));
    // The inventory and the seen map must hold the same agent and source after one install. at()
    // throws when the key is missing, which gtest also reports as a failure.
    const measurement::InventoryEntry entry{"claude", "uygulama"};
    EXPECT_EQ(after.inventory.at("k:acme-remote"), entry);
    EXPECT_EQ(after.seen.at("k:acme-remote"), entry);
}

TEST_F(MeasurementHooks, AnInstallAndARemovalWakeTheReportsWorker) {
    share(true);
    // Without this check, a wake left over from the setup or from switching sharing on would make
    // the expectation after the install pass by itself.
    ASSERT_FALSE(shared->wake->pending());
    const shell::Answer installed = world.install(mcp_item, "claude");
    ASSERT_TRUE(installed.ok) << installed.text;
    EXPECT_TRUE(shared->wake->pending());

    // Takes the install's wake without waiting. Were it left pending, the last expectation would
    // hold even if the removal woke nobody.
    shared->wake->wait_for(std::chrono::milliseconds(0)); // taken, as the worker would
    const shell::Answer removed = world.remove(world.stored().installed.at(0).id);
    ASSERT_TRUE(removed.ok) << removed.text;
    EXPECT_TRUE(shared->wake->pending());
}

TEST_F(MeasurementHooks, AnInstallWhileSharingIsOffQueuesNothing) {
    share(false);
    const shell::Answer installed = world.install(mcp_item, "claude");
    ASSERT_TRUE(installed.ok) << installed.text;
    EXPECT_TRUE(measured().queue.empty());
    EXPECT_TRUE(measured().inventory.empty());
}

TEST_F(MeasurementHooks, APoisonedReportsLockLeavesTheInstallSuccessful) {
    // Sharing has to be on, or the empty queue at the end would prove nothing about the lock. It
    // also has to be set before the poisoning, because share() takes the same lock.
    share(true);
    try {
        // The guard is destroyed while the exception unwinds this block, and that is what poisons
        // the lock.
        auto held = shared->reports->lock();
        throw std::runtime_error("a holder that left by an exception");
    } catch (const std::runtime_error&) {
    }
    ASSERT_TRUE(shared->reports->poisoned());

    const shell::Answer installed = world.install(mcp_item, "claude");
    ASSERT_TRUE(installed.ok) << installed.text;
    EXPECT_EQ(world.stored().installed.size(), 1u);
    // Read straight from disk, because measured() would need the poisoned lock. share(true) has
    // already written the file, so the empty queue is a saved value.
    const auto stored = zuv::testing::read_file(world.data() / "reports" / "measurement.json");
    EXPECT_EQ(json::parse(stored)["queue"], json::array());
}

TEST_F(MeasurementHooks, AnInspectedFolderIsKeptOnlyWhileSharingIsOn) {
    const zuv::testing::TempDir project;
    const std::filesystem::path projects = world.data() / "reports" / "measurement-projects.json";

    share(false);
    ASSERT_TRUE(inspect(project.path()).ok);
    // With sharing off the list is not even created, which is stricter than an empty list.
    EXPECT_FALSE(std::filesystem::exists(projects));

    share(true);
    ASSERT_TRUE(inspect(project.path()).ok);
    // The same folder spelt with a trailing slash must not become a second entry. The list is
    // expected to hold one canonical path for both spellings, which also covers a temp folder
    // reached through a symbolic link.
    ASSERT_TRUE(inspect(project.path().string() + "/").ok);
    const std::filesystem::path canonical = std::filesystem::canonical(project.path());
    EXPECT_EQ(measurement::load_measurement_projects(state()),
              (std::vector<std::filesystem::path>{canonical}));
}

} // namespace
} // namespace zuv::installer::test
