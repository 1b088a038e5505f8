/*
 * Formats a time point as UTC text by splitting it into a calendar day and the time within that
 * day.
 */
#include "installer/records/now_text.hpp"

#include <cstdint>

#include <fmt/format.h>

namespace zuv::installer {

std::string utc_timestamp_text(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    const auto nanos = time_point_cast<nanoseconds>(moment);
    // floor rounds towards the past, so a moment before 1970 still gets a non-negative time of
    // day.
    const sys_days day = floor<days>(nanos);
    const year_month_day date(day);
    const hh_mm_ss<nanoseconds> time(nanos - day);
    std::string text =
        fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                    static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                    time.hours().count(), time.minutes().count(), time.seconds().count());
    std::int64_t fraction = time.subseconds().count();
    if (fraction != 0) {
        int digits = 9;
        // 5000000 ns shrinks to 5 with 3 digits left, and the zero padding gives ".005". A zero
        // fraction would loop forever, hence the test above.
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        text += fmt::format(".{:0{}}", fraction, digits);
    }
    text += 'Z';
    return text;
}

std::string now_text() {
    // The system clock is CLOCK_REALTIME, to the nanosecond.
    return utc_timestamp_text(std::chrono::system_clock::now());
}

} // namespace zuv::installer
