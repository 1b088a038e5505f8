/*
 * Checks who closes a file descriptor, and when, as its owner is moved, assigned, closed by hand
 * or destroyed. The tests note the raw number while an owner holds it and later ask the system
 * whether that number is still open, so the answer does not rest on what the owner says of itself.
 * The last test applies the same rule of a single owner to the instance lock, which has to stay
 * held through a move and be free once the new owner is gone.
 */
#include <fstream>
#include <utility>

#include <fcntl.h>
#include <gtest/gtest.h>

#include "platform/instance_lock.hpp"
#include "platform/unique_fd.hpp"
#include "support/temp_dir.hpp"

namespace zuv::platform {
namespace {

// Asking for the descriptor's flags changes nothing and fails for a number that is not open. The
// answer is about the number only: if another open has reused it, it counts as open.
bool is_open(int fd) {
    return ::fcntl(fd, F_GETFD) != -1;
}

// A descriptor of a fresh file, and the number it got.
class UniqueFdTest : public ::testing::Test {
protected:
    // Repeated calls open the same file but give separate descriptors. A failure is recorded and
    // an empty owner returned, so the test goes on with -1 as the number.
    UniqueFd open_file() {
        auto fd = open_descriptor((dir / "file").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_TRUE(fd.has_value());
        return fd ? std::move(*fd) : UniqueFd();
    }

    testing::TempDir dir;
};

TEST_F(UniqueFdTest, TheLastOwnerAfterMovesClosesTheDescriptor) {
    int number = -1;
    {
        UniqueFd first = open_file();
        number = first.get();
        // Without this a failed open would make the later comparisons of -1 with -1 pass.
        ASSERT_GE(number, 0);
        UniqueFd second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(first.get(), -1);
        UniqueFd third;
        third = std::move(second);
        EXPECT_FALSE(second);
        EXPECT_EQ(third.get(), number);
        EXPECT_TRUE(is_open(number));
    }
    // Three owners went out of scope, but only the third still held the number.
    EXPECT_FALSE(is_open(number));
}

TEST_F(UniqueFdTest, MoveAssignmentClosesTheDescriptorItHeld) {
    UniqueFd kept = open_file();
    UniqueFd replaced = open_file();
    const int replaced_number = replaced.get();
    const int kept_number = kept.get();
    replaced = std::move(kept);
    // The old descriptor has to be closed by the assignment itself, as the owner is still alive
    // here.
    EXPECT_FALSE(is_open(replaced_number));
    EXPECT_TRUE(is_open(kept_number));
    // Assigning an owner to itself keeps the descriptor.
    UniqueFd& same = replaced;
    replaced = std::move(same);
    EXPECT_TRUE(is_open(kept_number));
}

TEST_F(UniqueFdTest, ClosedOnPurposeItNeverClosesTheNumberAgain) {
    UniqueFd closed = open_file();
    const int number = closed.get();
    ASSERT_TRUE(closed.close());
    EXPECT_FALSE(closed);
    EXPECT_TRUE(closed.close()); // nothing left to close

    // The system hands the freed number to the next open; the emptied owner must leave it be.
    UniqueFd reused = open_file();
    // POSIX gives out the lowest free number, so the one just closed comes back. Without this
    // match the last check would prove nothing.
    ASSERT_EQ(reused.get(), number);
    { UniqueFd gone = std::move(closed); }
    EXPECT_TRUE(is_open(number));
}

TEST_F(UniqueFdTest, OpenReportsTheSystemError) {
    auto missing = open_descriptor((dir / "missing").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), std::errc::no_such_file_or_directory);
    // Any negative number counts as no descriptor, not just -1.
    EXPECT_FALSE(UniqueFd(-5));
}

TEST(InstanceLockTest, HeldByAMovedLockAndFreedWithItsLastOwner) {
    testing::TempDir dir;
    const auto file = dir / "instance.lock";
    auto first = InstanceLock::acquire(file);
    ASSERT_TRUE(first.has_value()) << first.error().text;
    {
        // The move empties the first lock, so the end of this scope frees the file although the
        // first object lives on.
        const InstanceLock moved(std::move(*first));
        const auto second = InstanceLock::acquire(file);
        ASSERT_FALSE(second.has_value());
        EXPECT_EQ(second.error().failure, InstanceLock::Failure::Held);
    }
    EXPECT_TRUE(InstanceLock::acquire(file).has_value());
}

} // namespace
} // namespace zuv::platform
