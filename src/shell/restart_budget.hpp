#pragma once
// How often a view may be started again after its web process ended: a few times within a
// while, so that a page that brings its process down at once does not reload for ever.

#include <chrono>
#include <cstddef>
#include <deque>

namespace zuv::shell {

class RestartBudget {
public:
    using Clock = std::chrono::steady_clock;

    RestartBudget(std::size_t restarts, Clock::duration within)
        : restarts_(restarts), within_(within) {}

    // Whether one more restart at `now` stays within the budget; a granted one is counted.
    bool grant(Clock::time_point now);

private:
    std::size_t restarts_;
    Clock::duration within_;
    std::deque<Clock::time_point> granted_; // oldest first, those inside the last `within_`
};

} // namespace zuv::shell
