// Moving a folder durably: one rename that replaces nothing, both parents flushed after it,
// and a failure that says whether the folder moved.

#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/durable_log.hpp"
#include "platform/failpoints.hpp"
#include "platform/folder_move.hpp"
#include "support/temp_dir.hpp"

namespace zuv::platform {
namespace {

namespace fs = std::filesystem;

// The folder to move has a file two levels down, which shows whether the content went along.
// "disabled" exists beforehand, as the parent to move into.
class FolderMove : public ::testing::Test {
protected:
    void SetUp() override {
        reset_failpoints();
        fs::create_directories(dir / "skills" / "skill" / "ref");
        std::ofstream(dir / "skills" / "skill" / "ref" / "a.txt") << "x";
        fs::create_directories(dir / "disabled");
    }
    void TearDown() override { reset_failpoints(); }

    testing::TempDir dir;
};

TEST_F(FolderMove, MovesTheFolderAndFlushesBothParentsAfterTheRename) {
    start_durable_log();
    ASSERT_TRUE(move_folder_durably(dir / "skills" / "skill", dir / "disabled" / "id"));
    // The order matters for a crash: flushes before the rename would not cover it, and with the
    // destination's parent flushed first, the new name is on disk before the old parent is
    // flushed.
    EXPECT_EQ(take_durable_log(),
              (std::vector<DurableEvent>{
                  {DurableStep::rename, dir / "skills" / "skill", dir / "disabled" / "id"},
                  {DurableStep::fsync, dir / "disabled"},
                  {DurableStep::fsync, dir / "skills"},
              }));
    EXPECT_FALSE(fs::exists(dir / "skills" / "skill"));
    EXPECT_TRUE(fs::exists(dir / "disabled" / "id" / "ref" / "a.txt"));
}

TEST_F(FolderMove, ARenameWithinOneFolderFlushesItOnce) {
    start_durable_log();
    ASSERT_TRUE(move_folder_durably(dir / "skills" / "skill", dir / "skills" / ".zuv-remove-1"));
    const auto log = take_durable_log();
    // Source and destination share a parent here, so one rename and one flush are all there is; a
    // second flush of the same folder would make three entries.
    ASSERT_EQ(log.size(), 2U);
    EXPECT_EQ(log[1], (DurableEvent{DurableStep::fsync, dir / "skills"}));
}

TEST_F(FolderMove, NothingAtTheDestinationIsEverReplaced) {
    // An ordinary rename replaces an empty folder without complaint, which makes that case the
    // telling one. The dangling link matters too: a check that follows links would take its name
    // for free.
    fs::create_directories(dir / "skills" / "empty");
    std::ofstream(dir / "skills" / "file") << "keep";
    fs::create_symlink(dir / "nowhere", dir / "skills" / "dangling");
    for (const char* taken : {"empty", "file", "dangling"}) {
        const auto moved = move_folder_durably(dir / "skills" / "skill", dir / "skills" / taken);
        ASSERT_FALSE(moved) << taken;
        EXPECT_EQ(moved.error().error, std::errc::file_exists) << taken;
        // With moved false, the caller knows the folder is still under its old name.
        EXPECT_FALSE(moved.error().moved);
    }
    EXPECT_TRUE(fs::exists(dir / "skills" / "skill" / "ref" / "a.txt"));
    EXPECT_TRUE(fs::is_empty(dir / "skills" / "empty"));
    EXPECT_TRUE(fs::is_symlink(dir / "skills" / "dangling"));
}

TEST_F(FolderMove, AFailureTellsWhetherTheFolderMoved) {
    // This point fires before the rename, so nothing has changed when the error comes back.
    arm_failpoint("durable.move_folder", FailpointEffect::fail);
    auto before = move_folder_durably(dir / "skills" / "skill", dir / "disabled" / "id");
    ASSERT_FALSE(before);
    EXPECT_FALSE(before.error().moved);
    EXPECT_TRUE(fs::exists(dir / "skills" / "skill"));

    reset_failpoints();
    // Now the rename succeeds and the flush after it fails. The call still reports an error, but
    // moved is true and the folder is at its destination, so a caller must not go on using the old
    // path.
    arm_failpoint("durable.sync_directory", FailpointEffect::fail);
    auto after = move_folder_durably(dir / "skills" / "skill", dir / "disabled" / "id");
    ASSERT_FALSE(after);
    EXPECT_TRUE(after.error().moved);
    EXPECT_TRUE(fs::exists(dir / "disabled" / "id"));
}

} // namespace
} // namespace zuv::platform
