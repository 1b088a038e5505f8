#pragma once
// Numbers of the site's lenient replies: a JSON number taken as a 64-bit float, and a float
// made a whole 64-bit number without undefined behaviour.

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace zuv::site::support {

// A JSON number whose value as a 64-bit float is finite; none for anything else.
[[nodiscard]] std::optional<double> finite_number(const nlohmann::json& value);

// A finite value truncated toward zero, kept within the signed 64-bit range: a value at or
// beyond either end becomes that end.
[[nodiscard]] std::int64_t truncate_to_int64(double value);

} // namespace zuv::site::support
