/*
 * Turns an RFC 3339 date-time into UTC milliseconds in one pass from left to right. A single
 * position is handed from helper to helper, each moving it past what it accepted, so the fields
 * have to be read in text order. The first field that does not fit ends the parse with an empty
 * result, and the numbers are combined only once the whole text has been consumed.
 */
#include "reports/rfc3339_time.hpp"

namespace zuv::reports {
namespace {

// Reads exactly `count` ASCII digits at `at`, moving past them.
std::optional<int> digits(std::string_view text, std::size_t& at, std::size_t count) {
    // The position moves only on success, and text that ends too early is refused before any
    // character is read.
    if (at + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    at += count;
    return value;
}

bool expect(std::string_view text, std::size_t& at, char wanted) {
    if (at >= text.size() || text[at] != wanted) {
        return false;
    }
    ++at;
    return true;
}

bool is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table as month - 1, so callers must have checked that it lies in 1 to 12.
int days_in_month(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
std::int64_t days_from_civil(int year, int month, int day) {
    // Counts years from March, so a leap day falls at the end of its year. 1970-01-01 becomes year
    // 1969, era 4, year of era 369 and day of year 306; that makes day 135080 of the era, and 4 *
    // 146097 + 135080 - 719468 is 0.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto year_of_era = static_cast<unsigned>(year - era * 400);
    const auto day_of_year =
        static_cast<unsigned>((153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1);
    const unsigned day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + static_cast<std::int64_t>(day_of_era) - 719468;
}

} // namespace

std::optional<std::int64_t> parse_rfc3339_milliseconds(std::string_view text) {
    std::size_t at = 0;
    const auto year = digits(text, at, 4);
    if (!year || !expect(text, at, '-')) {
        return std::nullopt;
    }
    const auto month = digits(text, at, 2);
    if (!month || *month < 1 || *month > 12 || !expect(text, at, '-')) {
        return std::nullopt;
    }
    const auto day = digits(text, at, 2);
    // Year and month are already valid here, so 29 February passes in 2024 and is refused in 2023.
    if (!day || *day < 1 || *day > days_in_month(*year, *month)) {
        return std::nullopt;
    }
    if (at >= text.size() || (text[at] != 'T' && text[at] != 't' && text[at] != ' ')) {
        return std::nullopt;
    }
    ++at;
    const auto hour = digits(text, at, 2);
    if (!hour || *hour > 23 || !expect(text, at, ':')) {
        return std::nullopt;
    }
    const auto minute = digits(text, at, 2);
    if (!minute || *minute > 59 || !expect(text, at, ':')) {
        return std::nullopt;
    }
    const auto second = digits(text, at, 2);
    if (!second || *second > 59) {
        return std::nullopt;
    }
    int milliseconds = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        std::size_t fraction_digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Digits past the third are consumed but not added, so a fraction of any length cannot
            // overflow the int.
            if (fraction_digits < 3) {
                milliseconds = milliseconds * 10 + (text[at] - '0');
            }
            ++fraction_digits;
            ++at;
        }
        if (fraction_digits == 0) {
            return std::nullopt;
        }
        // Scales a short fraction up to thousandths: ".5" reads as 5 and becomes 500, ".05"
        // becomes 50.
        for (std::size_t i = fraction_digits; i < 3; ++i) {
            milliseconds *= 10;
        }
    }
    std::int64_t offset_minutes = 0;
    if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        ++at;
        const auto offset_hours = digits(text, at, 2);
        if (!offset_hours || *offset_hours > 23 || !expect(text, at, ':')) {
            return std::nullopt;
        }
        const auto offset_rest = digits(text, at, 2);
        if (!offset_rest || *offset_rest > 59) {
            return std::nullopt;
        }
        offset_minutes = sign * (*offset_hours * 60 + *offset_rest);
    } else {
        return std::nullopt;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    // The offset is subtracted to reach UTC: 08:30 at +03:00 is 05:30Z. The day count is 64-bit,
    // which keeps the product from overflowing.
    const std::int64_t seconds = days_from_civil(*year, *month, *day) * 86400 + *hour * 3600 +
                                 *minute * 60 + *second - offset_minutes * 60;
    // Also holds before 1970: half a second before the epoch is -1 * 1000 + 500 = -500.
    return seconds * 1000 + milliseconds;
}

} // namespace zuv::reports
