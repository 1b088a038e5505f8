/*
 * Checks a value behind a lock that becomes poisoned when its holder leaves by an exception. A
 * failed lock comes back as an error value, Busy or Poisoned, and with_workspace turns the state
 * of its slot into a text for the user or passes on the result of the body.
 */
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "storage/guarded.hpp"
#include "storage/workspace.hpp"

namespace zuv::storage {
namespace {

// The exception leaves while held is alive, so the lock is released during stack unwinding, and
// that is what poisons it.
void throw_while_holding(Guarded<int>& guarded) {
    auto held = guarded.lock();
    ASSERT_TRUE(held.has_value());
    **held = 5;
    throw std::runtime_error("holder failed");
}

TEST(Guarded, AHolderThatLeavesByAnExceptionPoisonsTheLock) {
    Guarded<int> guarded(1);
    EXPECT_THROW(throw_while_holding(guarded), std::runtime_error);
    EXPECT_TRUE(guarded.poisoned());
    EXPECT_EQ(guarded.lock().error(), LockFailure::Poisoned);
    EXPECT_EQ(guarded.try_lock().error(), LockFailure::Poisoned);
}

TEST(Guarded, AnExceptionCaughtInsideTheHoldDoesNotPoison) {
    Guarded<int> guarded(1);
    {
        auto held = guarded.lock();
        ASSERT_TRUE(held.has_value());
        // Caught before held is destroyed, so the release is an ordinary one.
        try {
            throw std::runtime_error("handled");
        } catch (const std::runtime_error&) {
            **held = 2;
        }
    }
    ASSERT_TRUE(guarded.lock().has_value());
    // The temporary from the line above gave its lock back at the end of that statement; otherwise
    // this call would wait for itself.
    EXPECT_EQ(**guarded.lock(), 2);
}

TEST(Guarded, TryLockReportsABusyLockAndLockWaits) {
    Guarded<int> guarded(0);
    auto held = guarded.lock();
    ASSERT_TRUE(held.has_value());
    std::thread other([&] { EXPECT_EQ(guarded.try_lock().error(), LockFailure::Busy); });
    other.join();

    std::thread waiter([&] {
        auto later = guarded.lock();
        ASSERT_TRUE(later.has_value());
        // Sees 7 whether the thread starts waiting before or after the release, because the value
        // is set while the lock is still held.
        EXPECT_EQ(**later, 7);
    });
    **held = 7;
    { auto release = std::move(*held); }
    // Must come after the release, or both threads would wait for each other.
    waiter.join();
}

TEST(WithWorkspace, AnswersTheSlotsTextsOrTheBodysResult) {
    WorkspaceSlot slot;
    const auto body = [](Workspace& workspace) -> std::expected<std::size_t, std::string> {
        return workspace.store.favorites.size();
    };
    // The slot exists but holds no workspace yet, so the body is not run.
    EXPECT_EQ(with_workspace(slot, body).error(),
              "Load the workspace before changing agent files or preferences.");

    (**slot.lock()).emplace(Workspace{.home = "/h", .dataDir = "/d", .store = {}, .catalog = {}});
    (**slot.lock())->store.favorites = {"skill:a", "skill:b"};
    const auto counted = with_workspace(slot, body);
    ASSERT_TRUE(counted.has_value());
    EXPECT_EQ(*counted, 2u);

    // The exception passes through to the caller and poisons the slot, so the next call gets the
    // access error although the workspace is loaded.
    EXPECT_THROW(with_workspace(slot,
                                [](Workspace&) -> std::expected<void, std::string> {
                                    throw std::runtime_error("body failed");
                                }),
                 std::runtime_error);
    EXPECT_EQ(with_workspace(slot, body).error(), "Could not access workspace data.");
}

} // namespace
} // namespace zuv::storage
