/*
 * Checks the write that puts a whole file in place through a temporary neighbour. The tests look
 * at the target's content and mode, at the names left in its folder, and at what happens when the
 * target is blocked or a link lies beside it.
 */
#include <gtest/gtest.h>

#include "storage/file_test_support.hpp"
#include "storage/synced_write.hpp"
#include "support/temp_dir.hpp"

namespace zuv::storage {
namespace {

namespace fs = std::filesystem;
using test::mode_of;
using test::names_in;
using test::read_text;

TEST(SyncedWrite, WritesAPrivateFileThroughASibling) {
    testing::TempDir data;
    // The "site" folder does not exist yet; the write creates it, with access for the owner only.
    const fs::path target = data / "site" / "session.bin";
    ASSERT_TRUE(write_file_synced(target, "D1sealed"));
    EXPECT_EQ(read_text(target), "D1sealed");
    EXPECT_EQ(mode_of(target), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(mode_of(data / "site"), fs::perms::owner_all);
    EXPECT_EQ(names_in(data / "site"), std::set<std::string>{"session.bin"});

    // A second write replaces the existing file, and the shorter text leaves nothing of the longer
    // one behind.
    ASSERT_TRUE(write_file_synced(target, "D1again"));
    EXPECT_EQ(read_text(target), "D1again");
}

TEST(SyncedWrite, AFailedWriteLeavesNoSiblingAndTheNextWriteSucceeds) {
    testing::TempDir data;
    const fs::path target = data / "reports" / "install.bin";
    // A folder that is not empty stands at the target, and a file cannot be renamed over it, so
    // the write fails at its last step.
    fs::create_directories(target / "blocking");

    EXPECT_FALSE(write_file_synced(target, "D1first").has_value());
    // The one name left is the blocking folder itself, so the temporary file was removed.
    EXPECT_EQ(names_in(data / "reports"), std::set<std::string>{"install.bin"});

    fs::remove_all(target);
    ASSERT_TRUE(write_file_synced(target, "D1second"));
    EXPECT_EQ(read_text(target), "D1second");
    EXPECT_EQ(names_in(data / "reports"), std::set<std::string>{"install.bin"});
}

// A link planted where a fixed sibling would be ("session.tmp") is neither written through nor
// chmodded, and the sealed file becomes a file of its own, not the link.
TEST(SyncedWrite, ALinkPlantedAtTheSiblingsNameIsNotFollowed) {
    testing::TempDir data;
    const fs::path site = data / "site";
    const fs::path victim = data / "victim";
    const auto victim_mode = fs::perms::owner_read | fs::perms::owner_write |
                             fs::perms::group_read | fs::perms::others_read;
    fs::create_directories(site);
    test::write_text(victim, "keep");
    fs::permissions(victim, victim_mode);
    fs::create_symlink(victim, site / "session.tmp");

    ASSERT_TRUE(write_file_synced(site / "session.bin", "D1sealed"));
    EXPECT_EQ(read_text(victim), "keep");
    // The victim starts readable by group and others, so a mode change made through the link would
    // show here.
    EXPECT_EQ(mode_of(victim), victim_mode);
    EXPECT_FALSE(fs::is_symlink(site / "session.bin"));
    EXPECT_EQ(read_text(site / "session.bin"), "D1sealed");
    EXPECT_EQ(fs::read_symlink(site / "session.tmp"), victim);
    EXPECT_EQ(names_in(site), (std::set<std::string>{"session.bin", "session.tmp"}));
}

TEST(SyncedWrite, ATargetWithoutAParentIsRefused) {
    // The standard library gives "/" as its own parent path, so a check for an empty parent would
    // not catch this target.
    EXPECT_EQ(write_file_synced("/", "x").error(), "no parent directory");
}

} // namespace
} // namespace zuv::storage
