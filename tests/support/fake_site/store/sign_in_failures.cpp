/*
 * Counts failures in a row for each address and works out the wait from the last one. The caller
 * passes the time in, asks pause_left before a try and reports the result with note_failure or
 * forget. Each call locks for itself.
 */
#include "support/fake_site/store/sign_in_failures.hpp"

#include <algorithm>

namespace zuv::testing::fake_site {

std::optional<std::chrono::seconds> SignInFailures::pause_left(const std::string& email,
                                                               TimePoint now) {
    std::lock_guard lock(mutex_);
    const auto found = failures_.find(email);
    if (found == failures_.end() || found->second.count < sign_in_attempts) {
        return std::nullopt;
    }
    const auto elapsed = now - found->second.last;
    if (elapsed >= sign_in_pause) {
        // A wait that is over wipes the count, so the next failure is the first of five again.
        failures_.erase(found);
        return std::nullopt;
    }
    // Rounded up, so that waiting this long is enough: 12.3 seconds after the last failure, 47.7
    // are left and 48 are told.
    const auto left = std::chrono::ceil<std::chrono::seconds>(sign_in_pause - elapsed);
    return std::max(left, std::chrono::seconds(1));
}

void SignInFailures::note_failure(const std::string& email, TimePoint now) {
    std::lock_guard lock(mutex_);
    Failures& failures = failures_[email];
    ++failures.count;
    failures.last = now;
}

void SignInFailures::forget(const std::string& email) {
    std::lock_guard lock(mutex_);
    failures_.erase(email);
}

} // namespace zuv::testing::fake_site
