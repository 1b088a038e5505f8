// The strict reader's rules: each with its exact message and position.

#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "json/case_name.hpp"
#include "json/json.hpp"

namespace zuv::json {
namespace {

// Pins the strict JSON reader: which texts it refuses, with what message and position, how it
// classes numbers, and how its step-by-step calls behave. Broken texts run through parse_value in
// a table, and the error is compared as rendered text. Other tests drive a Reader by hand, where
// the caller opens a container, asks for the next element or member, and then reads or skips its
// value. A column is the count of characters taken on the line, including the offending one, so an
// empty text fails at column 0.
struct StrictErrorCase {
    const char* name;
    std::string text;
    std::string expected; // Error::to_string()
};

class StrictErrors : public ::testing::TestWithParam<StrictErrorCase> {};

TEST_P(StrictErrors, FailWithMessageAndPosition) {
    const auto& c = GetParam();
    // The limit is the number of containers that may be open at once: 127 nested arrays still
    // read, and the 128th fails.
    const auto value = parse_value(c.text, strict(127));
    // The error may be looked at only when there is no value, so a text that parses by mistake has
    // to end the test here.
    ASSERT_FALSE(value) << c.name;
    EXPECT_EQ(value.error().to_string(), c.expected) << c.name;
}

// nested(3) gives [[[]]]. The innermost array is empty but still counts as a level.
std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Columns can be worked out from the text. A number out of range is reported at its last digit:
// "[-1" and 309 zeros make 312. A repeated key is reported at its closing quote, column 10 in the
// first such row. In the object row the five characters before the arrays add to the 127th
// bracket, which is the 128th level, giving 132. The last argument generates the test names, which
// GoogleTest requires to be unique.
INSTANTIATE_TEST_SUITE_P(
    Table, StrictErrors,
    ::testing::Values(
        StrictErrorCase{"empty", "", "EOF while parsing a value at line 1 column 0"},
        StrictErrorCase{"blank", "  \n ", "EOF while parsing a value at line 2 column 1"},
        StrictErrorCase{"trailing text", "{} x", "trailing characters at line 1 column 4"},
        StrictErrorCase{"second value", "1 2", "trailing characters at line 1 column 3"},
        StrictErrorCase{"repeated key", "{\"a\":1,\"a\":2}",
                        "duplicate field `a` at line 1 column 10"},
        StrictErrorCase{"repeated nested key", "{\"x\":{\"k\":1,\n\"k\":2}}",
                        "duplicate field `k` at line 2 column 3"},
        StrictErrorCase{"trailing comma in array", "[1,]", "trailing comma at line 1 column 4"},
        StrictErrorCase{"trailing comma in object", "{\"a\":1,}",
                        "trailing comma at line 1 column 8"},
        StrictErrorCase{"missing comma", "[1 2]", "expected `,` or `]` at line 1 column 4"},
        StrictErrorCase{"missing colon", "{\"a\" 1}", "expected `:` at line 1 column 6"},
        StrictErrorCase{"unquoted key", "{a:1}", "key must be a string at line 1 column 2"},
        StrictErrorCase{"comment", "// c\n{}", "expected value at line 1 column 1"},
        StrictErrorCase{"single quotes", "'a'", "expected value at line 1 column 1"},
        StrictErrorCase{"bad literal", "tru", "EOF while parsing a value at line 1 column 3"},
        StrictErrorCase{"wrong literal", "nul1", "expected ident at line 1 column 4"},
        StrictErrorCase{"open array", "[1", "EOF while parsing a list at line 1 column 2"},
        StrictErrorCase{"open object", "{\"a\":1",
                        "EOF while parsing an object at line 1 column 6"},
        StrictErrorCase{"open string", "\"abc", "EOF while parsing a string at line 1 column 4"},
        StrictErrorCase{
            "control character", "\"a\tb\"",
            "control character (\\u0000-\\u001F) found while parsing a string at line 1 "
            "column 3"},
        StrictErrorCase{"bad escape", "\"\\x\"", "invalid escape at line 1 column 3"},
        StrictErrorCase{"bad hex escape", "\"\\u12g4\"", "invalid escape at line 1 column 6"},
        StrictErrorCase{"lone trailing surrogate", "\"\\udc00\"",
                        "lone leading surrogate in hex escape at line 1 column 7"},
        StrictErrorCase{"lone leading surrogate", "\"\\ud800x\"",
                        "unexpected end of hex escape at line 1 column 8"},
        StrictErrorCase{"leading zero", "01", "invalid number at line 1 column 2"},
        StrictErrorCase{"bare minus", "-", "EOF while parsing a value at line 1 column 1"},
        StrictErrorCase{"fraction without digits", "1.e5", "invalid number at line 1 column 3"},
        StrictErrorCase{"exponent without digits", "1e+",
                        "EOF while parsing a value at line 1 column 3"},
        StrictErrorCase{"plus sign", "+1", "expected value at line 1 column 1"},
        StrictErrorCase{"leading point", ".5", "expected value at line 1 column 1"},
        StrictErrorCase{"hexadecimal", "0x10", "trailing characters at line 1 column 2"},
        StrictErrorCase{"huge float", "1e400", "number out of range at line 1 column 5"},
        StrictErrorCase{"float just past the range", "1e309",
                        "number out of range at line 1 column 5"},
        StrictErrorCase{"integer past the range of a double", "1" + std::string(309, '0'),
                        "number out of range at line 1 column 310"},
        StrictErrorCase{"negative integer past the range of a double",
                        "[-1" + std::string(309, '0') + "]",
                        "number out of range at line 1 column 312"},
        StrictErrorCase{"integer past the range in a member",
                        "{\"n\":" + std::string(400, '9') + "}",
                        "number out of range at line 1 column 405"},
        StrictErrorCase{"bad UTF-8 in string", "\"a\xff\"",
                        "invalid unicode code point at line 1 column 3"},
        StrictErrorCase{"overlong UTF-8", "\"\xc0\xaf\"",
                        "invalid unicode code point at line 1 column 2"},
        StrictErrorCase{"UTF-8 surrogate", "\"\xed\xa0\x80\"",
                        "invalid unicode code point at line 1 column 2"},
        StrictErrorCase{"truncated UTF-8", "\"\xe2\x82\"",
                        "invalid unicode code point at line 1 column 2"},
        StrictErrorCase{"bad byte outside strings", "\xff", "expected value at line 1 column 1"},
        StrictErrorCase{"byte order mark", "\xef\xbb\xbf{}", "expected value at line 1 column 1"},
        StrictErrorCase{"depth past the limit", nested(128),
                        "recursion limit exceeded at line 1 column 128"},
        StrictErrorCase{"depth past the limit in an object", "{\"a\":" + nested(127) + "}",
                        "recursion limit exceeded at line 1 column 132"}),
    testing::CaseName());

// Each byte a strict value may begin with tells its kind (peek's quick answer); every other byte
// begins none, and peek fails on it with "expected value".
TEST(StrictReader, TellsTheKindOfEveryFirstByte) {
    // Spells the rule out separately from the code under test. One byte is enough for the kind but
    // proves nothing about the rest: "tru" would be told as a boolean and fail later, when it is
    // read.
    const auto expected_kind = [](char c) -> std::optional<Kind> {
        if (c == '{')
            return Kind::object;
        if (c == '[')
            return Kind::array;
        if (c == '"')
            return Kind::string;
        if (c == 't' || c == 'f')
            return Kind::boolean;
        if (c == 'n')
            return Kind::null;
        if (c == '-' || (c >= '0' && c <= '9'))
            return Kind::number;
        return std::nullopt;
    };
    // The counter is an int because a char cannot reach 256, and the loop would not end.
    for (int byte = 0; byte < 256; ++byte) {
        // Where char is signed, bytes from 128 up turn negative here; they match none of the
        // comparisons and so begin no value.
        const char c = static_cast<char>(byte);
        const std::optional<Kind> expected = expected_kind(c);
        // The starting value is itself a possible answer, so the kind means something only after
        // the call has returned true.
        Kind kind = Kind::null;
        const bool told = kind_of_first_byte(c, kind);
        EXPECT_EQ(told, expected.has_value()) << byte;
        if (told && expected) {
            EXPECT_EQ(kind, *expected) << byte;
        }
        // Without white space before it, peek answers from the byte alone.
        const std::string text(1, c);
        // The text has length one even for byte 0, because it was built from a count and not from
        // a C string.
        Reader reader(text);
        Kind peeked = Kind::null;
        // These four bytes are skipped, not refused. Nothing is left after them, so the failure is
        // the end of the text instead of an unexpected character.
        const bool white_space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        const bool peek_read = reader.peek(peeked);
        EXPECT_EQ(peek_read, expected.has_value()) << byte;
        if (peek_read && expected) {
            EXPECT_EQ(peeked, *expected) << byte;
        }
        if (!peek_read) {
            EXPECT_EQ(reader.error().message,
                      white_space ? "EOF while parsing a value" : "expected value")
                << byte;
        }
    }
}

TEST(StrictReader, DepthAtTheLimitReads) {
    EXPECT_TRUE(parse_value(nested(127), strict(127)));
    // The object takes one level of the 127, leaving 126 for the arrays inside it.
    EXPECT_TRUE(parse_value("{\"a\":" + nested(126) + "}", strict(127)));
    EXPECT_TRUE(parse_value(nested(128), strict(128)));
    EXPECT_FALSE(parse_value(nested(129), strict(128)));
}

TEST(StrictReader, OnlyWhiteSpaceMayFollow) {
    EXPECT_TRUE(parse_value("{}\n"));
    EXPECT_TRUE(parse_value(" {} \t\r\n "));
    // JSON white space is just the space, tab, line feed and carriage return; a form feed or a
    // no-break space after the value is trailing text.
    EXPECT_FALSE(parse_value("{}\f"));
    EXPECT_FALSE(parse_value("{}\xc2\xa0"));
}

TEST(StrictReader, DecodesEscapesAndKeepsRawUtf8) {
    // The raw literal leaves the backslashes for the reader to decode. The escapes d83d and de00
    // are a surrogate pair and must join into one character, while the last element passes through
    // as UTF-8 bytes.
    const auto v = parse_value(R"(["\"\\\/\b\f\n\r\t", "\u00e7\u011f", "\ud83d\ude00", "çğ😀"])");
    ASSERT_TRUE(v) << v.error().to_string();
    EXPECT_EQ((*v)[0], "\"\\/\b\f\n\r\t");
    EXPECT_EQ((*v)[1], "çğ");
    EXPECT_EQ((*v)[2], "😀");
    EXPECT_EQ((*v)[3], "çğ😀");
}

// A number's literal and the class expected for it; the literal must be a whole JSON number, as
// the test compares it with what was read.
struct NumberCase {
    std::string literal;
    Number::Type type;
};

class NumberClasses : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberClasses, AreClassifiedAsSerdeJsonDoes) {
    Reader r(GetParam().literal);
    Number n;
    ASSERT_TRUE(r.read_number(n)) << r.error().to_string();
    EXPECT_EQ(n.type, GetParam().type) << GetParam().literal;
    // The spelling survives classification, so a caller can still get at digits that a double
    // would round away.
    EXPECT_EQ(n.literal, GetParam().literal);
}

// The rows sit on both sides of each limit: 2^64-1 is the last unsigned integer and -2^63 the last
// negative one, and one step further makes a float. -0 is a float because an integer cannot carry
// its sign. A point or an exponent makes a float even of a whole number such as 1e2.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberClasses,
    ::testing::Values(NumberCase{"0", Number::Type::unsigned_integer},
                      NumberCase{"18446744073709551615", Number::Type::unsigned_integer},
                      NumberCase{"18446744073709551616", Number::Type::floating},
                      NumberCase{"-1", Number::Type::negative_integer},
                      NumberCase{"-9223372036854775808", Number::Type::negative_integer},
                      NumberCase{"-9223372036854775809", Number::Type::floating},
                      NumberCase{"-0", Number::Type::floating},
                      NumberCase{"1.0", Number::Type::floating},
                      NumberCase{"1e2", Number::Type::floating},
                      NumberCase{"1.5", Number::Type::floating},
                      NumberCase{"1E-2", Number::Type::floating}));

TEST(StrictReader, KeepsIntegerValues) {
    // Too small a number is not an error: 1e-400 sinks to 0.0, whereas 1e400 in the table above is
    // refused.
    Reader r("[18446744073709551615,-9223372036854775808,1e-400]");
    nlohmann::json v;
    ASSERT_TRUE(r.read_value(v));
    EXPECT_EQ(v[0].get<std::uint64_t>(), 18446744073709551615ull);
    EXPECT_EQ(v[1].get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(v[2].get<double>(), 0.0);
}

TEST(StrictReader, TwoToTheSixtyFourIsAFloatInAGenericValue) {
    const auto v = parse_value("18446744073709551616");
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->is_number_float());
}

TEST(StrictReader, LongIntegersWithinTheRangeOfADoubleStayFloats) {
    // 1 followed by 308 zeros is 1e308, still below the largest double of about 1.8e308; with one
    // zero more it is the out-of-range row of the table.
    const auto v = parse_value("1" + std::string(308, '0'));
    ASSERT_TRUE(v) << v.error().to_string();
    EXPECT_EQ(v->get<double>(), 1e308);
    // The value is written in its short form, so the 309 digits of the source are not restored.
    EXPECT_EQ(dump(*v), "1e308");
}

TEST(StrictReader, ErrorWithoutPositionRendersTheMessageAlone) {
    EXPECT_EQ((Error{"missing field `id`"}).to_string(), "missing field `id`");
    EXPECT_EQ(error_at("ab\ncd", 4, "x").to_string(), "x at line 2 column 1");
}

TEST(StrictReader, ErrorsAreSticky) {
    Reader r("[x]");
    ASSERT_TRUE(r.begin_array());
    // An item means that something follows which is not the closing bracket; whether it is a valid
    // value shows only when it is read or skipped.
    EXPECT_EQ(r.next_element(), Step::item);
    EXPECT_FALSE(r.skip_value());
    // The second call must fail as well and leave the first error in place, so a caller may check
    // once after several calls and still see the original cause.
    EXPECT_FALSE(r.skip_value());
    EXPECT_EQ(r.error().to_string(), "expected value at line 1 column 2");
}

TEST(StrictReader, CountsArrayElementsAhead) {
    const auto count = [](std::string_view text) {
        Reader r(text);
        Kind k;
        // The count is taken right after a peek and before the array is entered, with white space
        // in front of the bracket allowed.
        EXPECT_TRUE(r.peek(k));
        return r.count_elements();
    };
    EXPECT_EQ(count("[]"), 0u);
    EXPECT_EQ(count(" [ ] "), 0u);
    EXPECT_EQ(count("[1]"), 1u);
    // Commas and brackets inside strings or nested containers do not count, and an escaped quote
    // does not end a string: the three elements are an object, a text and an array.
    EXPECT_EQ(count(R"([{"a":[1,2]},"x,]\"\\",[3,4]])"), 3u);
    // A list that never closes has no count, not a partial one.
    EXPECT_EQ(count("[1,2"), std::nullopt);
    // Commas with no text between them count for nothing: a broken list is never counted
    // beyond what its bytes can hold.
    EXPECT_EQ(count("[1" + std::string(4096, ',') + "]"), 1u);
    EXPECT_EQ(count("[,,1,,{},,]"), 2u);
    EXPECT_EQ(count("{}"), std::nullopt);
    // A relaxed reader gives no count even for a well-formed array, so callers must be able to go
    // on without one.
    Reader loose("[1,2]", relaxed());
    Kind k;
    ASSERT_TRUE(loose.peek(k));
    EXPECT_EQ(loose.count_elements(), std::nullopt);
}

TEST(StrictReader, MarkAndRewind) {
    Reader r(R"({"a":1,"b":2})");
    ASSERT_TRUE(r.begin_object());
    // The mark is taken inside the object but before its first member, so rewinding lands there
    // and not at the opening brace.
    const auto m = r.mark();
    std::string_view key;
    ASSERT_EQ(r.next_member(key), Step::item);
    EXPECT_EQ(key, "a");
    ASSERT_TRUE(r.skip_value());
    r.rewind(m);
    // Going back also undoes what was noted about the keys: "a" comes again as an ordinary item
    // and not as a repeated field.
    ASSERT_EQ(r.next_member(key), Step::item);
    EXPECT_EQ(key, "a");
}

} // namespace
} // namespace zuv::json
