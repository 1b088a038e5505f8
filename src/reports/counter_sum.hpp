#pragma once
// Counts that come from outside (a site's answer, the numbers in stored reports) are added
// without wrapping: a sum that would pass the 64-bit limit stays at it.

#include <cstdint>
#include <limits>

namespace zuv::reports {

constexpr std::uint64_t add_counts(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    return a > max - b ? max : a + b;
}

} // namespace zuv::reports
