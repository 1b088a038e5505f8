#pragma once
// A part of what the fake site keeps, in memory only, under a lock of its own. A route that
// needs the accounts too takes the account store's lock first and this one inside it, never
// the other way round.

#include <mutex>
#include <utility>

namespace zuv::testing::fake_site {

template <class State>
class LockedState {
public:
    // Runs `change` on the state under the lock; its answer.
    template <class F>
    decltype(auto) with_state(F&& change) {
        std::lock_guard lock(mutex_);
        return std::forward<F>(change)(state_);
    }

private:
    std::mutex mutex_;
    State state_;
};

} // namespace zuv::testing::fake_site
