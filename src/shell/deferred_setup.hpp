#pragma once
// The later half of setup, run on a thread of its own while the window thread goes on (the
// web process starts meanwhile). The window thread finishes start-up exactly once: when the
// thread tells it the steps have ended, or when a call arrives first and waits for them.
//
//   DeferredSetup later(build_states, [] { post_to_window_thread(finish); },
//                       [](const auto& ready) { ready ? show_windows() : end(ready.error()); });
//   handler = [&](InvokeCall& call) { return later.finish() && dispatch(call); };

#include <condition_variable>
#include <expected>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace zuv::shell {

class DeferredSetup {
public:
    using Result = std::expected<void, std::string>;
    using Steps = std::function<Result()>;

    // Starts the steps at once; `ended` is called on their thread right after they return, and
    // `finished` on the thread of the first finish().
    DeferredSetup(Steps steps, std::function<void()> ended,
                  std::function<void(const Result&)> finished);
    // Waits for the steps.
    ~DeferredSetup();
    DeferredSetup(const DeferredSetup&) = delete;
    DeferredSetup& operator=(const DeferredSetup&) = delete;

    // Blocks until the steps have returned; the first call then runs `finished` with their
    // result. True when they succeeded: what they built is then visible to the caller.
    bool finish();

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    std::optional<Result> result_;
    std::function<void(const Result&)> finished_;
    bool finish_called_ = false;
    std::jthread thread_; // last: it starts once the rest is in place
};

} // namespace zuv::shell
