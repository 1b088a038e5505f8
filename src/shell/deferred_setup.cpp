/*
 * Runs the steps on their own thread and passes their result to finish(). The result is stored
 * before ended is called, so a finish() that ended sets off need not wait.
 */
#include "shell/deferred_setup.hpp"

#include <utility>

namespace zuv::shell {

DeferredSetup::DeferredSetup(Steps steps, std::function<void()> ended,
                             std::function<void(const Result&)> finished)
    : finished_(std::move(finished)),
      thread_([this, steps = std::move(steps), ended = std::move(ended)] {
          Result result = steps();
          {
              std::lock_guard lock(mutex_);
              result_ = std::move(result);
          }
          ended_.notify_all();
          ended();
      }) {}

DeferredSetup::~DeferredSetup() = default; // the thread joins first

bool DeferredSetup::finish() {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return result_.has_value(); });
    const bool first = !finish_called_;
    finish_called_ = true;
    const Result& result = *result_;
    // The callback runs without the mutex. The reference stays valid because result_ is written
    // only once.
    lock.unlock();
    if (first && finished_) {
        finished_(result);
    }
    return result.has_value();
}

} // namespace zuv::shell
