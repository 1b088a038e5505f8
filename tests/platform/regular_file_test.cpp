// Reading only regular files: a link is not followed, a FIFO is refused without waiting on it.

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/regular_file.hpp"
#include "support/temp_dir.hpp"

namespace zuv::platform {
namespace {

namespace fs = std::filesystem;

// With full reads the 10000 bytes come as 4096, 4096 and 1808, and a further read of 0 ends the
// loop.
TEST(RegularFileReader, ReadsTheWholeFileInPieces) {
    testing::TempDir dir;
    const std::string content(10000, 'z');
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reader opens it.
    std::ofstream(dir / "file", std::ios::binary) << content;
    auto reader = RegularFileReader::open(dir / "file");
    ASSERT_TRUE(reader.has_value());
    std::string read_back;
    std::array<char, 4096> buffer{};
    for (;;) {
        auto got = reader->read(buffer);
        ASSERT_TRUE(got.has_value());
        // Zero means the end of the file; a failed read is told apart by having no value, which
        // the assertion above catches.
        if (*got == 0) {
            break;
        }
        // Only the bytes just read count: after a short last piece the buffer still holds old
        // bytes behind them.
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

    // The link leads to a readable regular file, so the refusal can only come from the link
    // itself.
    EXPECT_EQ(RegularFileReader::open(dir / "link").error().failure, RegularOpenFailure::link);
    // A FIFO without a writer would block a plain open for ever.
    EXPECT_EQ(RegularFileReader::open(dir / "fifo").error().failure,
              RegularOpenFailure::not_regular);
    EXPECT_EQ(RegularFileReader::open(dir / "folder").error().failure,
              RegularOpenFailure::not_regular);
    const auto missing = RegularFileReader::open(dir / "missing");
    // An entry that cannot be opened at all is no matter of its type, so the failure is the
    // system's and carries its error code.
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
    // Three is the length of "abc" in the target, so the size was taken behind the link and not
    // from the link itself.
    EXPECT_EQ(reader->size_at_open(), 3U);
    // A folder, also behind a link, says so; a FIFO is refused without waiting for a writer.
    const auto folder = RegularFileReader::open(dir / "folder-link", FinalLink::Follow);
    EXPECT_EQ(folder.error().failure, RegularOpenFailure::not_regular);
    // The failure is the same for a folder and a FIFO; only the error code beside it tells a
    // caller which of the two kinds was met.
    EXPECT_EQ(folder.error().error, std::errc::is_a_directory);
    const auto fifo = RegularFileReader::open(dir / "fifo", FinalLink::Follow);
    EXPECT_EQ(fifo.error().failure, RegularOpenFailure::not_regular);
    EXPECT_EQ(fifo.error().error, std::errc::invalid_argument);
}

TEST(RegularFileReader, SeeksAndKeepsTheTimesSeenAtOpening) {
    testing::TempDir dir;
    std::ofstream(dir / "file", std::ios::binary) << "0123456789";
    // The first entry is the access time, the second the modification time. 1,700,000,000 seconds
    // and 250,000,000 nanoseconds make 1,700,000,000,250 milliseconds, so a reader that dropped
    // the fraction would fail the check below.
    const timespec times[2] = {{.tv_sec = 1'700'000'000, .tv_nsec = 250'000'000},
                               {.tv_sec = 1'700'000'000, .tv_nsec = 250'000'000}};
    // This has to come after the write and before the opening: the write sets the time anew, and
    // the reader reports what it saw when it opened.
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "file").c_str(), times, 0), 0);
    auto reader = RegularFileReader::open(dir / "file");
    ASSERT_TRUE(reader.has_value());
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(
                  reader->modified_at_open().time_since_epoch())
                  .count(),
              1'700'000'000'250);

    std::array<char, 4> buffer{};
    ASSERT_TRUE(reader->seek(6));
    ASSERT_EQ(reader->read(buffer), 4U);
    EXPECT_EQ(std::string(buffer.data(), 4), "6789");
    // Offsets count from the start of the file. The read before left the position at 10, so
    // seeking to 2 goes back and gives "2345".
    ASSERT_TRUE(reader->seek(2));
    ASSERT_EQ(reader->read(buffer), 4U);
    EXPECT_EQ(std::string(buffer.data(), 4), "2345");
    // Past the end there is nothing to read.
    ASSERT_TRUE(reader->seek(100));
    EXPECT_EQ(reader->read(buffer), 0U);
    // The largest unsigned 64-bit value does not fit a signed file offset, so it is refused,
    // unlike 100, which is merely past the end.
    EXPECT_EQ(reader->seek(std::numeric_limits<std::uint64_t>::max()).error(),
              std::errc::invalid_argument);
}

} // namespace
} // namespace zuv::platform
