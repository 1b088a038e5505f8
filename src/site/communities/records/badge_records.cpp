/*
 * Reads progress pairs in two ways and writes them in one. json_read is strict and fails with a
 * message on anything but two integers, while read_progress_pair takes numbers and texts leniently
 * and answers none when it can't. convert_my_badges uses the lenient way on the site's values,
 * dropping the entries that give no pair instead of refusing the whole record. Out-of-range values
 * are refused by the first way and held to the nearest 64-bit limit by the second.
 */
#include "site/communities/records/badge_records.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "json/reader.hpp"
#include "json/writer.hpp"
#include "text/white_space.hpp"

namespace zuv::site::communities {
namespace {

constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();

// One strict element of a pair.
bool read_pair_integer(json::Reader& reader, std::int64_t& out) {
    json::Number number;
    if (!reader.read_number(number)) {
        return false;
    }
    if (number.type == json::Number::Type::negative_integer) {
        out = number.signed_value;
        return true;
    }
    // The bound is tested before the cast: 9223372036854775807 passes, and one more falls through
    // to the failure below.
    if (number.type == json::Number::Type::unsigned_integer &&
        number.unsigned_value <= static_cast<std::uint64_t>(int64_max)) {
        out = static_cast<std::int64_t>(number.unsigned_value);
        return true;
    }
    return reader.fail("a progress pair holds two integers within i64, found " +
                       json::describe_number(number));
}

// Rounded half away from zero and held to the signed 64-bit range; NaN gives 0.
std::int64_t held_integer(double value) {
    // NaN must leave first: it compares false with both bounds, and casting it to an integer is
    // undefined.
    if (std::isnan(value)) {
        return 0;
    }
    const double rounded = std::round(value);
    // The bound is 2^63, which a double holds exactly while int64_max does not. ">=" is needed
    // because 2^63 itself no longer fits; the next smaller double does.
    if (rounded >= 9.223372036854775808e18) {
        return int64_max;
    }
    if (rounded <= -9.223372036854775808e18) {
        return int64_min;
    }
    return static_cast<std::int64_t>(rounded);
}

// Whether a decimal text that the double range cannot hold is too large (not too small): the
// position of its first significant digit, moved by its exponent, lies above the point.
bool beyond_double_upwards(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    // Where the first significant digit stands against the decimal point: "1234" gives 4, "0.5"
    // gives 0 and "0.001" gives -2.
    std::int64_t place = 0;
    bool seen_digit = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Leading zeros don't count, so "007" gives 1.
        if (seen_digit || text[i] != '0') {
            seen_digit = true;
            ++place;
        }
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            if (!seen_digit && text[i] == '0') {
                --place;
            } else {
                seen_digit = true;
            }
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::string_view exponent = text.substr(i + 1);
        const bool negative = exponent.starts_with('-');
        // The sign is taken off by hand because from_chars reads no "+".
        if (exponent.starts_with('+') || negative) {
            exponent.remove_prefix(1);
        }
        std::int64_t value = 0;
        // An exponent too long even for 64 bits outweighs the digits, so its sign decides alone.
        if (std::from_chars(exponent.data(), exponent.data() + exponent.size(), value).ec ==
            std::errc::result_out_of_range) {
            return !negative;
        }
        place += negative ? -value : value;
    }
    // "1e400" gives 1 + 400 = 401, too large; "0.001e-400" gives -2 - 400 = -402, too small. Texts
    // a double can hold don't come here, so the exact threshold between those extremes matters
    // little.
    return place > 0;
}

// A text as decimal floating point; none when it does not read whole.
std::optional<std::int64_t> text_integer(std::string_view text) {
    std::string_view number = text::trim_white_space(text);
    bool negative = false;
    std::string_view unsigned_part = number;
    // from_chars refuses a leading "+", so either sign is removed here and applied again to the
    // result.
    if (unsigned_part.starts_with('+') || unsigned_part.starts_with('-')) {
        negative = unsigned_part.front() == '-';
        unsigned_part.remove_prefix(1);
    }
    // A second sign is no number.
    if (unsigned_part.empty() || unsigned_part.front() == '+' || unsigned_part.front() == '-') {
        return std::nullopt;
    }
    double value = 0;
    const char* end = unsigned_part.data() + unsigned_part.size();
    const auto [stop, error] =
        std::from_chars(unsigned_part.data(), end, value, std::chars_format::general);
    // Tested before the error code, because from_chars also reports where an out-of-range number
    // ends: "1e999x" is none, not the largest integer. Text that is no number stops at its
    // beginning and leaves here too.
    if (stop != end) {
        return std::nullopt;
    }
    // No usable value comes with this error, so the direction is read from the text: "1e400" gives
    // int64_max, "-1e400" int64_min and "1e-400" 0.
    if (error == std::errc::result_out_of_range) {
        if (!beyond_double_upwards(unsigned_part)) {
            return 0;
        }
        return negative ? int64_min : int64_max;
    }
    if (error != std::errc()) {
        return std::nullopt;
    }
    // The sign goes back on before rounding: "-2.5" becomes -3. An "inf" is held to the limit on
    // its side.
    return held_integer(negative ? -value : value);
}

std::optional<std::int64_t> pair_element(const nlohmann::json& value) {
    // Must come before the is_number_integer test, which holds for unsigned values as well; there
    // a value past int64_max would be converted without being held.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(int64_max) ? int64_max
                                                              : static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        return held_integer(value.get<double>());
    }
    if (value.is_string()) {
        return text_integer(value.get_ref<const std::string&>());
    }
    return std::nullopt;
}

} // namespace

// Elements are written straight into the pair, so a failure can leave it half filled: [1] sets
// `reached` to 1 and then fails. Use the pair only after true.
bool json_read(json::Reader& reader, ProgressPair& pair) {
    if (!reader.begin_array()) {
        return false;
    }
    // The order of these addresses is the order of the array, and must match json_write.
    for (std::int64_t* element : {&pair.reached, &pair.target}) {
        const json::Step step = reader.next_element();
        if (step == json::Step::failed) {
            return false;
        }
        if (step == json::Step::end) {
            return reader.fail("a progress pair holds two integers, found fewer");
        }
        if (!read_pair_integer(reader, *element)) {
            return false;
        }
    }
    // One more step is needed to consume the end of the array. A failed step gives false without a
    // second message.
    const json::Step after = reader.next_element();
    if (after == json::Step::item) {
        return reader.fail("a progress pair holds two integers, found more");
    }
    return after == json::Step::end;
}

void json_write(json::Writer& writer, const ProgressPair& pair) {
    writer.begin_array();
    writer.number(pair.reached);
    writer.number(pair.target);
    writer.end_array();
}

std::optional<ProgressPair> read_progress_pair(const nlohmann::json& value) {
    // Elements after the second are ignored, unlike in json_read: [3, 10, 99] gives 3 and 10.
    if (!value.is_array() || value.size() < 2) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> reached = pair_element(value[0]);
    const std::optional<std::int64_t> target = pair_element(value[1]);
    if (!reached || !target) {
        return std::nullopt;
    }
    return ProgressPair{.reached = *reached, .target = *target};
}

// Takes the record by value so that badges can be moved out of it. The keys come from a map and
// are distinct, so emplace never meets one already there.
MyBadges convert_my_badges(RawMyBadges raw) {
    MyBadges answer;
    for (Badge& badge : raw.mine) {
        if (!badge.key.empty()) {
            answer.mine.push_back(std::move(badge));
        }
    }
    for (const auto& [key, value] : raw.progress) {
        if (auto pair = read_progress_pair(value)) {
            answer.progress.emplace(key, *pair);
        }
    }
    return answer;
}

} // namespace zuv::site::communities
