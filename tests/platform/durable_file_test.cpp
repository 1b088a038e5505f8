/*
 * Checks the steps that put a file in place durably, and the reading and folder helpers used
 * around them. A new file is created under an unused name, written, given its mode, synced and
 * closed, then renamed over its target, after which the folder is synced. The bounded read serves
 * to look at the result and has a test of its own for its errors. Each test works in its own
 * temporary folder and compares failures with std::errc values.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/bounded_read.hpp"
#include "platform/durable_file.hpp"
#include "platform/make_directories.hpp"
#include "support/temp_dir.hpp"

namespace zuv::platform {
namespace {

namespace fs = std::filesystem;

// fs::exists follows links, so "nowhere" would show up if the creation had gone through the
// dangling link and made its target.
TEST(DurableFile, CreateNewRefusesAnExistingEntryAndALink) {
    testing::TempDir dir;
    std::ofstream(dir / "taken") << "old";
    fs::create_symlink(dir / "nowhere", dir / "dangling");

    EXPECT_EQ(DurableFile::create_new(dir / "taken", 0600).error(), std::errc::file_exists);
    EXPECT_EQ(DurableFile::create_new(dir / "dangling", 0600).error(), std::errc::file_exists);
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

TEST(DurableFile, WrittenSyncedAndRenamedIntoPlace) {
    testing::TempDir dir;
    auto file = DurableFile::create_new(dir / "new", 0600);
    ASSERT_TRUE(file.has_value());
    ASSERT_TRUE(file->write_all("content"));
    ASSERT_TRUE(file->set_mode(0640));
    // The content is synced before the rename, so the target name does not come to stand for data
    // that is not on disk yet. Syncing the folder afterwards does the same for the rename itself.
    ASSERT_TRUE(file->sync());
    ASSERT_TRUE(file->close());
    ASSERT_TRUE(replace_file(dir / "new", dir / "target"));
    EXPECT_TRUE(sync_directory(dir.path()));

    EXPECT_EQ(read_file_bounded(dir / "target", 100), std::string("content"));
    // The mode is set on the file under its first name and must survive the rename: 0640 rather
    // than the 0600 it was created with.
    EXPECT_EQ(fs::status(dir / "target").permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(BoundedRead, TellsMissingFoldersAndOversizedFilesApart) {
    testing::TempDir dir;
    std::ofstream(dir / "ten") << "0123456789";

    EXPECT_EQ(read_file_bounded(dir / "ten", 10), std::string("0123456789"));
    // The limit is inclusive: ten bytes pass with 10, and with 9 the read fails instead of
    // returning a shortened text.
    EXPECT_EQ(read_file_bounded(dir / "ten", 9).error(), std::errc::file_too_large);
    EXPECT_EQ(read_file_bounded(dir / "missing", 10).error(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(read_file_bounded(dir.path(), 10).error(), std::errc::is_a_directory);

    fs::create_symlink(dir / "ten", dir / "link");
    EXPECT_TRUE(read_file_bounded(dir / "link", 10).has_value());
    EXPECT_FALSE(read_file_bounded(dir / "link", 10, FinalLink::Refuse).has_value());
}

TEST(MakeDirectories, CreatesMissingFoldersWithTheModeAndStopsAtAFile) {
    testing::TempDir dir;
    ASSERT_TRUE(make_directories(dir / "a" / "b" / "c", 0700));
    // The mode applies to each folder created on the way, not just to the last one.
    for (const auto& folder : {dir / "a", dir / "a" / "b", dir / "a" / "b" / "c"}) {
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::mask, fs::perms::owner_all);
    }
    EXPECT_TRUE(make_directories(dir / "a" / "b", 0700)) << "existing folders are fine";

    std::ofstream(dir / "file") << "x";
    // A file in the way is the same error whether it stands in the middle of the path or at its
    // end.
    EXPECT_EQ(make_directories(dir / "file" / "sub", 0700).error(), std::errc::not_a_directory);
    EXPECT_EQ(make_directories(dir / "file", 0700).error(), std::errc::not_a_directory);
}

} // namespace
} // namespace zuv::platform
