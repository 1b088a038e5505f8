// The readers of the official content records, one row per value over all of them and the
// flag and text readers they share with the management records.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/json.hpp"

namespace zuv::json {
namespace {

// Sends each JSON literal of one table through six field readers, so that a row shows the same
// value as an integer, a page number, a flag, a text and a list. The parameterised test parses the
// literal without checking the result, so a row must hold well-formed JSON. These integer rules
// differ from the count readers of the other suites: fractions round to the nearest whole number
// with halves away from zero, and texts are read as decimal floats, so "41.5" gives 42 instead of
// being refused.
constexpr std::int64_t official_max64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t official_min64 = std::numeric_limits<std::int64_t>::min();

using Texts = std::vector<std::string>;

// Rows are filled by position, so a new column has to be added to every row in the same place.
struct OfficialReaderRow {
    const char* value; // JSON text
    // Empty means the value holds no number at all, which is not the same as zero: "NaN" reads as
    // 0, while "12abc" reads as nothing.
    std::optional<std::int64_t> integer;
    // A page is the rounded integer when it lies from 1 to 999: 999.4 rounds to 999 and stays,
    // 999.6 rounds to 1000 and is dropped. The range has to be tested before narrowing to 32 bits,
    // because 4294967297 would wrap to page 1.
    std::optional<std::uint32_t> page;
    // Flags do not go through the integer reader: the text " 1" is the integer 1 but a false flag,
    // and the number 2 is true while the text "2" is false.
    bool flag;
    std::optional<std::string> text;
    // Empty both for a value that is no list and for a list without texts. Empty strings inside an
    // array are kept.
    Texts list;
};

class OfficialReaders : public ::testing::TestWithParam<OfficialReaderRow> {};

TEST_P(OfficialReaders, ReadEveryValueWithoutFailing) {
    const OfficialReaderRow& row = GetParam();
    const nlohmann::json value = *parse_value(row.value);
    EXPECT_EQ(read_lenient_integer(value), row.integer);
    // The expectation comes from the integer column, which ties both readers to one rule: they may
    // differ only where there is no number.
    EXPECT_EQ(read_lenient_integer_or_zero(value), row.integer.value_or(0));
    EXPECT_EQ(read_next_page_number(value), row.page);
    EXPECT_EQ(read_lenient_flag(value), row.flag);
    EXPECT_EQ(read_lenient_text(value), row.text);
    EXPECT_EQ(read_lenient_text_list(value), row.list);
}

// One constant serves the integer, page and text columns, because nullopt converts to each of
// their optional types.
const auto none = std::nullopt;

// Texts reach values that JSON numbers cannot: "1e400" and "inf" overflow to the upper bound,
// "1e-400" sinks to 0 and "NaN" counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Values, OfficialReaders,
    ::testing::Values(
        // Doubles far outside the range are clamped before they are converted.
        OfficialReaderRow{"1e300", official_max64, none, true, "1e300", {}},
        OfficialReaderRow{"-1e300", official_min64, none, true, "-1e300", {}},
        OfficialReaderRow{"1e30", official_max64, none, true, "1e30", {}},
        OfficialReaderRow{
            "18446744073709551615", official_max64, none, true, "18446744073709551615", {}},
        OfficialReaderRow{
            "-9223372036854775808", official_min64, none, true, "-9223372036854775808", {}},
        OfficialReaderRow{"7", 7, 7, true, "7", {}},
        OfficialReaderRow{"-5", -5, none, true, "-5", {}},
        OfficialReaderRow{"0", 0, none, false, "0", {}},
        OfficialReaderRow{"2.5", 3, 3, true, "2.5", {}},
        OfficialReaderRow{"-2.5", -3, none, true, "-2.5", {}},
        OfficialReaderRow{"7.5", 8, 8, true, "7.5", {}},
        OfficialReaderRow{"2.4", 2, 2, true, "2.4", {}},
        OfficialReaderRow{"0.5", 1, 1, true, "0.5", {}},
        OfficialReaderRow{"4.0", 4, 4, true, "4.0", {}},
        OfficialReaderRow{"999", 999, 999, true, "999", {}},
        OfficialReaderRow{"999.4", 999, 999, true, "999.4", {}},
        OfficialReaderRow{"999.6", 1000, none, true, "999.6", {}},
        OfficialReaderRow{"1000", 1000, none, true, "1000", {}},
        OfficialReaderRow{"4294967297", 4294967297, none, true, "4294967297", {}},
        // Texts: trimmed, read as a decimal float, the words in any letter case.
        OfficialReaderRow{R"(" 12 ")", 12, 12, false, " 12 ", {}},
        OfficialReaderRow{"\"\u00a012\u3000\"", 12, 12, false, "\u00a012\u3000", {}},
        OfficialReaderRow{R"("+7")", 7, 7, false, "+7", {}},
        OfficialReaderRow{R"("1e3")", 1000, none, false, "1e3", {}},
        OfficialReaderRow{R"(" 41.5 ")", 42, 42, false, " 41.5 ", {}},
        OfficialReaderRow{R"("-2.5")", -3, none, false, "-2.5", {}},
        OfficialReaderRow{R"("2")", 2, 2, false, "2", {}},
        OfficialReaderRow{R"("1")", 1, 1, true, "1", {}},
        OfficialReaderRow{R"("1e400")", official_max64, none, false, "1e400", {}},
        OfficialReaderRow{R"("1e-400")", 0, none, false, "1e-400", {}},
        OfficialReaderRow{R"("inf")", official_max64, none, false, "inf", {}},
        OfficialReaderRow{R"("-Infinity")", official_min64, none, false, "-Infinity", {}},
        OfficialReaderRow{R"("NaN")", 0, none, false, "NaN", {}},
        OfficialReaderRow{R"("nan")", 0, none, false, "nan", {}},
        OfficialReaderRow{R"("12abc")", none, none, false, "12abc", {}},
        OfficialReaderRow{R"("1,5")", none, none, false, "1,5", {}},
        OfficialReaderRow{R"("1,000")", none, none, false, "1,000", {}},
        OfficialReaderRow{R"("")", none, none, false, none, {}},
        OfficialReaderRow{R"("  ")", none, none, false, "  ", {}},
        OfficialReaderRow{R"("e5")", none, none, false, "e5", {}},
        OfficialReaderRow{R"("1e")", none, none, false, "1e", {}},
        OfficialReaderRow{R"("0x10")", none, none, false, "0x10", {}},
        OfficialReaderRow{R"("true")", none, none, true, "true", {}},
        OfficialReaderRow{R"("True")", none, none, false, "True", {}},
        OfficialReaderRow{R"(" 1")", 1, 1, false, " 1", {}},
        // Neither numbers nor texts.
        OfficialReaderRow{"true", none, none, true, none, {}},
        OfficialReaderRow{"false", none, none, false, none, {}},
        OfficialReaderRow{"null", none, none, false, none, {}},
        OfficialReaderRow{"{}", none, none, false, none, {}},
        OfficialReaderRow{"[]", none, none, false, none, {}},
        OfficialReaderRow{R"(["a",1,"",null])", none, none, false, none, {"a", ""}},
        // A text holding an array is read as one, only when every element is a text.
        OfficialReaderRow{
            R"(" [\"x\", \"y\"] ")", none, none, false, R"( ["x", "y"] )", {"x", "y"}},
        OfficialReaderRow{R"("[\"x\",2]")", none, none, false, R"(["x",2])", {}},
        OfficialReaderRow{R"("a,b")", none, none, false, "a,b", {}},
        OfficialReaderRow{R"("[\"x\"] 1")", none, none, false, R"(["x"] 1)", {}}));

} // namespace
} // namespace zuv::json
