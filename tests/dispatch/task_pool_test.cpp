// The task pool: posting order, one thread for calls one after another, a thread each for
// calls at the same time, and the idle notice when the last running task ends.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "dispatch/task_pool.hpp"

namespace zuv::dispatch {
namespace {

using namespace std::chrono_literals;

// A counter that tests can wait on, with a generous bound so a fault fails instead of hanging.
class Counter {
public:
    void add() {
        {
            std::lock_guard lock(mutex_);
            ++count_;
        }
        changed_.notify_all();
    }
    bool reaches(int wanted) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 20s, [&] { return count_ >= wanted; });
    }
    int value() {
        std::lock_guard lock(mutex_);
        return count_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

TEST(TaskPool, TasksStartInPostingOrderWithTheirNumbers) {
    std::mutex mutex;
    std::vector<std::uint64_t> numbers;
    Counter done;
    {
        TaskPool pool(1);
        for (int i = 0; i < 5; ++i) {
            pool.post([&](std::uint64_t number) {
                std::lock_guard lock(mutex);
                numbers.push_back(number);
                done.add();
            });
        }
        ASSERT_TRUE(done.reaches(5));
    }
    EXPECT_EQ(numbers, (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
}

TEST(TaskPool, CallsOneAfterAnotherKeepToOneThread) {
    Counter idle;
    TaskPool pool(8, [&] { idle.add(); });
    std::set<std::thread::id> threads;
    for (int i = 0; i < 40; ++i) {
        pool.post([&](std::uint64_t) { threads.insert(std::this_thread::get_id()); });
        ASSERT_TRUE(idle.reaches(i + 1));
    }
    EXPECT_EQ(threads.size(), 1U);
}

TEST(TaskPool, CallsAtTheSameTimeEachGetAThread) {
    TaskPool pool(4);
    Counter started;
    Counter all_ended;
    for (int i = 0; i < 4; ++i) {
        pool.post([&](std::uint64_t) {
            started.add();
            // Each task waits until all four run: only four threads at once get there.
            EXPECT_TRUE(started.reaches(4));
            all_ended.add();
        });
    }
    EXPECT_TRUE(all_ended.reaches(4));
}

TEST(TaskPool, TheIdleNoticeComesWhenTheLastRunningTaskEnds) {
    Counter idle;
    Counter started;
    std::mutex gate_mutex;
    std::condition_variable gate_opened;
    bool open = false;
    TaskPool pool(4, [&] { idle.add(); });
    for (int i = 0; i < 2; ++i) {
        pool.post([&](std::uint64_t) {
            started.add();
            std::unique_lock lock(gate_mutex);
            gate_opened.wait(lock, [&] { return open; });
        });
    }
    ASSERT_TRUE(started.reaches(2));
    EXPECT_EQ(idle.value(), 0);
    {
        std::lock_guard lock(gate_mutex);
        open = true;
    }
    gate_opened.notify_all();
    ASSERT_TRUE(idle.reaches(1));

    Counter again;
    pool.post([&](std::uint64_t) { again.add(); });
    ASSERT_TRUE(again.reaches(1));
    EXPECT_TRUE(idle.reaches(2));
}

} // namespace
} // namespace zuv::dispatch
