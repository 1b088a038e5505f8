#pragma once
// Counts that come from outside (a site's answer, the numbers in stored reports): read only
// from JSON integers of zero or more (5.0, 5e0, -1 and "5" are no counts), and added without
// wrapping, a sum that would pass the 64-bit limit staying at it.

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zuv::reports {

constexpr std::uint64_t add_counts(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    return a > max - b ? max : a + b;
}

// The member `key` of `value` when `value` is an object and the member such an integer.
std::optional<std::uint64_t> count_member(const nlohmann::json& value, std::string_view key);

} // namespace zuv::reports
