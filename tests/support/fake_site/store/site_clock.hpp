#pragma once
// The fake site's time, which every area takes from the store: the wall clock for the times it
// records and hands out (sessions, links, mails, notifications), the steady clock for the waits
// it imposes (sign-in attempts).

#include <chrono>
#include <cstdint>

namespace zuv::testing::fake_site {

class SiteClock {
public:
    // Milliseconds since 1970.
    std::int64_t now_ms() const {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }

    std::chrono::steady_clock::time_point steady_now() const {
        return std::chrono::steady_clock::now();
    }
};

} // namespace zuv::testing::fake_site
