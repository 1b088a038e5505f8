// Reading only regular files: a link is not followed, a FIFO is refused without waiting on it.

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/regular_file.hpp"
#include "support/temp_dir.hpp"

namespace zuv::platform {
namespace {

namespace fs = std::filesystem;

TEST(RegularFileReader, ReadsTheWholeFileInPieces) {
    testing::TempDir dir;
    const std::string content(10000, 'z');
    std::ofstream(dir / "file", std::ios::binary) << content;
    auto reader = RegularFileReader::open(dir / "file");
    ASSERT_TRUE(reader.has_value());
    std::string read_back;
    std::array<char, 4096> buffer{};
    for (;;) {
        auto got = reader->read(buffer);
        ASSERT_TRUE(got.has_value());
        if (*got == 0) {
            break;
        }
        read_back.append(buffer.data(), *got);
    }
    EXPECT_EQ(read_back, content);
}

TEST(RegularFileReader, RefusesLinksAndEntriesThatAreNoFiles) {
    testing::TempDir dir;
    std::ofstream(dir / "file") << "x";
    fs::create_symlink(dir / "file", dir / "link");
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

    EXPECT_EQ(RegularFileReader::open(dir / "link").error().failure, RegularOpenFailure::link);
    // A FIFO without a writer would block a plain open for ever.
    EXPECT_EQ(RegularFileReader::open(dir / "fifo").error().failure,
              RegularOpenFailure::not_regular);
    EXPECT_EQ(RegularFileReader::open(dir / "folder").error().failure,
              RegularOpenFailure::not_regular);
    const auto missing = RegularFileReader::open(dir / "missing");
    EXPECT_EQ(missing.error().failure, RegularOpenFailure::system);
    EXPECT_EQ(missing.error().error, std::errc::no_such_file_or_directory);
}

TEST(RegularFileReader, FollowsAFinalLinkOnlyWhenAsked) {
    testing::TempDir dir;
    std::ofstream(dir / "file") << "abc";
    fs::create_symlink(dir / "file", dir / "link");
    fs::create_directories(dir / "folder");
    fs::create_symlink(dir / "folder", dir / "folder-link");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

    auto reader = RegularFileReader::open(dir / "link", FinalLink::Follow);
    ASSERT_TRUE(reader.has_value());
    EXPECT_EQ(reader->size_at_open(), 3U);
    // A folder, also behind a link, says so; a FIFO is refused without waiting for a writer.
    const auto folder = RegularFileReader::open(dir / "folder-link", FinalLink::Follow);
    EXPECT_EQ(folder.error().failure, RegularOpenFailure::not_regular);
    EXPECT_EQ(folder.error().error, std::errc::is_a_directory);
    const auto fifo = RegularFileReader::open(dir / "fifo", FinalLink::Follow);
    EXPECT_EQ(fifo.error().failure, RegularOpenFailure::not_regular);
    EXPECT_EQ(fifo.error().error, std::errc::invalid_argument);
}

} // namespace
} // namespace zuv::platform
