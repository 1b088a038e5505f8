// The writer: byte-exact compact and pretty forms, escapes and float texts.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/json.hpp"
#include "json/letters.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::json {
namespace {

// Inputs whose bytes matter are built with an explicit length or split literals, so that zero
// bytes and hex escapes reach append_string as meant.
TEST(Writer, EscapesOnlyQuoteBackslashAndControlCharacters) {
    std::string out;
    append_string(out, std::string("\"\\/\b\f\n\r\t\x01\x1f\x7f", 11));
    // The expectation is half raw and half ordinary literal because a raw literal would keep \x7f
    // as four characters.
    EXPECT_EQ(out, R"("\"\\/\b\f\n\r\t\u0001\u001f)"
                   "\x7f\"");
    out.clear();
    // Without the length 3 the string would end at the zero byte and only "a" would be tested.
    append_string(out, std::string("a\0b", 3));
    EXPECT_EQ(out, R"("a\u0000b")");
    out.clear();
    // U+2028 may stand unescaped in a JSON string, so its UTF-8 bytes pass like those of the other
    // characters.
    append_string(out, "çğİ 😀 \u2028 ZUV skills yerel katalog arşivi");
    EXPECT_EQ(out, "\"çğİ 😀 \u2028 ZUV skills yerel katalog arşivi\"");
}

// The writer copies the runs between escapes many bytes at a time: every byte it escapes must
// be met wherever it falls in a block, and the bytes it passes (UTF-8, bytes from 0x7F up, even
// ill-formed ones, which a caller checks) must pass there too.
struct WrittenByte {
    std::string byte;
    std::string written;
};

const std::vector<WrittenByte>& written_bytes() {
    // Built once, on the first call, then shared by reference. The zero byte needs the count
    // constructor, since a "\0" literal would convert to an empty string.
    static const std::vector<WrittenByte> all = {
        {"\"", "\\\""},
        {"\\", "\\\\"},
        {std::string(1, '\0'), "\\u0000"},
        {"\x01", "\\u0001"},
        {"\b", "\\b"},
        {"\t", "\\t"},
        {"\n", "\\n"},
        {"\f", "\\f"},
        {"\r", "\\r"},
        {"\x1f", "\\u001f"},
        {" ", " "},
        {"/", "/"},
        {"\x7f", "\x7f"},
        {"\x80", "\x80"},
        {"\xc3\xa9", "\xc3\xa9"},
        {"\xe2\x80\xa8", "\xe2\x80\xa8"},
        {"\xff", "\xff"},
    };
    return all;
}

// The loops try 17 pieces at 41 offsets with 7 tail lengths, 4879 texts in all, each as a string,
// as a doubled piece and as a key in both styles.
TEST(Writer, EscapesEveryByteAtEveryOffsetOfABlock) {
    for (const WrittenByte& piece : written_bytes()) {
        // Offsets 0 to 40 put the piece at every position of a 16-byte block at least twice, and
        // of a 32-byte block at least once.
        for (std::size_t at = 0; at <= 40; ++at) {
            // The tails lie on and around 8 and 16 bytes, so the piece is followed by nothing, by
            // a partial block or by a full one. The UZ suffix makes the list elements std::size_t.
            for (const std::size_t after : {0UZ, 1UZ, 7UZ, 8UZ, 15UZ, 16UZ, 17UZ}) {
                const std::string before = testing::letters(at);
                const std::string rest = testing::letters(after);
                const std::string text = before + piece.byte + rest;
                // Only the piece is swapped for its written form, which holds as long as letters()
                // yields text that needs no escape.
                const std::string quoted = "\"" + before + piece.written + rest + "\"";
                // Starting from "[" shows that append_string adds to what the string already
                // holds.
                std::string out = "[";
                append_string(out, text);
                EXPECT_EQ(out, "[" + quoted) << ::testing::PrintToString(piece.byte) << " at " << at
                                             << ", " << after << " after";
                // Twice in one text, with a run between them of every length.
                out.clear();
                // Here the offset serves as the gap: at 0 the two pieces touch, so a newline piece
                // must give two escapes in a row with no run between them.
                append_string(out, piece.byte + before + piece.byte);
                EXPECT_EQ(out, "\"" + piece.written + before + piece.written + "\"")
                    << ::testing::PrintToString(piece.byte) << " twice, " << at << " apart";
                // As a key, compact and pretty.
                std::string compact;
                // The string is compared right after end_object, with no flush or close, so the
                // writer must have put everything into it by then.
                Writer keys(compact);
                keys.begin_object();
                keys.key("k");
                keys.null();
                // The tested key comes second, so its opening quote follows a comma; the pretty
                // case below also has it first in the object.
                keys.key(text);
                keys.null();
                keys.end_object();
                EXPECT_EQ(compact, "{\"k\":null," + quoted + ":null}")
                    << ::testing::PrintToString(piece.byte) << " in a key at " << at;
                std::string pretty;
                Writer pretty_keys(pretty, Style::pretty);
                pretty_keys.begin_object();
                pretty_keys.key(text);
                pretty_keys.null();
                pretty_keys.key("k");
                pretty_keys.null();
                // The first key is repeated on purpose: the writer emits members as they are
                // called and does not merge duplicates.
                pretty_keys.key(text);
                pretty_keys.null();
                pretty_keys.end_object();
                EXPECT_EQ(pretty,
                          "{\n  " + quoted + ": null,\n  \"k\": null,\n  " + quoted + ": null\n}")
                    << ::testing::PrintToString(piece.byte) << " in a pretty key at " << at;
            }
        }
    }
}

TEST(Writer, WritesTextsThatEndAtTheEndOfTheirBuffer) {
    // Each text fills its own heap buffer exactly: the scan's last block ends at the buffer's
    // end (and a memory checker sees any read past it).
    for (std::size_t length = 0; length <= 40; ++length) {
        // The endings are a byte that passes, two that are escaped and a two-byte character, so
        // the last byte of the buffer meets each treatment.
        for (const char* last : {"x", "\"", "\n", "\xc3\xa9"}) {
            const std::string content = testing::letters(length) + last;
            // A std::string keeps a terminator after its content, which would hide a read one byte
            // too far. This array has none, and its size is at least 1 because every ending has a
            // byte.
            const std::unique_ptr<char[]> buffer(new char[content.size()]);
            std::memcpy(buffer.get(), content.data(), content.size());
            std::string out;
            append_string(out, std::string_view(buffer.get(), content.size()));
            std::string expected;
            // The expectation is built byte by byte, apart from the writer's block scan; the quote
            // and the newline are the only bytes here that need an escape.
            for (const char c : content) {
                if (c == '"')
                    expected += "\\\"";
                else if (c == '\n')
                    expected += "\\n";
                else
                    expected += c;
            }
            EXPECT_EQ(out, "\"" + expected + "\"") << length << " + " << last;
        }
    }
    std::string out;
    // A default string_view has a null data pointer and length 0, and must still give a pair of
    // quotes, here and as a key.
    append_string(out, std::string_view());
    EXPECT_EQ(out, "\"\"");
    // The string is not cleared, so the expected text begins with the two quotes written above.
    Writer writer(out);
    writer.begin_object();
    writer.key(std::string_view());
    writer.null();
    writer.end_object();
    EXPECT_EQ(out, "\"\"{\"\":null}");
}

struct FloatCase {
    double value;
    const char* text;
};

class FloatTexts : public ::testing::TestWithParam<FloatCase> {};

// One run per table row, comparing the text exactly, so a longer spelling of the same value fails
// too.
TEST_P(FloatTexts, AreTheShortestThatReadBack) {
    std::string out;
    append_double(out, GetParam().value);
    EXPECT_EQ(out, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FloatTexts,
    ::testing::Values(FloatCase{1.5, "1.5"}, FloatCase{1.0, "1.0"}, FloatCase{100.0, "100.0"},
                      FloatCase{0.1, "0.1"}, FloatCase{-2.5, "-2.5"}, FloatCase{0.0, "0.0"},
                      FloatCase{-0.0, "-0.0"}, FloatCase{1e21, "1e21"}, FloatCase{1e16, "1e16"},
                      FloatCase{1e15, "1000000000000000.0"}, FloatCase{1.5e-7, "1.5e-7"},
                      FloatCase{1e-7, "1e-7"}, FloatCase{0.00001, "0.00001"},
                      FloatCase{0.000001, "1e-6"},
                      FloatCase{18446744073709551616.0, "1.8446744073709552e19"},
                      FloatCase{123.456, "123.456"}, FloatCase{5e-324, "5e-324"},
                      FloatCase{1.7976931348623157e308, "1.7976931348623157e308"}));

// JSON has no number for infinity or NaN, so both must come out as null rather than as invalid
// text.
TEST(Writer, NonFiniteFloatsAreNull) {
    EXPECT_EQ(dump(nlohmann::json(std::numeric_limits<double>::infinity())), "null");
    EXPECT_EQ(dump(nlohmann::json(std::nan(""))), "null");
}

// Unlike append_double, which gives 1.5e-7 for the second value, this form spells out every digit
// and uses no exponent.
TEST(Writer, MessagesShowFloatsAsRustDisplaysThem) {
    EXPECT_EQ(describe_float(1e30), "floating point `1000000000000000000000000000000.0`");
    EXPECT_EQ(describe_float(1.5e-7), "floating point `0.00000015`");
    EXPECT_EQ(describe_float(-1.0), "floating point `-1.0`");
    EXPECT_EQ(describe_float(2.5), "floating point `2.5`");
}

TEST(Writer, CompactAndPrettyForms) {
    // The input has "b" before "a", yet the output is sorted, because nlohmann::json keeps object
    // members in key order. The value of "u" is 2^64 - 1, which fits only an unsigned 64-bit
    // integer.
    const auto v = nlohmann::json::parse(
        R"({"b":[1,{"c":[]},{}],"a":{"x":null,"y":[true,false]},"e":"",
            "n":-3,"u":18446744073709551615,"f":0.5})");
    EXPECT_EQ(dump(v), R"({"a":{"x":null,"y":[true,false]},"b":[1,{"c":[]},{}],"e":"",)"
                       R"("f":0.5,"n":-3,"u":18446744073709551615})");
    // Each level indents by two spaces, but empty arrays and objects stay closed on one line, even
    // when nested.
    EXPECT_EQ(dump(v, Style::pretty), "{\n"
                                      "  \"a\": {\n"
                                      "    \"x\": null,\n"
                                      "    \"y\": [\n"
                                      "      true,\n"
                                      "      false\n"
                                      "    ]\n"
                                      "  },\n"
                                      "  \"b\": [\n"
                                      "    1,\n"
                                      "    {\n"
                                      "      \"c\": []\n"
                                      "    },\n"
                                      "    {}\n"
                                      "  ],\n"
                                      "  \"e\": \"\",\n"
                                      "  \"f\": 0.5,\n"
                                      "  \"n\": -3,\n"
                                      "  \"u\": 18446744073709551615\n"
                                      "}");
    EXPECT_EQ(dump(nlohmann::json::array(), Style::pretty), "[]");
    EXPECT_EQ(dump(nlohmann::json::object(), Style::pretty), "{}");
}

TEST(Writer, HandWrittenOutput) {
    std::string out;
    // The calls name only structure and values; commas, line breaks and indentation come from the
    // writer's own record of where it is.
    Writer w(out, Style::pretty);
    w.begin_object();
    w.key("dirs");
    w.begin_array();
    w.string("C:\\Users\\a\\.claude\\skills");
    w.end_array();
    w.key("files");
    w.begin_array();
    w.begin_object();
    w.key("path");
    w.string("/p");
    w.key("before");
    w.null();
    w.end_object();
    w.end_array();
    w.key("n");
    // raw() puts its text in the value's place without quotes or escapes, so the caller answers
    // for its being valid JSON.
    w.raw("12");
    w.end_object();
    EXPECT_EQ(out, "{\n  \"dirs\": [\n    \"C:\\\\Users\\\\a\\\\.claude\\\\skills\"\n  ],\n"
                   "  \"files\": [\n    {\n      \"path\": \"/p\",\n      \"before\": null\n"
                   "    }\n  ],\n  \"n\": 12\n}");
}

TEST(Writer, TrickyStringsRoundTripByteForByte) {
    // Paired by index with canonical below. The fourth entry holds the first and last code points
    // of the two-, three- and four-byte UTF-8 forms, U+0080 to U+10FFFF, after 0x7F.
    const std::string tricky[] = {
        R"("")",
        R"("\"\\")",
        R"("\u0000\u0001\u001f\b\f\n\r\t")",
        "\"\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf\"",
        "\"/ \\/ is \\/\"",
        R"("\ud83d\ude00 and \u00e7")",
        "\"\u2028\u2029\"",
    };
    const std::string canonical[] = {
        R"("")",
        R"("\"\\")",
        R"("\u0000\u0001\u001f\b\f\n\r\t")",
        "\"\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf\"",
        "\"/ / is /\"",
        "\"😀 and ç\"",
        "\"\u2028\u2029\"",
    };
    for (std::size_t i = 0; i < std::size(tricky); ++i) {
        const auto s = read<std::string>(tricky[i]);
        // ASSERT rather than EXPECT, because the next line dereferences the result.
        ASSERT_TRUE(s) << tricky[i] << ": " << s.error().to_string();
        EXPECT_EQ(dump(*s), canonical[i]);
        // The canonical form must be a fixed point: reading and writing it again changes nothing.
        EXPECT_EQ(dump(*read<std::string>(canonical[i])), canonical[i]);
    }
}

TEST(Writer, ReplacesEachByteThatBeginsNoUtf8SequenceAndKeepsTheRest) {
    // The UTF-8 bytes of U+FFFD, the replacement character.
    const std::string mark = "\xEF\xBF\xBD";
    // Marks count bytes, not broken sequences: the cut-off E2 82 gives two, while the complete E2
    // 82 AC stays as one character. Literals are split after \xff because a following "b" would be
    // read as another hex digit.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"plain çğ 😀", "plain çğ 😀"},
        {"", ""},
        {"a\xff"
         "b",
         "a" + mark + "b"},
        {"\xc0\xaf", mark + mark},
        {"\xe2\x82", mark + mark},
        {"\xe2\x82\xac\xe2", "€" + mark},
        {R"({"path":"/h/cl)"
         "\xff"
         R"("})",
         R"({"path":"/h/cl)" + mark + R"("})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(replace_invalid_utf8(c.text), c.expected) << c.text;
        EXPECT_TRUE(text::is_well_formed_utf8(replace_invalid_utf8(c.text)));
    }
}

// Integers print without a fraction and 3.0 keeps its ".0", so the text still tells the two kinds
// apart.
TEST(Writer, NumberTexts) {
    EXPECT_EQ(number_text(nlohmann::json(42)), "42");
    EXPECT_EQ(number_text(nlohmann::json(-7)), "-7");
    EXPECT_EQ(number_text(nlohmann::json(1.5)), "1.5");
    EXPECT_EQ(number_text(nlohmann::json(1e21)), "1e21");
    EXPECT_EQ(number_text(nlohmann::json(3.0)), "3.0");
}

} // namespace
} // namespace zuv::json
