// The cache's written form made straight from a reply's text: byte for byte what writing the
// text's generic value gives, and refused wherever reading that value is refused.

#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/document.hpp"
#include "json/writer.hpp"
#include "source/sorted_json.hpp"

namespace zuv::source {
namespace {

// zuv::json::dump(zuv::json::parse_value(text)), or none where parse_value refuses the text.
std::optional<std::string> through_a_value(std::string_view text, zuv::json::ParseOptions options) {
    const auto value = zuv::json::parse_value(text, options);
    if (!value) {
        return std::nullopt;
    }
    return zuv::json::dump(*value);
}

std::optional<std::string> sorted_text(SortedJsonWriter& writer, std::string_view text,
                                       zuv::json::ParseOptions options = zuv::json::strict(127)) {
    std::string out = "kept:"; // the writer appends
    if (!writer.write_text(text, options, out)) {
        return std::nullopt;
    }
    return out.substr(5);
}

TEST(SortedJson, WritesWhatWritingTheGenericValueWrites) {
    const char* texts[] = {
        R"({"z":1,"a":{"y":true,"b":null},"é":[],"B":0})",
        R"( { "tree" : [ {"sha":"1","path":"a","mode":"040000"}, {"path":"b"} ],
              "truncated" : false , "sha" : "x" } )",
        R"({"\u0061b":1,"a\u00e9":"\u00e9\n\t\"\\\/\u0001","ab\u0000":2})",
        R"([1e15,-0,0.5,1E2,18446744073709551615,18446744073709551616,-9223372036854775808,
            -9223372036854775809,1.5e-7,123456789012345678901234567890])",
        R"({"b":{},"a":[],"c":[{}, [[]], {"y":{"b":1,"a":2},"x":3}]})",
        R"("just a text")",
        "true",
        "null",
        "42",
        R"({"k":"\ud83d\ude00","j":"😀"})",
        R"({"a":1,"a":2})",
        R"({"x":{"b":1,"a":2,"b":3}})",
        R"({"a\u0062":1,"ab":2})",
        R"({"a":1} x)",
        R"({"a":1,})",
        R"({"a":01})",
        R"(["\ud800"])",
        "\"\xff\"",
        "",
        "[1,2",
        "1e400",
    };
    SortedJsonWriter writer; // one writer for all: nothing of one text stays for the next
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(sorted_text(writer, text), through_a_value(text, zuv::json::strict(127)));
    }
}

TEST(SortedJson, KeepsTheNestingLimitOfTheReader) {
    for (const std::size_t depth : {126U, 127U, 128U}) {
        SCOPED_TRACE(depth);
        const std::string text = std::string(depth, '[') + std::string(depth, ']');
        SortedJsonWriter writer;
        EXPECT_EQ(sorted_text(writer, text), through_a_value(text, zuv::json::strict(127)));
        EXPECT_EQ(sorted_text(writer, text).has_value(), depth <= 127);
    }
}

// A random value's text: objects whose keys come in any order and now and then twice, escapes,
// numbers of every kind, and nesting.
std::string random_json_text(std::mt19937_64& draw, int depth) {
    static const char* scalars[] = {"null",  "true",        "false",     "0",
                                    "-0",    "1.0",         "2e3",       "-17",
                                    "1e15",  "0.1",         "\"\"",      "\"x\"",
                                    "\"é\"", "\"\\u00e9\"", "\"a\\nb\"", "\"\\ud83d\\ude00\""};
    static const char* keys[] = {"a", "b", "B", "ab", "é", "\\u0061", "a\\u0000", "_", "z", "tree"};
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(draw() % n); };
    if (depth == 0 || pick(3) == 0) {
        return scalars[pick(std::size(scalars))];
    }
    const bool object = pick(2) == 0;
    std::string text = object ? "{" : "[";
    const std::size_t count = pick(6);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            text += pick(4) == 0 ? " , " : ",";
        }
        if (object) {
            text += "\"" + std::string(keys[pick(std::size(keys))]) + "\":";
        }
        text += random_json_text(draw, depth - 1);
    }
    return text + (object ? "}" : "]");
}

TEST(SortedJson, AgreesWithTheGenericValueOnRandomTexts) {
    std::mt19937_64 draw(20260101);
    SortedJsonWriter writer;
    std::size_t refused = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::string text = random_json_text(draw, 5);
        SCOPED_TRACE(text);
        const auto expected = through_a_value(text, zuv::json::strict(127));
        ASSERT_EQ(sorted_text(writer, text), expected);
        refused += expected ? 0 : 1;
    }
    // Both kinds of text were met: repeated keys make some of them no JSON value.
    EXPECT_GT(refused, 0U);
    EXPECT_LT(refused, 2000U);
}

} // namespace
} // namespace zuv::source
