#pragma once
// The people's profiles under a lock of their own, kept in memory only. A route that needs the
// accounts too takes the account store's lock first and this one inside it, never the other
// way round (profile_replies.hpp does both).

#include <mutex>

#include "support/fake_site/store/profile_state.hpp"

namespace zuv::testing::fake_site {

class ProfileStore {
public:
    template <class F>
    auto with_state(F&& change) {
        std::lock_guard lock(mutex_);
        return change(state_);
    }

private:
    std::mutex mutex_;
    ProfileState state_;
};

} // namespace zuv::testing::fake_site
