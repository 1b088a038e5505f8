/*
 * Brings JSON numbers into the range the summary and the update rows can use. Callers first take a
 * finite double, then adjust it, and only then truncate it to an integer.
 */
#include "site/support/updates/reply_numbers.hpp"

#include <cmath>
#include <limits>

namespace zuv::site::support {

std::optional<double> finite_number(const nlohmann::json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    // Integers beyond 2^53 may lose their last digits here: 9007199254740993 becomes
    // 9007199254740992.
    const double number = value.get<double>();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// NaN would pass both range tests and reach the cast, so the value must be finite. 2.9 gives 2 and
// -2.9 gives -2.
std::int64_t truncate_to_int64(double value) {
    // 2^63 is exact as a double; every double below it and above -2^63 converts.
    constexpr double bound = 9223372036854775808.0;
    if (value >= bound) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -bound) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

} // namespace zuv::site::support
