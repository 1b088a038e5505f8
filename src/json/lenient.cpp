// The lenient field readers of the site replies.

#include "json/lenient.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "json/record.hpp"
#include "json/writer.hpp"
#include "text/white_space.hpp"

namespace zuv::json {
namespace {

// Converts JSON values, or the text of a JSON string, to integers, texts, flags, lists and times,
// answering a default or none where a value does not fit. The readers branch on the value's JSON
// type and hand number texts to one of two parsers: parse_decimal takes whole digits,
// parse_decimal_float also fractions and exponents. Numbers are either truncated by
// saturating_integer or rounded by rounded_clamped, so 2.5 gives 2 on the first path and 3 on the
// second. Date-times are cut into pieces and added up in 128 bits. No state is shared, so calls
// may come in any order.
constexpr std::int64_t i64_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t i64_min = std::numeric_limits<std::int64_t>::min();

// The caller must have checked that the value is a number. The comparison is made in the stored
// type, so a large integer is not rounded through a double, and -0.0 counts as zero.
bool is_zero(const nlohmann::json& number) {
    if (number.is_number_float())
        return number.get<double>() == 0.0;
    if (number.is_number_unsigned())
        return number.get<std::uint64_t>() == 0;
    return number.get<std::int64_t>() == 0;
}

// An optional sign and ASCII digits within i64, nothing around them (white space included).
std::optional<std::int64_t> parse_decimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Tested after the sign is taken off, so "", "+" and "-" are all refused here.
    if (text.empty())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const unsigned d = static_cast<unsigned>(c - '0');
        // Checked before the multiplication, which would wrap silently. With 1844674407370955161
        // so far, a next digit 5 still fits (it gives the largest 64-bit value), while 6 lowers
        // the bound to 1844674407370955160 and is refused.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + d;
    }
    // The magnitude of i64_min, one more than i64_max: a negative text may reach it, a positive
    // one must stay below.
    constexpr std::uint64_t limit = std::uint64_t{1} << 63;
    if (negative) {
        if (magnitude > limit)
            return std::nullopt;
        // The limit itself is answered apart, because its positive counterpart does not exist in
        // i64 and so cannot be negated.
        return magnitude == limit ? i64_min : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude >= limit)
        return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

} // namespace

std::int64_t saturating_integer(const nlohmann::json& number) {
    // Unsigned comes first because is_number_integer is also true for unsigned values, and reading
    // one above i64_max as signed would give a negative number instead of i64_max.
    if (number.is_number_unsigned()) {
        const auto v = number.get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(i64_max) ? i64_max : static_cast<std::int64_t>(v);
    }
    if (number.is_number_integer())
        return number.get<std::int64_t>();
    if (!number.is_number_float())
        return 0;
    const double v = std::trunc(number.get<double>());
    if (std::isnan(v))
        return 0;
    // 2^63 is exact as a double, while i64_max is not and would round up to it. Hence >= against
    // 2^63: every double below it converts, and a cast at or above it would be undefined.
    if (v >= 9223372036854775808.0)
        return i64_max;
    if (v <= -9223372036854775808.0)
        return i64_min;
    return static_cast<std::int64_t>(v);
}

std::optional<std::int64_t> parse_lenient_integer_text(std::string_view text) {
    // White space is taken off the outside only: " +5 " gives 5, but "+ 5" gives none, as the
    // space after the sign is no digit.
    return parse_decimal(text::trim_white_space(text));
}

// ---- site people and message replies

std::string lenient_text(const nlohmann::json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number())
        return number_text(value);
    return {};
}

std::optional<std::string> lenient_optional_text(const nlohmann::json& value) {
    if (value.is_string())
        return lenient_text_of_string(value.get_ref<const std::string&>());
    if (value.is_number())
        return number_text(value);
    return std::nullopt;
}

std::int64_t lenient_integer(const nlohmann::json& value) {
    // A text must be a whole number, unlike a JSON number: the number 2.5 gives 2, the text "2.5"
    // does not read and gives 0.
    if (value.is_string())
        return parse_lenient_integer_text(value.get_ref<const std::string&>()).value_or(0);
    if (value.is_number())
        return saturating_integer(value);
    return 0;
}

std::optional<std::int64_t> lenient_optional_integer(const nlohmann::json& value) {
    if (value.is_string())
        return parse_lenient_integer_text(value.get_ref<const std::string&>());
    if (value.is_number())
        return saturating_integer(value);
    return std::nullopt;
}

bool lenient_flag(const nlohmann::json& value) {
    if (value.is_boolean())
        return value.get<bool>();
    // Numbers and texts follow different rules: the number 2 is true, the text "2" is false.
    if (value.is_number())
        return !is_zero(value);
    if (value.is_string())
        return lenient_flag_of_string(value.get_ref<const std::string&>());
    return false;
}

std::vector<std::string> lenient_text_list(const nlohmann::json& value) {
    std::vector<std::string> out;
    if (value.is_array()) {
        // An array is filtered element by element, while a string is read as one list or not at
        // all: the array ["a", 1] gives "a", a string with that same content gives the empty list.
        for (const auto& e : value)
            if (e.is_string())
                out.push_back(e.get<std::string>());
        return out;
    }
    if (value.is_string())
        return lenient_text_list_of_string(value.get_ref<const std::string&>());
    return out;
}

std::optional<std::string> lenient_text_of_string(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    return std::string(text);
}

bool lenient_flag_of_string(std::string_view text) {
    return text == "1" || text == "true";
}

std::vector<std::string> lenient_text_list_of_string(std::string_view text) {
    // The error of a failed read is dropped here; the caller cannot tell it from an empty list.
    auto list = read<std::vector<std::string>>(text);
    if (list)
        return std::move(*list);
    return {};
}

namespace {

bool all_digits(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::int64_t two_digits(std::string_view text) {
    // Needs at least two characters, already checked to be digits. It looks at the first two only,
    // so callers may pass a longer slice: "05:30" gives 5.
    return (text[0] - '0') * 10 + (text[1] - '0');
}

// Takes a trailing offset off the time part and answers it in minutes east of UTC: "Z" (every
// trailing one), or a sign with hh, hhmm or hh:mm. No offset is 0.
std::int64_t take_offset(std::string_view& time) {
    if (time.ends_with('Z')) {
        while (time.ends_with('Z'))
            time.remove_suffix(1);
        return 0;
    }
    const auto signed_at = [&](std::size_t length) {
        // The size test comes first, since the subtraction would wrap for a shorter text and index
        // outside it.
        return time.size() >= length &&
               (time[time.size() - length] == '+' || time[time.size() - length] == '-');
    };
    std::int64_t minutes = 0;
    std::size_t length = 0;
    // For "10:00:00+05:30" the sign stands six from the end, the minutes become 5 * 60 + 30 = 330,
    // and the time is left as "10:00:00".
    if (signed_at(6) && time[time.size() - 3] == ':' &&
        all_digits(time.substr(time.size() - 5, 2)) && all_digits(time.substr(time.size() - 2))) {
        length = 6;
        minutes = two_digits(time.substr(time.size() - 5)) * 60 +
                  two_digits(time.substr(time.size() - 2));
    } else if (signed_at(5) && all_digits(time.substr(time.size() - 4))) {
        length = 5;
        minutes = two_digits(time.substr(time.size() - 4)) * 60 +
                  two_digits(time.substr(time.size() - 2));
    } else if (signed_at(3) && all_digits(time.substr(time.size() - 2))) {
        length = 3;
        minutes = two_digits(time.substr(time.size() - 2)) * 60;
    } else {
        return 0;
    }
    // The sign must be read before the suffix is cut off, since length counts from the old end.
    const bool west = time[time.size() - length] == '-';
    time.remove_suffix(length);
    return west ? -minutes : minutes;
}

// The first piece of `text` before `separator` (the whole text without one); `text` keeps
// what follows the separator, or becomes empty. `found` says whether there was one.
std::string_view take_piece(std::string_view& text, char separator, bool& found) {
    const std::size_t at = text.find(separator);
    found = at != std::string_view::npos;
    // Without a separator `at` is npos, and substr(0, npos) takes the whole text. With '-',
    // "2024-05-06" gives "2024" and leaves "05-06".
    const std::string_view piece = text.substr(0, at);
    text = found ? text.substr(at + 1) : std::string_view{};
    return piece;
}

// Wide enough for any year and clock the pieces can hold, so that only the result is checked.
__extension__ typedef __int128 Wide;

Wide floor_div(Wide a, Wide b) {
    // Division in C++ cuts toward zero, so -1 / 400 is 0; the era of a year before 0 needs the
    // floor, -1.
    const Wide q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar.
Wide days_from_civil(Wide year, std::int64_t month, std::int64_t day) {
    // Years are counted from March, which puts the leap day at the end of a year. January of year
    // 0 thus becomes year -1, the case that needs floor_div: era -1, year of era 399.
    const Wide y = month <= 2 ? year - 1 : year;
    const Wide era = floor_div(y, 400);
    const Wide yoe = y - era * 400;
    const Wide mp = month >= 3 ? month - 3 : month + 9;
    // An era of 400 years has 146097 days, and (153 * mp + 2) / 5 is the days before month mp
    // counted from March (April, 1, gives 31). For 1970-01-01: y 1969, era 4, yoe 369, mp 10, so
    // 584388 + 134685 + 92 - 3 + 306 + 0 - 719468 = 0.
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + (153 * mp + 2) / 5 + day - 1 - 719468;
}

// parse_date_time of a text already trimmed.
std::optional<std::int64_t> date_time_of_trimmed(std::string_view text) {
    const std::size_t t = text.find('T');
    if (t == std::string_view::npos)
        return std::nullopt;
    std::string_view date = text.substr(0, t);
    std::string_view time = text.substr(t + 1);

    bool found = false;
    // A leading '-' acts as the separator and leaves an empty year piece, so a negative year gives
    // none.
    const auto year = parse_decimal(take_piece(date, '-', found));
    if (!found)
        return std::nullopt;
    const auto month = parse_decimal(take_piece(date, '-', found));
    if (!found)
        return std::nullopt;
    // The day is the last piece and needs no separator after it, so `found` is not tested.
    const auto day = parse_decimal(take_piece(date, '-', found));
    if (!year || !month || !day)
        return std::nullopt;

    // The offset must come off first: it stands at the very end, behind the fraction, and would
    // otherwise be left in the fraction or the second.
    const std::int64_t offset_minutes = take_offset(time);
    std::string_view clock = take_piece(time, '.', found);
    std::string fraction = found ? std::string(time) : std::string("0");
    const auto hour = parse_decimal(take_piece(clock, ':', found));
    // An hour alone is refused: the ':' before the minute is required.
    if (!found)
        return std::nullopt;
    const auto minute = parse_decimal(take_piece(clock, ':', found));
    // The ':' after the minute is optional: "10:05" reads as "10:05:00".
    const bool has_second = found;
    if (!hour || !minute)
        return std::nullopt;
    const std::int64_t second =
        has_second ? parse_decimal(take_piece(clock, ':', found)).value_or(0) : 0;
    // Padding on the right makes the digits thousandths: "5" becomes "500", 500 ms. The cut below
    // takes "123456" to 123, without rounding.
    while (fraction.size() < 3)
        fraction.push_back('0');
    const auto milliseconds = parse_decimal(std::string_view(fraction).substr(0, 3));
    if (!milliseconds)
        return std::nullopt;
    // days_from_civil relies on a month from 1 to 12, so this check has to come before it.
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;

    const Wide days = days_from_civil(*year, *month, *day);
    // The hour and minute may be any i64 and are added to a Wide; the second and the offset are
    // widened by hand, because their products are formed on their own. 1970-01-02T01:00+01:00
    // gives (1 * 24 + 1) * 60 * 60000 = 90000000, less 60 * 60000, so 86400000.
    const Wide count = ((days * 24 + *hour) * 60 + *minute) * 60000 + Wide{second} * 1000 +
                       *milliseconds - Wide{offset_minutes} * 60000;
    if (count > i64_max || count < i64_min)
        return std::nullopt;
    return static_cast<std::int64_t>(count);
}

} // namespace

std::optional<std::int64_t> parse_date_time(std::string_view text) {
    return date_time_of_trimmed(text::trim_white_space(text));
}

std::optional<std::int64_t> lenient_time(const nlohmann::json& value) {
    if (value.is_string()) {
        const std::string_view text = text::trim_white_space(value.get_ref<const std::string&>());
        // Plain digits are tried first, so "2024" is 2024 milliseconds and not a year. Digits
        // beyond i64 fall through to the date-time reading, which finds no 'T' and gives none.
        if (const auto number = parse_decimal(text))
            return number;
        return date_time_of_trimmed(text);
    }
    if (value.is_number())
        return saturating_integer(value);
    return std::nullopt;
}

// ---- site discussions and community management

bool read_lenient_bool(const nlohmann::json& value) {
    return lenient_flag(value);
}

// The same conversions as the people readers: the two families agree on these.
std::int64_t read_lenient_count(const nlohmann::json& value) {
    return lenient_integer(value);
}

std::int64_t read_lenient_int(const nlohmann::json& value) {
    // Booleans are answered here because read_lenient_count would give 0 for true.
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    return read_lenient_count(value);
}

std::optional<std::int64_t> read_lenient_optional_int(const nlohmann::json& value) {
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    // The parser's none is passed on: "abc" gives none here, but 0 from read_lenient_int.
    if (value.is_string())
        return parse_lenient_integer_text(value.get_ref<const std::string&>());
    if (value.is_number())
        return saturating_integer(value);
    return std::nullopt;
}

std::optional<std::string> read_lenient_cursor(const nlohmann::json& value) {
    return lenient_optional_text(value);
}

std::int64_t lenient_count(const nlohmann::json& value) {
    return read_lenient_int(value);
}

std::optional<std::int64_t> lenient_optional_count(const nlohmann::json& value) {
    return read_lenient_optional_int(value);
}

bool read_lenient_flag(const nlohmann::json& value) {
    return lenient_flag(value);
}

std::optional<std::string> read_lenient_text(const nlohmann::json& value) {
    return lenient_optional_text(value);
}

std::map<std::string, std::int64_t> lenient_count_map(const nlohmann::json& value) {
    std::map<std::string, std::int64_t> counts;
    if (value.is_object()) {
        for (const auto& [key, entry] : value.items()) {
            // An entry that does not convert keeps its key with 0: {"a": "x", "b": "7"} gives a 0
            // and b 7.
            counts.insert_or_assign(key, lenient_count(entry));
        }
    }
    return counts;
}

std::vector<std::vector<std::int64_t>> lenient_count_grid(const nlohmann::json& value) {
    std::vector<std::vector<std::int64_t>> rows;
    if (!value.is_array()) {
        return rows;
    }
    rows.reserve(value.size());
    for (const nlohmann::json& element : value) {
        // The row is added before the element is looked at, so row numbers match the element
        // numbers of the input: [[1, "2"], null, [true]] gives {1, 2}, {} and {1}.
        std::vector<std::int64_t>& row = rows.emplace_back();
        if (element.is_array()) {
            row.reserve(element.size());
            for (const nlohmann::json& cell : element) {
                row.push_back(lenient_count(cell));
            }
        }
    }
    return rows;
}

// ---- site official content

namespace {

// Rounded half away from zero, then held to the signed 64-bit range; nan is 0. The bounds are
// compared as doubles before any conversion, which is only defined inside the range.
std::int64_t rounded_clamped(double v) {
    // Nan has to leave first: both bound checks below are false for it, and it would reach the
    // cast.
    if (std::isnan(v))
        return 0;
    const double r = std::round(v);
    if (r >= 9223372036854775808.0)
        return i64_max;
    if (r <= -9223372036854775808.0)
        return i64_min;
    return static_cast<std::int64_t>(r);
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    // Texts of different lengths are unequal, and only ASCII letters are folded.
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

std::size_t digit_run(std::string_view text, std::size_t at) {
    // `at` may equal the text's size, as it does after the '.' of "5."; the run is then 0.
    std::size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return end - at;
}

// A decimal float as the whole text: [+-] then inf, infinity or nan in any case, or digits
// with an optional fraction (".5" and "5." included) and an optional exponent.
std::optional<double> parse_decimal_float(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        // std::from_chars takes no '+', so the sign is removed here and applied to the result. A
        // second sign, as in "--5", is then no digit and is refused by the scan below.
        text.remove_prefix(1);
    }
    const double sign = negative ? -1.0 : 1.0;
    if (equals_ignoring_case(text, "inf") || equals_ignoring_case(text, "infinity"))
        return sign * std::numeric_limits<double>::infinity();
    if (equals_ignoring_case(text, "nan"))
        return std::numeric_limits<double>::quiet_NaN();
    // The scan checks the whole form before std::from_chars, which by itself would accept a
    // readable beginning such as the 12 of "12abc". For "12.5e3" `at` moves 2, 4, 6 and ends at
    // the size.
    std::size_t at = 0;
    const std::size_t whole = digit_run(text, at);
    at += whole;
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = digit_run(text, at + 1);
        at += 1 + fraction;
    }
    // At least one digit is needed on either side of the point: "." and "e5" are refused, as is
    // the empty text.
    if (whole == 0 && fraction == 0)
        return std::nullopt;
    bool negative_exponent = false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t e = at + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            negative_exponent = text[e] == '-';
            ++e;
        }
        const std::size_t digits = digit_run(text, e);
        // An exponent mark needs digits after it: "5e" and "5e+" are refused.
        if (digits == 0)
            return std::nullopt;
        at = e + digits;
    }
    if (at != text.size())
        return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Too small to hold is 0, too large infinite.
        v = negative_exponent ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return sign * v;
}

} // namespace

std::optional<std::int64_t> read_lenient_integer(const nlohmann::json& value) {
    // Integers are handled before doubles and never pass through one, so they keep their exact
    // value up to i64_max.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(i64_max) ? i64_max : static_cast<std::int64_t>(v);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float())
        return rounded_clamped(value.get<double>());
    if (value.is_string())
        return lenient_integer_of_string(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<std::int64_t> lenient_integer_of_string(std::string_view text) {
    // Whole numbers in a text pass through a double too, so "1e3" gives 1000 and
    // "9007199254740993" gives 9007199254740992. "inf" gives i64_max.
    const auto v = parse_decimal_float(text::trim_white_space(text));
    if (!v)
        return std::nullopt;
    return rounded_clamped(*v);
}

std::int64_t read_lenient_integer_or_zero(const nlohmann::json& value) {
    return read_lenient_integer(value).value_or(0);
}

std::vector<std::string> read_lenient_text_list(const nlohmann::json& value) {
    return lenient_text_list(value);
}

std::optional<std::uint32_t> read_next_page_number(const nlohmann::json& value) {
    const auto page = read_lenient_integer(value);
    // The range is checked on the rounded 64-bit value, before it is narrowed: 0.5 becomes page 1,
    // 999.4 page 999, and 999.5 rounds to 1000 and gives none.
    if (!page || *page < 1 || *page > 999)
        return std::nullopt;
    return static_cast<std::uint32_t>(*page);
}

} // namespace zuv::json
