#pragma once
// The fake site's time, which every area takes from the store: the wall clock for the times it
// records and hands out (sessions, links, mails, notifications, messages), the steady clock for
// the waits it imposes (sign-in attempts). The tests move the site's time forward
// (POST /__fake/clock) to pass the windows it keeps, such as the undo of a message.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace zuv::testing::fake_site {

class SiteClock {
public:
    // Milliseconds since 1970, moved on by every advance so far.
    std::int64_t now_ms() const {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() +
               advanced_ms_.load();
    }

    std::chrono::steady_clock::time_point steady_now() const {
        return std::chrono::steady_clock::now();
    }

    // Never backwards: a negative step is the caller's to refuse.
    void advance(std::chrono::milliseconds step) { advanced_ms_ += step.count(); }

private:
    std::atomic<std::int64_t> advanced_ms_ = 0;
};

} // namespace zuv::testing::fake_site
