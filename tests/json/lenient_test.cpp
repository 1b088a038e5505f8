// The lenient field readers of both families, with their edge cases.

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/json.hpp"

namespace zuv::json {
namespace {

// Feeds JSON literals to forgiving field readers, which answer a value of the wrong kind with a
// fallback instead of an error, and pins that answer. Single values are parsed by the helper
// below, which unpacks the result without a check, so their literals must be well-formed JSON. The
// groups cover separate sets of readers that look alike but part at the edges: true is 0 to
// lenient_integer and read_lenient_count, yet 1 to read_lenient_int and lenient_count. The last
// tests move on to a record field, nested arrays and a bare Reader.
nlohmann::json j(const char* text) {
    return *parse_value(text);
}

// Numbers past the signed 64-bit range clamp to these bounds, while whole-number texts past it
// count as unreadable: 1e30 gives max64, but the text "9223372036854775808" gives 0.
constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();

TEST(LenientPeopleReaders, Texts) {
    EXPECT_EQ(lenient_text(j("42")), "42");
    EXPECT_EQ(lenient_text(j("1.5")), "1.5");
    EXPECT_EQ(lenient_text(j("1e21")), "1e21");
    EXPECT_EQ(lenient_text(j("\"\"")), "");
    for (const char* other : {"true", "null", "[]", "{}"}) {
        EXPECT_EQ(lenient_text(j(other)), "") << other;
        EXPECT_EQ(lenient_optional_text(j(other)), std::nullopt) << other;
    }
    // An empty text counts as absent here, although lenient_text returns it as it is. Neither
    // blanks nor their position matter otherwise: " a " comes back untrimmed.
    EXPECT_EQ(lenient_optional_text(j("\"\"")), std::nullopt);
    EXPECT_EQ(lenient_optional_text(j("\" a \"")), " a ");
    EXPECT_EQ(lenient_optional_text(j("7")), "7");
}

TEST(LenientPeopleReaders, Flags) {
    // A number is compared with zero before any cut to an integer, since -0.5 would otherwise
    // become 0 and read as false.
    for (const char* yes : {"\"true\"", "\"1\"", "2", "true", "-0.5"})
        EXPECT_TRUE(lenient_flag(j(yes))) << yes;
    for (const char* no : {"\"TRUE\"", "\"yes\"", "\"0\"", "0", "0.0", "null", "{}", "false"})
        EXPECT_FALSE(lenient_flag(j(no))) << no;
}

TEST(LenientPeopleReaders, Integers) {
    EXPECT_EQ(lenient_integer(j("\" 12 \"")), 12);
    // Trimming covers blanks beyond ASCII: the compiler turns the two escapes into a no-break
    // space and an ideographic space, and the JSON text holds those characters raw.
    EXPECT_EQ(lenient_integer(j("\"\u00a012\u3000\"")), 12);
    EXPECT_EQ(lenient_integer(j("\"+7\"")), 7);
    // A text must be a whole number from end to end and fit 64 bits; "12a" does not yield 12, and
    // twenty digits do not clamp.
    for (const char* zero : {"\"12a\"", "\"\"", "\"12345678901234567890\"", "true", "null", "[]"}) {
        EXPECT_EQ(lenient_integer(j(zero)), 0) << zero;
    }
    for (const char* absent : {"\"12a\"", "\"\"", "\"12345678901234567890\"", "true", "null"})
        EXPECT_EQ(lenient_optional_integer(j(absent)), std::nullopt) << absent;
    EXPECT_EQ(lenient_integer(j("3.9")), 3);
    EXPECT_EQ(lenient_integer(j("-2.5")), -2);
    EXPECT_EQ(lenient_integer(j("1e30")), max64);
    // This is 2^64-1, which fits an unsigned integer but not a signed one; a plain cast would give
    // -1.
    EXPECT_EQ(lenient_integer(j("18446744073709551615")), max64);
    EXPECT_EQ(lenient_optional_integer(j("\"-3\"")), -3);
}

TEST(LenientPeopleReaders, TextLists) {
    EXPECT_EQ(lenient_text_list(j(R"(["a", 1, "b"])")), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(lenient_text_list(j(R"(" [\"a\", \"b\"] ")")), (std::vector<std::string>{"a", "b"}));
    // One element that is no text empties a list held inside a string, whereas a real array just
    // drops such elements, as the 1 in the first case.
    EXPECT_TRUE(lenient_text_list(j(R"("[\"a\", 1]")")).empty());
    EXPECT_TRUE(lenient_text_list(j(R"("x")")).empty());
    EXPECT_TRUE(lenient_text_list(j("5")).empty());
}

TEST(LenientDiscussionReaders, Counts) {
    EXPECT_EQ(read_lenient_count(j("\"12\"")), 12);
    EXPECT_EQ(read_lenient_count(j("\" 7 \"")), 7);
    EXPECT_EQ(read_lenient_count(j("\"7.5\"")), 0);
    EXPECT_EQ(read_lenient_count(j("\"12abc\"")), 0);
    EXPECT_EQ(read_lenient_count(j("7.9")), 7);
    EXPECT_EQ(read_lenient_count(j("-2.5")), -2);
    EXPECT_EQ(read_lenient_count(j("true")), 0);
    EXPECT_EQ(read_lenient_count(j("null")), 0);
    EXPECT_EQ(read_lenient_count(j("1e30")), max64);
    EXPECT_EQ(read_lenient_count(j("18446744073709551615")), max64);
    EXPECT_EQ(read_lenient_count(j("-1e30")), min64);
    EXPECT_EQ(read_lenient_count(j("[1,{\"a\":2}]")), 0);
}

TEST(LenientDiscussionReaders, Ints) {
    EXPECT_EQ(read_lenient_int(j("true")), 1);
    EXPECT_EQ(read_lenient_int(j("false")), 0);
    EXPECT_EQ(read_lenient_int(j("\"-3\"")), -3);
    EXPECT_EQ(read_lenient_int(j("\"+5\"")), 5);
    EXPECT_EQ(read_lenient_int(j("{}")), 0);
    // The lowest value has no positive counterpart in 64 bits, so reading the digits first and
    // negating afterwards would overflow.
    EXPECT_EQ(read_lenient_int(j("\"-9223372036854775808\"")), min64);
    EXPECT_EQ(read_lenient_int(j("\"9223372036854775808\"")), 0);
    EXPECT_EQ(read_lenient_optional_int(j("null")), std::nullopt);
    EXPECT_EQ(read_lenient_optional_int(j("\"abc\"")), std::nullopt);
    EXPECT_EQ(read_lenient_optional_int(j("\"15\"")), 15);
    // false is a readable 0, so an optional result still tells it apart from null.
    EXPECT_EQ(read_lenient_optional_int(j("false")), 0);
    EXPECT_EQ(read_lenient_optional_int(j("[]")), std::nullopt);
}

TEST(LenientDiscussionReaders, BoolsAndCursors) {
    for (const char* yes : {"1", "-3", "0.5", "\"1\"", "\"true\"", "true"})
        EXPECT_TRUE(read_lenient_bool(j(yes))) << yes;
    // Zero is false in any spelling, and texts are matched exactly, without trimming or folding
    // case.
    for (const char* no : {"0", "0.0", "-0", "0e5", "\"True\"", "\"yes\"", "\"0\"", "\"\"",
                           "\" true\"", "null", "[]", "{}"})
        EXPECT_FALSE(read_lenient_bool(j(no))) << no;
    // A text cursor passes through untouched; reading it as a number would lose the leading zeros.
    EXPECT_EQ(read_lenient_cursor(j("\"0012\"")), "0012");
    EXPECT_EQ(read_lenient_cursor(j("42")), "42");
    EXPECT_EQ(read_lenient_cursor(j("\" x \"")), " x ");
    for (const char* none : {"\"\"", "null", "false", "[]"})
        EXPECT_EQ(read_lenient_cursor(j(none)), std::nullopt) << none;
}

// The management readers, with the rows of their rules: counts cut fractions toward zero, read
// texts only as whole numbers and count true and false as 1 and 0.
TEST(LenientManagementReaders, CountsAndOptionalCounts) {
    // The two results differ only where the value is unreadable: 0 in one column, nothing in the
    // other. A readable zero such as false gives 0 in both.
    const struct {
        const char* value;
        std::int64_t count;
        std::optional<std::int64_t> optional_count;
    } rows[] = {
        {"12", 12, 12},
        {"12.9", 12, 12},
        {"-12.9", -12, -12},
        {"1e3", 1000, 1000},
        {"2.5e2", 250, 250},
        {"1e300", max64, max64},
        {"-1e300", min64, min64},
        {"18446744073709551615", max64, max64},
        {"\"+7\"", 7, 7},
        {"\" 7 \"", 7, 7},
        {"\"\u00a0-7\u3000\"", -7, -7},
        {"\"7.0\"", 0, std::nullopt},
        {"\"1e3\"", 0, std::nullopt},
        {"\"1,000\"", 0, std::nullopt},
        {"\"\"", 0, std::nullopt},
        {"\"-\"", 0, std::nullopt},
        {"\"9223372036854775808\"", 0, std::nullopt},
        {"\"-9223372036854775808\"", min64, min64},
        {"true", 1, 1},
        {"false", 0, 0},
        {"null", 0, std::nullopt},
        {"[1]", 0, std::nullopt},
        {"{\"a\":1}", 0, std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(lenient_count(j(row.value)), row.count) << row.value;
        EXPECT_EQ(lenient_optional_count(j(row.value)), row.optional_count) << row.value;
    }
}

TEST(LenientManagementReaders, FlagsAndTexts) {
    for (const char* yes : {"1", "-3", "0.5", "2", "\"1\"", "\"true\"", "true"})
        EXPECT_TRUE(read_lenient_flag(j(yes))) << yes;
    for (const char* no :
         {"0", "0.0", "\"TRUE\"", "\" 1\"", "\"yes\"", "\"0\"", "null", "[]", "{}", "false"})
        EXPECT_FALSE(read_lenient_flag(j(no))) << no;
    EXPECT_EQ(read_lenient_text(j("\"a\"")), "a");
    EXPECT_EQ(read_lenient_text(j("\"  \"")), "  ");
    EXPECT_EQ(read_lenient_text(j("42")), "42");
    EXPECT_EQ(read_lenient_text(j("-1")), "-1");
    EXPECT_EQ(read_lenient_text(j("4.0")), "4.0");
    EXPECT_EQ(read_lenient_text(j("4.5")), "4.5");
    for (const char* none : {"\"\"", "false", "true", "null", "[]", "{}"})
        EXPECT_EQ(read_lenient_text(j(none)), std::nullopt) << none;
}

struct CountsHolder {
    std::map<std::string, std::int64_t> counts;
};

constexpr auto json_schema(tag<CountsHolder>) {
    return record<CountsHolder>("CountsHolder",
                                with_reader("counts", &CountsHolder::counts, lenient_count_map));
}

TEST(LenientManagementReaders, CountMapsAreInByteOrderAndKeepTheLaterOfARepeatedKey) {
    using Counts = std::map<std::string, std::int64_t>;
    // The order follows the bytes: "Z" is 0x5A, "a" 0x61, and "ç" starts with 0xC3. An unreadable
    // count such as null keeps its key with 0 instead of dropping the entry.
    EXPECT_EQ(lenient_count_map(j(R"({"b": 1, "a": "5", "\u00e7": true, "Z": null})")),
              (Counts{{"Z", 0}, {"a", 5}, {"b", 1}, {"\u00e7", 1}}));
    for (const char* empty : {"[]", "[[\"a\", 1]]", "null", "3", "\"{}\"", "{}"})
        EXPECT_TRUE(lenient_count_map(j(empty)).empty()) << empty;
    // A record reads the field's value with a repeated key's later value in place.
    const auto read_back = read<CountsHolder>(R"({"counts": {"a": 1, "b": 2, "a": "3"}})");
    ASSERT_TRUE(read_back.has_value()) << read_back.error().message;
    // The repeated "a" ends as 3: its later value replaces the 1 and still goes through the
    // lenient reader, being a text.
    EXPECT_EQ(read_back->counts, (Counts{{"a", 3}, {"b", 2}}));
    EXPECT_EQ(dump(*read_back), R"({"counts":{"a":3,"b":2}})");
}

TEST(LenientManagementReaders, CountGridsKeepEveryRowAndCell) {
    using Grid = std::vector<std::vector<std::int64_t>>;
    // A row that is no array turns into an empty row, so the rows after it keep their index;
    // unreadable cells likewise become 0 in place.
    EXPECT_EQ(lenient_count_grid(j("[[1, 2], 3, []]")), (Grid{{1, 2}, {}, {}}));
    EXPECT_EQ(lenient_count_grid(j(R"([["4", 2.9, null, true], [{}], "x"])")),
              (Grid{{4, 2, 0, 1}, {0}, {}}));
    for (const char* empty : {"[]", "{\"a\": [1]}", "null", "7", "\"[[1]]\""})
        EXPECT_TRUE(lenient_count_grid(j(empty)).empty()) << empty;
}

TEST(LenientReaders, MalformedJsonStillFailsTheRecord) {
    // Leniency covers the kind of a value, not its syntax: the list never closes, so no generic
    // value is completed for a field reader to look at.
    Reader r(R"({"votes":[1,2)");
    nlohmann::json v;
    EXPECT_FALSE(r.read_value(v));
}

} // namespace
} // namespace zuv::json
