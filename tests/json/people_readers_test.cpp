// The people family's field readers and time values against every kind of JSON value, and the
// date-time texts of the site's replies.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/json.hpp"

namespace zuv::json {
namespace {

// Checks seven field readers against the same JSON values, then the date-time parser against texts
// of its own. The first test parses each literal once and hands the one value to all the readers,
// so a row shows where they disagree, such as a date text that is 0 as an integer but 1000 as a
// time. The second calls parse_date_time directly and expects milliseconds since 1970 in UTC, or
// nothing when the text is unreadable or the count leaves 64 bits.
constexpr std::int64_t largest_count = std::numeric_limits<std::int64_t>::max();

using Texts = std::vector<std::string>;

// Filled by position, with the columns in the order in which the loop calls the readers.
struct ReaderCase {
    const char* json;
    // A number gives the text of its parsed value, not of its source: 1.5e3 comes out as "1500.0".
    std::string text;
    // Parts from the plain text where there is nothing to show: an empty string, null or a list
    // gives "" there and no value here.
    std::optional<std::string> optional_text;
    // Fractions are cut toward zero, so -3.9 gives -3, and numbers too large clamp to the maximum.
    std::int64_t integer;
    std::optional<std::int64_t> optional_integer;
    bool flag;
    Texts text_list;
    // Numbers and whole-number texts are taken as the time itself; other texts must be a
    // date-time, with blanks around it allowed. Unlike the integer column there is no fallback to
    // 0, which would be a real moment.
    std::optional<std::int64_t> time;
};

TEST(PeopleReaders, EachReaderAgainstEachKindOfValue) {
    const ReaderCase cases[] = {
        {"18446744073709551615",
         "18446744073709551615",
         "18446744073709551615",
         largest_count,
         largest_count,
         true,
         {},
         largest_count},
        {"1e30", "1e30", "1e30", largest_count, largest_count, true, {}, largest_count},
        {"-3.9", "-3.9", "-3.9", -3, -3, true, {}, -3},
        {"1.5e3", "1500.0", "1500.0", 1500, 1500, true, {}, 1500},
        {"0", "0", "0", 0, 0, false, {}, 0},
        {"\" 7 \"", " 7 ", " 7 ", 7, 7, false, {}, 7},
        {"\"+5\"", "+5", "+5", 5, 5, false, {}, 5},
        {"\"True\"", "True", "True", 0, std::nullopt, false, {}, std::nullopt},
        {"\"true\"", "true", "true", 0, std::nullopt, true, {}, std::nullopt},
        {R"("[\"a\", \"b\"]")", R"(["a", "b"])", R"(["a", "b"])", 0, std::nullopt, false,
         Texts{"a", "b"}, std::nullopt},
        {"\"\"", "", std::nullopt, 0, std::nullopt, false, {}, std::nullopt},
        {"\"soon\"", "soon", "soon", 0, std::nullopt, false, {}, std::nullopt},
        {"\" 1970-01-01T00:00:01Z \"",
         " 1970-01-01T00:00:01Z ",
         " 1970-01-01T00:00:01Z ",
         0,
         std::nullopt,
         false,
         {},
         1000},
        {"null", "", std::nullopt, 0, std::nullopt, false, {}, std::nullopt},
        {"true", "", std::nullopt, 0, std::nullopt, true, {}, std::nullopt},
        {"false", "", std::nullopt, 0, std::nullopt, false, {}, std::nullopt},
        {R"(["x", 7, null, "y"])", "", std::nullopt, 0, std::nullopt, false, Texts{"x", "y"},
         std::nullopt},
        {R"({"a": 1})", "", std::nullopt, 0, std::nullopt, false, {}, std::nullopt},
    };
    for (const ReaderCase& c : cases) {
        const nlohmann::json value = *parse_value(c.json);
        // The literal is printed on failure, since every row shares these same lines.
        EXPECT_EQ(lenient_text(value), c.text) << c.json;
        EXPECT_EQ(lenient_optional_text(value), c.optional_text) << c.json;
        EXPECT_EQ(lenient_integer(value), c.integer) << c.json;
        EXPECT_EQ(lenient_optional_integer(value), c.optional_integer) << c.json;
        EXPECT_EQ(lenient_flag(value), c.flag) << c.json;
        EXPECT_EQ(lenient_text_list(value), c.text_list) << c.json;
        EXPECT_EQ(lenient_time(value), c.time) << c.json;
    }
}

TEST(PeopleReaders, DateTimeTexts) {
    // Month and day must lie in 1 to 12 and 1 to 31, but hours, minutes and seconds may run over,
    // as 25:61:61 does. The first three fraction digits are the milliseconds: .5 is 500, .567891
    // is 567 and .1000 is 100. An offset is subtracted: 00:01:30 is 90000, less 10800000 for
    // +03:00 gives -10710000. February 2024 has 29 days, so its day 31 lands on March 2 and equals
    // the row before it.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"1970-01-01T00:00:01Z", 1000},
        {"1970-01-01T00:00:01.5Z", 1500},
        {"1970-01-01T00:00:01.567891", 1567},
        {"1970-01-01T00:00:01ZZ", 1000},
        {" 1970-01-01T00:00:01Z ", 1000},
        {"1970-01-01T00:01", 60000},
        {"1970-01-01T00:01:xx", 60000}, // an unreadable second counts 0
        {"1970-01-01T00:00:00:99", 0},  // pieces after the third ":" are ignored
        {"1970-01-01-junk-T00:00:01", 1000},
        {"1969-12-31T23:59:59.999Z", -1},
        {"2024-03-02T00:00:00Z", 1709337600000},
        {"2024-02-31T00:00:00Z", 1709337600000}, // the day runs on past the month's end
        {"1970-01-01T25:61:61.1000", 25 * 3600000 + 61 * 60000 + 61000 + 100},
        // The offset is taken off: an offset east of UTC is earlier in UTC.
        {"1970-01-01T00:01:30+03:00", -10710000},
        {"1970-01-01T00:01:30+0300", -10710000},
        {"1970-01-01T00:01:30+03", -10710000},
        {"1970-01-01T00:01:30-01:30", 90000 + 5400000},
        {"1970-01-01T00:01+03:00", 60000 - 10800000},
        {"1970-01-01T00:00:01.5+03:00", 1500 - 10800000},
        {"1970-01-01T00:00:01.500-03:00", 1500 + 10800000},
        // The edges of the signed 64-bit count.
        {"292278994-08-17T07:12:55.807Z", largest_count},
        {"292278994-08-17T07:12:55.808Z", std::nullopt},
        {"292278995-01-01T00:00:00Z", std::nullopt},
        {"9223372036854775807-12-31T23:59:59.999Z", std::nullopt},
        {"1970-01-01T9223372036854775807:00", std::nullopt},
        // Texts that are no date-time.
        {"1970-01-01", std::nullopt},
        {"1970-13-01T00:00", std::nullopt},
        {"1970-00-01T00:00", std::nullopt},
        {"1970-01-00T00:00", std::nullopt},
        {"1970-01-32T00:00", std::nullopt},
        {"1970-01T00:00", std::nullopt},
        {"1970-01-01T12", std::nullopt},
        {"1970-01-01T12Z", std::nullopt},
        {"1970-01-01T00:00:00.ab", std::nullopt},
        {"1970- 01-01T00:00", std::nullopt},
        {"1970-01-01T 00:00", std::nullopt},
        {"99999999999999999999-01-01T00:00", std::nullopt},
        {"", std::nullopt},
        {"soon", std::nullopt},
    };
    // The parser gets the text without any JSON around it, so the blanks in these rows are trimmed
    // by parse_date_time itself.
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(parse_date_time(text), expected) << text;
    }
}

} // namespace
} // namespace zuv::json
