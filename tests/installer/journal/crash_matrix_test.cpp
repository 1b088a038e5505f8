// The crash matrix: every guarded agent change is ended by _exit at every failpoint on its way,
// in a child process, on its own prepared home and data folder. Then, as the next overview or
// install command would, the parent loads the workspace afresh, recovers and sweeps: the
// agent's files and state.json are both as before or both as after the change, the history
// has at most the one new entry, and neither the journal nor anything else of the program's
// own is left. A change made of two journaled changes in a row may also be found where the
// first of them ends. A recovery cut short the same way is finished by the next one. A step
// that fails at any of those points, as a full disk or a refused write makes it fail, leaves
// the store in memory as state.json holds it and is settled the same way.
//
// The children are forked before any thread starts (the test runs none; the repairs' archive
// is served by a process of its own).

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "installer/journal/agent_picture.hpp"
#include "installer/journal/journal_operations.hpp"
#include "installer/journal/pending_change_settler.hpp"
#include "platform/failpoints.hpp"

namespace zuv::installer {
namespace {

using test::AgentChange;
using test::AgentPicture;
using test::JournalWorld;
namespace fs = std::filesystem;

struct CrashPoint {
    std::string name;
    std::size_t occurrence; // the pass of the point, counted from 1

    std::string text() const { return name + "#" + std::to_string(occurrence); }
};

// Each pass of a run as the point and occurrence that stop there.
std::vector<CrashPoint> crash_points(const std::vector<std::string>& passed) {
    std::map<std::string, std::size_t> seen;
    std::vector<CrashPoint> points;
    for (const std::string& name : passed) {
        points.push_back({name, ++seen[name]});
    }
    return points;
}

// Runs `work` in a child process with `point` armed to end it; the child's exit status (the
// failpoint's when the point was reached).
template <class Work>
int run_in_child_until(const CrashPoint& point, Work work) {
    const pid_t child = ::fork();
    if (child == 0) {
        platform::reset_failpoints();
        platform::arm_failpoint(point.name, platform::FailpointEffect::exit, point.occurrence);
        work();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// As the next overview or install command: a workspace read afresh, recovery and the sweep of
// everything the program left before now.
std::expected<void, std::string> settle_afresh(const JournalWorld& world) {
    storage::Workspace workspace = world.load();
    PendingChangeSettler settler(std::chrono::system_clock::now() + std::chrono::seconds(1));
    auto settled = settler.settle(workspace);
    EXPECT_EQ(workspace.store, world.stored()) << "the store in memory left state.json";
    return settled;
}

class CrashMatrix : public ::testing::TestWithParam<AgentChange> {
protected:
    void SetUp() override {
        const AgentChange& change = GetParam();
        JournalWorld clean;
        change.prepare(clean);
        before = test::agent_picture(clean);
        storage::Workspace workspace = clean.load();
        platform::reset_failpoints();
        const auto done = change.run(clean, workspace);
        passed = platform::failpoints_passed();
        platform::reset_failpoints();
        ASSERT_TRUE(done.has_value()) << done.error();
        after = test::agent_picture(clean);
        ASSERT_NE(before, after);
        ASSERT_FALSE(passed.empty());
        if (change.first_of_two) {
            JournalWorld halfway;
            change.prepare(halfway);
            storage::Workspace first = halfway.load();
            const auto first_done = change.first_of_two(halfway, first);
            ASSERT_TRUE(first_done.has_value()) << first_done.error();
            middle = test::agent_picture(halfway);
            ASSERT_NE(*middle, before);
            ASSERT_NE(*middle, after);
        }
    }

    // After a crash and the recovery that follows: before or after, nothing of ours left.
    void expect_settled(const JournalWorld& world, const std::string& where) {
        SCOPED_TRACE(where);
        const auto settled = settle_afresh(world);
        EXPECT_TRUE(settled.has_value()) << settled.error();
        const AgentPicture found = test::agent_picture(world);
        EXPECT_TRUE(found == before || found == after || found == middle)
            << "found:\n"
            << test::describe(found) << "before:\n"
            << test::describe(before) << "after:\n"
            << test::describe(after);
        EXPECT_EQ(test::leftovers(world), std::vector<std::string>{});
    }

    // The world of the change cut short at `point`.
    void crash_at(const JournalWorld& world, const CrashPoint& point) {
        const AgentChange& change = GetParam();
        change.prepare(world);
        const int status = run_in_child_until(point, [&] {
            storage::Workspace workspace = world.load();
            (void)change.run(world, workspace);
        });
        ASSERT_EQ(status, platform::failpoint_exit_status) << "not stopped at " << point.text();
    }

    AgentPicture before;
    AgentPicture after;
    std::optional<AgentPicture> middle; // where the first of two changes ends
    std::vector<std::string> passed;
};

TEST_P(CrashMatrix, ACrashAnywhereIsFinishedOrRolledBackByTheNextRecovery) {
    for (const CrashPoint& point : crash_points(passed)) {
        JournalWorld world;
        crash_at(world, point);
        expect_settled(world, "crashed at " + point.text());
    }
}

TEST_P(CrashMatrix, AStepThatFailsAnywhereIsFinishedOrRolledBackByTheNextRecovery) {
    for (const CrashPoint& point : crash_points(passed)) {
        SCOPED_TRACE("failed at " + point.text());
        JournalWorld world;
        GetParam().prepare(world);
        storage::Workspace workspace = world.load();
        platform::reset_failpoints();
        platform::arm_failpoint(point.name, platform::FailpointEffect::fail, point.occurrence);
        ::testing::internal::CaptureStderr(); // what a failure on the way reports there
        (void)GetParam().run(world, workspace);
        (void)::testing::internal::GetCapturedStderr();
        platform::reset_failpoints();
        EXPECT_EQ(workspace.store, world.stored()) << "the store in memory left state.json";
        expect_settled(world, "failed at " + point.text());
    }
}

TEST_P(CrashMatrix, ARecoveryCutShortIsFinishedByTheNextOne) {
    // One crash before the agent's files change (recovery rolls back) and one after (recovery
    // commits); a removal also once after its commit (recovery deletes the moved folder).
    std::vector<CrashPoint> states = {{"journal.change", 1}, {"commit.save", 1}};
    if (std::string(GetParam().name) == "SkillRemoval") {
        states.push_back({"durable.remove_tree", 2});
    }
    if (GetParam().first_of_two) {
        // The same around the second change.
        states.push_back({"journal.change", 2});
        states.push_back({"commit.save", 2});
    }
    for (const CrashPoint& state : states) {
        // The points a recovery of that state passes, from one run in a child.
        JournalWorld probe;
        crash_at(probe, state);
        const fs::path list = probe.root() / "recovery-points";
        const int listed = run_in_child_until({"(none)", 1}, [&] {
            platform::reset_failpoints();
            (void)settle_afresh(probe);
            std::ofstream out(list);
            for (const std::string& name : platform::failpoints_passed()) {
                out << name << '\n';
            }
        });
        ASSERT_EQ(listed, 0);
        std::vector<std::string> recovery_passed;
        std::ifstream in(list);
        for (std::string line; std::getline(in, line);) {
            recovery_passed.push_back(line);
        }
        ASSERT_FALSE(recovery_passed.empty()) << state.text();

        for (const CrashPoint& point : crash_points(recovery_passed)) {
            JournalWorld world;
            crash_at(world, state);
            const int status = run_in_child_until(point, [&] { (void)settle_afresh(world); });
            ASSERT_EQ(status, platform::failpoint_exit_status)
                << "recovery not stopped at " << point.text();
            expect_settled(world, "crashed at " + state.text() + ", recovery at " + point.text());
        }
    }
}

// The pruning row stops in the middle of pruning too: it passes the point once per old copy.
TEST(CrashMatrixRows, ThePruningRowDeletesOldBackupsOnItsWay) {
    for (const AgentChange& change : test::agent_changes()) {
        if (std::string(change.name) != "McpInstallPruning") {
            continue;
        }
        JournalWorld world;
        change.prepare(world);
        storage::Workspace workspace = world.load();
        platform::reset_failpoints();
        const auto done = change.run(world, workspace);
        const std::vector<std::string> passed = platform::failpoints_passed();
        platform::reset_failpoints();
        ASSERT_TRUE(done.has_value()) << done.error();
        EXPECT_EQ(std::count(passed.begin(), passed.end(), "backup.prune"), 2);
        std::size_t left = 0;
        for ([[maybe_unused]] const auto& entry :
             fs::directory_iterator(world.data() / "backups")) {
            ++left;
        }
        EXPECT_EQ(left, 1U) << "only the new backup stays";
        return;
    }
    FAIL() << "no pruning row";
}

INSTANTIATE_TEST_SUITE_P(Changes, CrashMatrix, ::testing::ValuesIn(test::agent_changes()),
                         [](const ::testing::TestParamInfo<AgentChange>& change) {
                             return std::string(change.param.name);
                         });

} // namespace
} // namespace zuv::installer
