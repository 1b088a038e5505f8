/*
 * Grants restarts over a sliding time span: expired grants leave first, and refusals are not
 * recorded.
 */
#include "shell/restart_budget.hpp"

namespace zuv::shell {

bool RestartBudget::grant(Clock::time_point now) {
    while (!granted_.empty() && now - granted_.front() >= within_) {
        granted_.pop_front();
    }
    if (granted_.size() >= restarts_) {
        return false;
    }
    granted_.push_back(now);
    return true;
}

} // namespace zuv::shell
