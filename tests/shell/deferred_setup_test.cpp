// Setup's later half on a thread of its own: the first finish waits for it and hands its
// result on once, whoever comes first.

#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "shell/deferred_setup.hpp"

namespace zuv::shell {
namespace {

using namespace std::chrono_literals;

TEST(DeferredSetup, AFinishBeforeTheStepsEndWaitsAndSeesWhatTheyBuilt) {
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    int built = 0; // written by the steps, read after finish() without a lock
    std::promise<void> ended;
    std::vector<std::string> finished;
    DeferredSetup later(
        [&]() -> DeferredSetup::Result {
            opened.wait();
            built = 42;
            return {};
        },
        [&] { ended.set_value(); },
        [&](const DeferredSetup::Result& ready) {
            finished.push_back(ready ? "ok" : ready.error());
        });

    auto early = std::async(std::launch::async, [&] { return later.finish() ? built : -1; });
    EXPECT_EQ(early.wait_for(0s), std::future_status::timeout);
    EXPECT_TRUE(finished.empty());
    gate.set_value();
    EXPECT_EQ(early.get(), 42);
    ended.get_future().wait();
    // The window thread's own notice comes later and changes nothing.
    EXPECT_TRUE(later.finish());
    EXPECT_EQ(finished, std::vector<std::string>{"ok"});
}

TEST(DeferredSetup, AFailureIsHandedOnOnceAndLetsNothingThrough) {
    std::vector<std::string> finished;
    DeferredSetup later([]() -> DeferredSetup::Result { return std::unexpected("no client"); },
                        [] {},
                        [&](const DeferredSetup::Result& ready) {
                            finished.push_back(ready ? "ok" : ready.error());
                        });
    EXPECT_FALSE(later.finish());
    EXPECT_FALSE(later.finish());
    EXPECT_EQ(finished, std::vector<std::string>{"no client"});
}

} // namespace
} // namespace zuv::shell
