/*
 * Hands a wake-up to the waiting thread through a flag that is read and changed only under the
 * mutex.
 */
#include "reports/worker_wake.hpp"

namespace zuv::reports {

void WorkerWake::signal() {
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    woken_.notify_one();
}

void WorkerWake::wait_for(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The predicate ignores spurious wake-ups and returns at once for a flag already set.
    woken_.wait_for(lock, timeout, [this] { return signalled_; });
    signalled_ = false;
}

bool WorkerWake::pending() const {
    std::lock_guard lock(mutex_);
    return signalled_;
}

} // namespace zuv::reports
