// The test builds' failpoints and durable-step log: a point fires on the armed pass only, an
// exit point ends the process with its status, and the durable helpers log their steps with
// their paths, in order.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/durable_file.hpp"
#include "platform/durable_log.hpp"
#include "platform/failpoints.hpp"
#include "support/temp_dir.hpp"

namespace zuv::platform {
namespace {

namespace fs = std::filesystem;

// Armed points and the list of passes live outside the fixture, so they are cleared on both sides
// of each test.
class Failpoints : public ::testing::Test {
protected:
    void SetUp() override { reset_failpoints(); }
    void TearDown() override { reset_failpoints(); }
};

TEST_F(Failpoints, FireOnlyOnTheArmedPassAndListEveryPass) {
    // Passes are counted for each name: the call for "a" does not use up one of b's, so b stays
    // quiet once, fires on its second pass and is quiet again on its third. The list takes every
    // pass, whether armed or not.
    arm_failpoint("b", FailpointEffect::fail, 2);
    EXPECT_FALSE(failpoint_fires("a"));
    EXPECT_FALSE(failpoint_fires("b"));
    EXPECT_TRUE(failpoint_fires("b"));
    EXPECT_FALSE(failpoint_fires("b"));
    EXPECT_EQ(failpoints_passed(), (std::vector<std::string>{"a", "b", "b", "b"}));

    // A reset drops both the armed point and the list, so a second pass of b no longer fires.
    reset_failpoints();
    EXPECT_FALSE(failpoint_fires("b"));
    EXPECT_FALSE(failpoint_fires("b"));
    EXPECT_EQ(failpoints_passed(), (std::vector<std::string>{"b", "b"}));
}

TEST_F(Failpoints, AnExitPointEndsTheProcessThere) {
    // The exit effect ends the process it fires in, so it is tried in a forked child. If the point
    // let execution continue, the child would reach its _exit(0) and the parent would see status 0
    // instead.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        arm_failpoint("crash", FailpointEffect::exit);
        (void)failpoint_fires("crash");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), failpoint_exit_status);
}

TEST_F(Failpoints, AFiredDurableStepFailsWithAnIoErrorAndChangesNothing) {
    testing::TempDir dir;
    // Just the replace step is armed, so creating and writing still work. The failure comes before
    // the rename takes effect: the file keeps its first name and no target appears.
    arm_failpoint("durable.replace", FailpointEffect::fail);
    auto file = DurableFile::create_new(dir / "new", 0600);
    ASSERT_TRUE(file.has_value());
    ASSERT_TRUE(file->write_all("x"));
    EXPECT_EQ(replace_file(dir / "new", dir / "target").error(), std::errc::io_error);
    EXPECT_TRUE(fs::exists(dir / "new"));
    EXPECT_FALSE(fs::exists(dir / "target"));
}

TEST_F(Failpoints, TheDurableLogHoldsEachStepWithItsPath) {
    testing::TempDir dir;
    start_durable_log();
    auto file = DurableFile::create_new(dir / "new", 0600);
    ASSERT_TRUE(file.has_value());
    ASSERT_TRUE(file->write_all("x"));
    ASSERT_TRUE(file->sync());
    ASSERT_TRUE(file->close());
    ASSERT_TRUE(replace_file(dir / "new", dir / "target"));
    ASSERT_TRUE(sync_directory(dir.path()));
    const std::vector<DurableEvent> log = take_durable_log();
    // Creating and closing leave no entry. The write and the first fsync carry the name the file
    // had at that time, the rename carries both names, and the last fsync names the folder.
    EXPECT_EQ(log, (std::vector<DurableEvent>{
                       {DurableStep::write, dir / "new"},
                       {DurableStep::fsync, dir / "new"},
                       {DurableStep::rename, dir / "new", dir / "target"},
                       {DurableStep::fsync, dir.path()},
                   }));
    // Taking the log ends it.
    ASSERT_TRUE(sync_directory(dir.path()));
    EXPECT_TRUE(take_durable_log().empty());
}

} // namespace
} // namespace zuv::platform
