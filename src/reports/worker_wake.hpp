#pragma once
// The reports worker's wake-up token: one flag behind a mutex. A signal ends the worker's wait
// at once; a signal sent while it is not waiting (during a pass) is kept for the next wait, and
// several such signals count as one. Signalling never blocks for longer than the flag's set.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zuv::reports {

class WorkerWake {
public:
    void signal();
    // Waits until signalled or `timeout` has passed, and takes the signal.
    void wait_for(std::chrono::milliseconds timeout);
    // A signal is kept that the next wait will take at once.
    bool pending() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable woken_;
    bool signalled_ = false;
};

} // namespace zuv::reports
