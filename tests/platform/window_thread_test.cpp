// Steps handed to the window thread, with the test's thread as the window thread: a step from
// another thread waits for the loop, also when the loop has not started yet, and runs there; one
// from within the loop runs at once.

#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <glib.h>

#include "platform/window_thread.hpp"

namespace zuv::platform {
namespace {

// Where a step ran, and that its data went once it had.
struct Visit {
    std::vector<std::thread::id>* ran_on;
    int* freed;
    ~Visit() { ++*freed; }
};

gboolean note_thread(gpointer data) {
    static_cast<Visit*>(data)->ran_on->push_back(std::this_thread::get_id());
    return G_SOURCE_REMOVE;
}

OwnedUserData visit(std::vector<std::thread::id>& ran_on, int& freed) {
    return give_user_data(std::make_unique<Visit>(&ran_on, &freed));
}

// Dispatches the default context on this thread until the steps have run.
void run_loop_until(const std::vector<std::thread::id>& ran_on, std::size_t count) {
    while (ran_on.size() < count) {
        g_main_context_iteration(nullptr, TRUE);
    }
}

TEST(WindowThread, AStepFromAnotherThreadBeforeTheLoopRunsWaitsForTheLoopAndRunsThere) {
    std::vector<std::thread::id> ran_on;
    int freed = 0;
    // The setup thread ends while the window thread has not entered its loop yet.
    std::thread([&] { post_to_window_thread(&note_thread, visit(ran_on, freed)); }).join();
    EXPECT_TRUE(ran_on.empty()) << "the step ran on the thread that posted it";
    EXPECT_EQ(freed, 0);

    run_loop_until(ran_on, 1);
    EXPECT_EQ(ran_on, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(freed, 1);
}

TEST(WindowThread, StepsFromOtherThreadsRunInTheOrderTheyCame) {
    std::vector<std::thread::id> ran_on;
    std::vector<int> order;
    int freed = 0;
    struct Numbered {
        std::vector<int>* order;
        int number;
    };
    for (int number = 1; number <= 3; ++number) {
        std::thread([&, number] {
            post_to_window_thread(
                +[](gpointer data) -> gboolean {
                    const auto& step = *static_cast<Numbered*>(data);
                    step.order->push_back(step.number);
                    return G_SOURCE_REMOVE;
                },
                give_user_data(std::make_unique<Numbered>(&order, number)));
            post_to_window_thread(&note_thread, visit(ran_on, freed));
        }).join();
    }
    run_loop_until(ran_on, 3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(freed, 3);
}

TEST(WindowThread, AStepFromWithinTheLoopRunsAtOnce) {
    std::vector<std::thread::id> ran_on;
    int freed = 0;
    struct Inner {
        std::vector<std::thread::id>* ran_on;
        int* freed;
        std::size_t seen_right_after = 0;
    } inner{&ran_on, &freed};
    post_to_window_thread(
        +[](gpointer data) -> gboolean {
            auto& outer = *static_cast<Inner*>(data);
            post_to_window_thread(&note_thread, visit(*outer.ran_on, *outer.freed));
            outer.seen_right_after = outer.ran_on->size();
            outer.ran_on->push_back(std::this_thread::get_id());
            return G_SOURCE_REMOVE;
        },
        {&inner, nullptr});
    run_loop_until(ran_on, 2);
    EXPECT_EQ(inner.seen_right_after, 1U);
    EXPECT_EQ(freed, 1);
}

} // namespace
} // namespace zuv::platform
