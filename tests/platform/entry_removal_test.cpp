// Removing files and folders without following links, and stopping where a removal fails.

#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/entry_info.hpp"
#include "platform/entry_removal.hpp"
#include "platform/failpoints.hpp"
#include "support/temp_dir.hpp"

namespace zuv::platform {
namespace {

namespace fs = std::filesystem;

// The tree has five entries below it, one of them a link to a folder outside. The outside file is
// the witness that a removal did not follow that link. Failpoints are reset before and after each
// test, so an armed one cannot reach into another test.
class EntryRemoval : public ::testing::Test {
protected:
    void SetUp() override {
        reset_failpoints();
        fs::create_directories(dir / "tree" / "a" / "b");
        std::ofstream(dir / "tree" / "a" / "b" / "c.txt") << "c";
        std::ofstream(dir / "tree" / "top.txt") << "t";
        fs::create_directories(dir / "outside");
        std::ofstream(dir / "outside" / "kept.txt") << "kept";
        fs::create_directory_symlink(dir / "outside", dir / "tree" / "a" / "link");
    }
    void TearDown() override { reset_failpoints(); }

    testing::TempDir dir;
};

TEST_F(EntryRemoval, RemovesAWholeTreeAndLinksInsideItAsLinks) {
    ASSERT_TRUE(remove_tree(dir / "tree"));
    // symlink_status looks at the name itself, so even a link left there would be noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "tree")));
    EXPECT_TRUE(fs::exists(dir / "outside" / "kept.txt"));
}

TEST_F(EntryRemoval, ALinkGivenAsTheTreeIsRemovedAloneAndAMissingEntryIsAnError) {
    fs::create_directory_symlink(dir / "outside", dir / "linked-tree");
    ASSERT_TRUE(remove_tree(dir / "linked-tree"));
    EXPECT_TRUE(fs::exists(dir / "outside" / "kept.txt"));
    EXPECT_EQ(remove_tree(dir / "missing").error(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(remove_file(dir / "missing").error(), std::errc::no_such_file_or_directory);
    // remove_file refuses a folder, and its content stays untouched.
    EXPECT_FALSE(remove_file(dir / "tree"));
    EXPECT_TRUE(fs::exists(dir / "tree" / "top.txt"));
}

TEST_F(EntryRemoval, AFailureHalfWayLeavesTheRest) {
    // The 2 is the pass that fails: the first removal goes through and the second gives an I/O
    // error.
    arm_failpoint("durable.remove_tree", FailpointEffect::fail, 2);
    EXPECT_EQ(remove_tree(dir / "tree").error(), std::errc::io_error);
    EXPECT_TRUE(fs::exists(dir / "tree"));
    // Exactly one entry went before the failure.
    int left = 0;
    // The iterator does not go into linked folders by default, so kept.txt is not counted.
    // Whichever of the five entries went first, four remain.
    for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(dir / "tree")) {
        ++left;
    }
    EXPECT_EQ(left, 4); // of a, a/b, a/b/c.txt, a/link, top.txt
}

TEST(EntryInfo, TellsKindsWithoutFollowingALink) {
    testing::TempDir dir;
    std::ofstream(dir / "file") << "x";
    fs::create_directories(dir / "folder");
    fs::create_symlink(dir / "folder", dir / "link");
    // A fifo stands for everything that is neither a file, a folder nor a link.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(entry_info(dir / "file")->kind, EntryKind::regular);
    EXPECT_EQ(entry_info(dir / "folder")->kind, EntryKind::directory);
    EXPECT_EQ(entry_info(dir / "link")->kind, EntryKind::symlink);
    EXPECT_EQ(entry_info(dir / "fifo")->kind, EntryKind::other);
    EXPECT_EQ(entry_info(dir / "missing").error(), std::errc::no_such_file_or_directory);

    const auto old = std::chrono::system_clock::now() - std::chrono::hours(30);
    // Only an upper bound is checked: the file was written just now, so if its changed time were
    // not reported, the value would be about 30 hours too late. The extra minute covers the time
    // between the two clock readings.
    fs::last_write_time(dir / "file", fs::file_time_type::clock::now() - std::chrono::hours(30));
    EXPECT_LT(entry_info(dir / "file")->modified, old + std::chrono::minutes(1));
}

} // namespace
} // namespace zuv::platform
