// Timestamps: RFC 3339 in UTC, the fraction of the second only when it is not zero and then
// without trailing zeros.

#include <chrono>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "installer/records/now_text.hpp"

namespace zuv::installer {
namespace {

using namespace std::chrono;

// Formats fixed moments and compares them with the exact text, then checks the current time
// against the same form by pattern. The fixed cases run from the epoch through a leap day to
// single nanoseconds.
struct TimestampCase {
    sys_time<nanoseconds> moment;
    std::string text;
};

TEST(Timestamp, WritesTheDateTheTimeAndOnlyTheDigitsOfTheFractionThatCount) {
    const sys_days leap_day = 2024y / February / 29;
    for (const TimestampCase& c : {
             TimestampCase{sys_days(1970y / January / 1), "1970-01-01T00:00:00Z"},
             TimestampCase{leap_day + 23h + 59min + 59s, "2024-02-29T23:59:59Z"},
             TimestampCase{leap_day + 500ms, "2024-02-29T00:00:00.5Z"},
             TimestampCase{leap_day + 120ms, "2024-02-29T00:00:00.12Z"},
             TimestampCase{leap_day + 1ns, "2024-02-29T00:00:00.000000001Z"},
             TimestampCase{leap_day + 123456789ns, "2024-02-29T00:00:00.123456789Z"},
             TimestampCase{leap_day + 7s + 10us, "2024-02-29T00:00:07.00001Z"},
         }) {
        // The cast moves the moment to the system clock's own tick; the 1ns case keeps its digit
        // only where that tick is a nanosecond.
        EXPECT_EQ(utc_timestamp_text(time_point_cast<system_clock::duration>(c.moment)), c.text);
    }
}

TEST(Timestamp, NowIsInTheSameForm) {
    // A fraction may be missing, but one that is there has one to nine digits and ends in a
    // nonzero one.
    EXPECT_TRUE(std::regex_match(now_text(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{0,8}[1-9])?Z)")))
        << now_text();
}

} // namespace
} // namespace zuv::installer
