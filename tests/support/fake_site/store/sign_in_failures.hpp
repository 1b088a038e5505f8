#pragma once
// Failed sign-ins by address: once an address has failed `sign_in_attempts` times in a row, the
// site asks it to wait for `sign_in_pause` from the last failure.

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace zuv::testing::fake_site {

inline constexpr int sign_in_attempts = 5;
inline constexpr std::chrono::seconds sign_in_pause{60};

class SignInFailures {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // The whole seconds left to wait for an address that failed too often, or none.
    std::optional<std::chrono::seconds> pause_left(const std::string& email, TimePoint now);
    void note_failure(const std::string& email, TimePoint now);
    void forget(const std::string& email);

private:
    struct Failures {
        int count = 0;
        TimePoint last;
    };
    std::mutex mutex_;
    std::map<std::string, Failures> failures_;
};

} // namespace zuv::testing::fake_site
