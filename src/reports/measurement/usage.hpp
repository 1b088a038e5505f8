#pragma once
// The numbers behind the rating and token figures of the reports summary's usage rows: the
// ratings the reports carry and each report's token count. Only JSON integers of zero or more
// count as numbers here: 5.0, 5e0, -1 and "5" are all absent.

#include <cstdint>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

namespace zuv::reports::measurement {

// The `rating` of each report that has one that counts, in report order.
std::vector<std::uint64_t> collect_ratings(std::span<const nlohmann::json* const> reports);

// For each report whose `tokens` is an object: its `input` plus its `output`, a part that is
// missing or does not count being 0, the sum held at the 64-bit limit; in report order.
std::vector<std::uint64_t> collect_token_counts(std::span<const nlohmann::json* const> reports);

} // namespace zuv::reports::measurement
