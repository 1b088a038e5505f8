/*
 * Checks that listing a folder describes the entries themselves and not what links point to. The
 * first test fills a folder with a file, two links, a folder and a fifo, and looks the results up
 * by name, as it expects no particular order. The second covers paths that cannot be listed.
 */
#include <algorithm>
#include <fstream>
#include <map>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/folder_listing.hpp"
#include "support/temp_dir.hpp"

namespace zuv::platform {
namespace {

namespace fs = std::filesystem;

TEST(FolderListing, GivesEachEntrysOwnKindSizeAndTimeWithoutFollowingLinks) {
    testing::TempDir root;
    const fs::path folder = root / "listed";
    fs::create_directory(folder);
    std::ofstream(folder / "file.json") << "12345";
    std::ofstream(root / "target.json") << std::string(1000, 'x');
    fs::create_symlink(root / "target.json", folder / "link.json");
    fs::create_symlink(root / "missing", folder / "dangling");
    fs::create_directory(folder / "sub");
    std::ofstream(folder / "sub" / "inner.json") << "inner";
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    // Five hours back, so that the time of the file's creation cannot pass for the one that was
    // set.
    const auto written = fs::file_time_type::clock::now() - std::chrono::hours(5);
    fs::last_write_time(folder / "file.json", written);

    const auto listed = list_folder(folder);
    ASSERT_TRUE(listed.has_value()) << listed.error().message();
    std::map<std::string, FolderEntry> by_name;
    for (const FolderEntry& entry : *listed) {
        by_name.emplace(entry.name, entry);
    }
    ASSERT_EQ(by_name.size(), 5U); // no ".", "..", nor anything below "sub"
    EXPECT_EQ(by_name.at("file.json").kind, EntryKind::regular);
    EXPECT_EQ(by_name.at("file.json").size, 5U);
    // The file clock and the system clock count from different starting points, so the expected
    // time is converted first. The tolerance of a millisecond absorbs rounding between the two.
    const auto expected_time = fs::file_time_type::clock::to_sys(written);
    EXPECT_LT(std::chrono::abs(by_name.at("file.json").modified - expected_time),
              std::chrono::milliseconds(1));
    EXPECT_EQ(by_name.at("link.json").kind, EntryKind::symlink);
    // A link's size is the length of the path stored in it, not the 1000 bytes of the file behind
    // it.
    EXPECT_EQ(by_name.at("link.json").size, (root / "target.json").string().size());
    EXPECT_EQ(by_name.at("dangling").kind, EntryKind::symlink);
    EXPECT_EQ(by_name.at("sub").kind, EntryKind::directory);
    EXPECT_EQ(by_name.at("pipe").kind, EntryKind::other);
}

TEST(FolderListing, AFolderThatCannotBeOpenedIsAnError) {
    testing::TempDir root;
    std::ofstream(root / "plain") << "x";
    // A missing path and a plain file give different errors, so a caller can tell them apart. The
    // last check shows that the parent folder itself lists well, with "plain" as its single entry.
    EXPECT_EQ(list_folder(root / "absent").error(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(list_folder(root / "plain").error(), std::errc::not_a_directory);
    EXPECT_TRUE(list_folder(root.path()).value().size() == 1);
}

} // namespace
} // namespace zuv::platform
