// The relaxed (JSONC) mode: every relaxation agents' configuration files may use, and what
// stays an error.

#include <string>

#include <gtest/gtest.h>

#include "json/case_name.hpp"
#include "json/json.hpp"

namespace zuv::json {
namespace {

struct RelaxedCase {
    const char* name;
    std::string text;
    std::string plain; // the compact text of the value read
};

class RelaxedForms : public ::testing::TestWithParam<RelaxedCase> {};

// Each row is read twice: relaxed mode must give a value that dumps as `plain`, and strict mode
// must refuse the same text. A row that is already valid strict JSON therefore fails, and the
// repeated key shows that strict mode rejects duplicates.
TEST_P(RelaxedForms, ReadAsThePlainValue) {
    const auto v = parse_value(GetParam().text, relaxed());
    ASSERT_TRUE(v) << GetParam().name << ": " << v.error().to_string();
    EXPECT_EQ(dump(*v), GetParam().plain) << GetParam().name;
    EXPECT_FALSE(parse_value(GetParam().text, strict())) << GetParam().name;
}

// In `[1, // one\r2]` the lone carriage return must end the comment, or `2]` would be swallowed
// and the array left open. Among the numbers, `+1` stays an integer and dumps as 1, while `5.` is
// a float and dumps as 5.0.
INSTANTIATE_TEST_SUITE_P(
    Table, RelaxedForms,
    ::testing::Values(
        RelaxedCase{"line comment", "// head\n{\"a\":1} // tail", R"({"a":1})"},
        RelaxedCase{"line comment ended by a carriage return", "[1, // one\r2]", "[1,2]"},
        RelaxedCase{"line comment ended by CR LF", "{// head\r\n\"a\":1}", R"({"a":1})"},
        RelaxedCase{"block comment", "{/* x */\"a\"/**/:/*\n*/1}", R"({"a":1})"},
        RelaxedCase{"trailing comma in object", R"({"a":1,})", R"({"a":1})"},
        RelaxedCase{"trailing comma in array", "[1,2,]", "[1,2]"},
        RelaxedCase{"missing commas", "{\"a\":1 \"b\":[1 2\n3]}", R"({"a":1,"b":[1,2,3]})"},
        RelaxedCase{"single quotes", R"({'a':'it\'s "x"'})", R"({"a":"it's \"x\""})"},
        RelaxedCase{"unquoted names", "{mcp: {$ref: 1, _x2: 2}}", R"({"mcp":{"$ref":1,"_x2":2}})"},
        RelaxedCase{"hexadecimal", "[0x1F, -0x10, 0XfF]", "[31,-16,255]"},
        RelaxedCase{"unary plus", "[+1, +1.5]", "[1,1.5]"},
        RelaxedCase{"leading point", "[.5, -.25]", "[0.5,-0.25]"},
        RelaxedCase{"trailing point", "[5., 1.e2]", "[5.0,100.0]"},
        RelaxedCase{"repeated key keeps the last", R"({"a":1,"a":2})", R"({"a":2})"}),
    testing::CaseName());

// Empty or comment-only input is a success, not an error, so callers must test separately for a
// value: parse_value returns a discarded one, and parse_document leaves root unset.
TEST(RelaxedReader, TextWithoutAValueIsNoValue) {
    for (const std::string text : {"", "  \n", "// only a comment\n", "/* a */ // b"}) {
        const auto v = parse_value(text, relaxed());
        ASSERT_TRUE(v) << text;
        EXPECT_TRUE(v->is_discarded()) << text;
        const auto doc = parse_document(text, relaxed());
        ASSERT_TRUE(doc);
        EXPECT_FALSE(doc->root);
    }
}

TEST(RelaxedReader, SlashesInsideStringsAreNoComments) {
    const auto v = parse_value(R"({"url":"https://x.example/a/*b*/"})", relaxed());
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)["url"], "https://x.example/a/*b*/");
}

// Columns count from 1. An unexpected character is reported where it stands, such as the second
// comma of `[1,,]` at column 4; an unclosed comment is reported at the last character of the text.
TEST(RelaxedReader, ErrorsKeepTheirPositions) {
    EXPECT_EQ(parse_value("{\n  \"a\": /* open", relaxed()).error().to_string(),
              "EOF while parsing a comment at line 2 column 14");
    EXPECT_EQ(parse_value("{\"a\":1,,}", relaxed()).error().to_string(),
              "key must be a string at line 1 column 8");
    EXPECT_EQ(parse_value("[1,,]", relaxed()).error().to_string(),
              "expected value at line 1 column 4");
    EXPECT_EQ(parse_value("{\"a\" 1}", relaxed()).error().to_string(),
              "expected `:` at line 1 column 6");
    EXPECT_EQ(parse_value("[0x]", relaxed()).error().to_string(),
              "invalid number at line 1 column 4");
    EXPECT_EQ(parse_value("{} x", relaxed()).error().to_string(),
              "trailing characters at line 1 column 4");
    EXPECT_EQ(parse_value("[.]", relaxed()).error().to_string(),
              "invalid number at line 1 column 3");
    EXPECT_EQ(parse_value("\"\xff\"", relaxed()).error().to_string(),
              "invalid unicode code point at line 1 column 2");
}

TEST(RelaxedReader, NumbersPastTheRangeOfADoubleAreRefusedInEveryForm) {
    // Gives the error text or, in parentheses, the value read, so an unexpected success shows what
    // was read.
    const auto error = [](const std::string& text) {
        const auto v = parse_value(text, relaxed());
        return v ? "(read as " + dump(*v) + ")" : v.error().to_string();
    };
    EXPECT_EQ(error("1e309"), "number out of range at line 1 column 5");
    // 300 hexadecimal digits reach about 2^1200, past the double limit near 2^1024. The column is
    // that of the last digit, 3 + 300 = 303, not of the bracket.
    EXPECT_EQ(error("[0x" + std::string(300, 'f') + "]"),
              "number out of range at line 1 column 303");
    EXPECT_EQ(error("-0x" + std::string(300, 'F')), "number out of range at line 1 column 303");
    EXPECT_EQ(error("+1" + std::string(309, '0')), "number out of range at line 1 column 311");
    EXPECT_EQ(error(".1e400"), "number out of range at line 1 column 6");
    // 200 digits give about 2^800, which fits: a literal is refused for its magnitude, not its
    // length.
    EXPECT_EQ(error("0x" + std::string(200, 'f')), "(read as 6.668014432879854e240)");
}

// The spelling is kept beside the converted value, so `0x1F` and 31 are both available.
TEST(RelaxedReader, NumbersKeepTheirLiterals) {
    const auto doc = parse_document("[0x1F, +2, .5]", relaxed());
    ASSERT_TRUE(doc);
    const auto& e = doc->root->elements;
    EXPECT_EQ(e[0].literal, "0x1F");
    EXPECT_EQ(e[0].number.unsigned_value, 31u);
    EXPECT_EQ(e[1].literal, "+2");
    EXPECT_EQ(e[2].literal, ".5");
    EXPECT_EQ(e[2].number.float_value, 0.5);
}

} // namespace
} // namespace zuv::json
