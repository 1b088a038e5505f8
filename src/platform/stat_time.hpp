#pragma once
// A time stat(2) reports, as a point of the system clock.

#include <chrono>

#include <sys/stat.h>

namespace zuv::platform {

inline std::chrono::system_clock::time_point system_time_of(const struct timespec& time) {
    const auto since_epoch =
        std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(since_epoch));
}

} // namespace zuv::platform
