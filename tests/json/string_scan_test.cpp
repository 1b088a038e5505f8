// The string scan reads many bytes at a time: every stopping byte must be met wherever it falls
// in a block (offsets 0 to 72, past two 32-byte steps, before and after an escape, near the end
// of the text), and the UTF-8 rule must stay that of text::utf8_sequence_at for every sequence.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "json/json.hpp"
#include "json/letters.hpp"
#include "json/reader.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::json {
namespace {

// The string read from `text` in strict mode (or relaxed, for a single-quoted one), or the
// failure as Error::to_string() writes it, prefixed with "error: ".
std::string read_string_of(const std::string& text, Mode mode = Mode::strict) {
    Reader reader(text, {mode, 128});
    std::string value;
    if (!reader.read_string(value))
        return "error: " + reader.error().to_string();
    if (!reader.finish())
        return "error: " + reader.error().to_string();
    return value;
}

using testing::letters;

std::string error_at_column(const char* message, std::size_t column) {
    return std::string("error: ") + message + " at line 1 column " + std::to_string(column);
}

constexpr const char* invalid_code_point = "invalid unicode code point";
constexpr const char* control_character =
    "control character (\\u0000-\\u001F) found while parsing a string";

// What stands at the offset, as written and as read.
struct Piece {
    const char* name;
    std::string written;
    std::string decoded; // empty when the string fails
    const char* failure = nullptr;
};

const std::vector<Piece>& pieces() {
    static const std::vector<Piece> all = {
        {"escaped quote", "\\\"", "\""},
        {"escaped backslash", "\\\\", "\\"},
        {"line feed escape", "\\n", "\n"},
        {"unicode escape", "\\u00e9", "\xc3\xa9"},
        {"surrogate pair escape", "\\ud83d\\ude00", "\xf0\x9f\x98\x80"},
        {"delete", "\x7f", "\x7f"},
        {"two bytes", "\xc3\xa9", "\xc3\xa9"},
        {"three bytes", "\xe2\x82\xac", "\xe2\x82\xac"},
        {"four bytes", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"control byte", "\x01", "", control_character},
        {"tab", "\t", "", control_character},
        {"last control byte", "\x1f", "", control_character},
        {"space", " ", " "},
        {"byte ff", "\xff", "", invalid_code_point},
        {"lone continuation", "\x80", "", invalid_code_point},
        {"truncated two bytes", "\xc3", "", invalid_code_point},
        {"truncated three bytes", "\xe2\x82", "", invalid_code_point},
        {"overlong", "\xc0\xaf", "", invalid_code_point},
        {"encoded surrogate", "\xed\xa0\x80", "", invalid_code_point},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "", invalid_code_point},
    };
    return all;
}

TEST(StringScan, FindsEveryStoppingByteAtEveryOffset) {
    for (const Piece& piece : pieces()) {
        for (std::size_t at = 0; at <= 72; ++at) {
            for (const std::size_t after : {0UZ, 1UZ, 15UZ, 16UZ, 17UZ}) {
                // The string's own text: `at` letters, the piece, `after` letters.
                const std::string text = "\"" + letters(at) + piece.written + letters(after) + "\"";
                const std::string expected = piece.failure
                                                 ? error_at_column(piece.failure, 1 + at + 1)
                                                 : letters(at) + piece.decoded + letters(after);
                EXPECT_EQ(read_string_of(text), expected)
                    << piece.name << " at " << at << ", " << after << " after";
            }
        }
    }
}

// Inside a document the text goes on after a short string: the first sixteen bytes after its
// quote are read at once, and every stopping byte among them must be met as it is met in a
// string at the very end of the text.
TEST(StringScan, FindsEveryStoppingByteOfAShortStringFollowedByMoreText) {
    for (const Piece& piece : pieces()) {
        for (std::size_t at = 0; at <= 17; ++at) {
            for (const std::size_t after : {0UZ, 1UZ, 14UZ}) {
                for (const std::size_t trailing : {1UZ, 14UZ, 15UZ, 16UZ, 17UZ, 40UZ}) {
                    const std::string text = "\"" + letters(at) + piece.written + letters(after) +
                                             "\"" + std::string(trailing, ' ');
                    const std::string expected = piece.failure
                                                     ? error_at_column(piece.failure, 1 + at + 1)
                                                     : letters(at) + piece.decoded + letters(after);
                    EXPECT_EQ(read_string_of(text), expected)
                        << piece.name << " at " << at << ", " << after << " after, " << trailing
                        << " trailing";
                }
            }
        }
    }
}

// The key of the one member of `text`'s object, or the failure as read_string_of gives it.
std::string read_key_of(const std::string& text) {
    Reader reader(text, strict());
    std::string key;
    const bool read = reader.read_members([&](std::string_view k) {
        key = k;
        return reader.skip_value();
    });
    if (!read || !reader.finish())
        return "error: " + reader.error().to_string();
    return key;
}

// Keys are scanned by the reader's own quick path: the same stops, texts and failure places as
// a value's (one column on, for the brace), in the compact form and after white space.
TEST(StringScan, FindsEveryStoppingByteOfAKeyAtEveryOffset) {
    for (const Piece& piece : pieces()) {
        for (std::size_t at = 0; at <= 40; ++at) {
            for (const char* space : {"", " "}) {
                const std::string key = letters(at) + piece.written + letters(17);
                const std::string text = std::string("{") + space + "\"" + key + "\":1}";
                const std::size_t lead = 1 + std::string_view(space).size();
                const std::string expected = piece.failure
                                                 ? error_at_column(piece.failure, lead + 1 + at + 1)
                                                 : letters(at) + piece.decoded + letters(17);
                EXPECT_EQ(read_key_of(text), expected)
                    << piece.name << " at " << at << ", space " << (*space != 0);
            }
        }
    }
}

TEST(StringScan, FindsTheClosingQuoteAtEveryOffsetAndNearTheEnd) {
    for (std::size_t length = 0; length <= 72; ++length) {
        for (const std::size_t spaces : {0UZ, 1UZ, 7UZ, 8UZ, 15UZ, 16UZ, 33UZ}) {
            const std::string text = "\"" + letters(length) + "\"" + std::string(spaces, ' ');
            EXPECT_EQ(read_string_of(text), letters(length)) << length << " + " << spaces;
        }
        // Unclosed: the scan runs into the end of the text, with and without an escape.
        EXPECT_EQ(read_string_of("\"" + letters(length)),
                  error_at_column("EOF while parsing a string", 1 + length));
        EXPECT_EQ(read_string_of("\"\\n" + letters(length)),
                  error_at_column("EOF while parsing a string", 3 + length));
        // A sequence cut by the end of the text.
        EXPECT_EQ(read_string_of("\"" + letters(length) + "\xe2\x82"),
                  error_at_column(invalid_code_point, 1 + length + 1));
    }
}

TEST(StringScan, ChecksUtf8AfterAnAsciiRunAndAfterAnEscape) {
    for (std::size_t at = 0; at <= 40; ++at) {
        for (const Piece& piece : pieces()) {
            if (piece.failure != invalid_code_point)
                continue;
            // Bad UTF-8 right after a run of letters that follows an escape.
            const std::string text = "\"\\t" + letters(at) + piece.written + "x\"";
            EXPECT_EQ(read_string_of(text), error_at_column(invalid_code_point, 3 + at + 1))
                << piece.name << " at " << at;
        }
        // Good UTF-8 between escapes is copied whole.
        EXPECT_EQ(read_string_of("\"\\t" + letters(at) + "\xc3\xa9\xe2\x82\xac\\n\""),
                  "\t" + letters(at) + "\xc3\xa9\xe2\x82\xac\n");
    }
}

// Every lead byte with every second byte (and, for the longer forms, the edges of the later
// bytes), placed at the start of a block and across one: the string reads exactly when the
// bytes are well-formed UTF-8, and fails at the lead byte otherwise.
TEST(StringScan, ReadsUtf8AsTheSequenceRuleDoes) {
    std::vector<std::string> sequences;
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        for (unsigned second = 0; second <= 0xFF; ++second) {
            const std::string two{static_cast<char>(lead), static_cast<char>(second)};
            sequences.push_back(two);
            if (lead < 0xE0)
                continue;
            for (const unsigned third : {0x7Fu, 0x80u, 0xBFu, 0xC0u, 0x22u}) {
                sequences.push_back(two + static_cast<char>(third));
                if (lead < 0xF0)
                    continue;
                for (const unsigned fourth : {0x7Fu, 0x80u, 0xBFu, 0xC0u, 0x5Cu})
                    sequences.push_back(two + static_cast<char>(third) + static_cast<char>(fourth));
            }
        }
    }
    for (const std::string& sequence : sequences) {
        const std::string content = sequence + "x";
        const bool well_formed = text::is_well_formed_utf8(content);
        for (const std::size_t at : {0UZ, 14UZ, 15UZ}) {
            for (const char* escape : {"", "\\t"}) {
                const std::string before = std::string(escape) + letters(at);
                const std::string text = "\"" + before + content + "\"";
                const std::string read = read_string_of(text);
                if (well_formed) {
                    EXPECT_EQ(read, read_string_of("\"" + before + "\"") + content);
                } else {
                    // The lead byte begins the first ill-formed sequence, unless a quote,
                    // a backslash or a control byte ends the string or fails it before.
                    const bool quote_or_escape =
                        sequence.find_first_of(std::string("\"\\\0", 3)) != std::string::npos;
                    if (!quote_or_escape || !text::utf8_sequence_at(sequence, 0).well_formed) {
                        EXPECT_EQ(read, error_at_column(invalid_code_point, 1 + before.size() + 1))
                            << ::testing::PrintToString(sequence) << " at " << at;
                    }
                }
            }
        }
    }
}

TEST(StringScan, SingleQuotedStringsKeepDoubleQuotesAtEveryOffset) {
    for (std::size_t at = 0; at <= 40; ++at) {
        const std::string body = letters(at) + "\"" + letters(40 - at);
        EXPECT_EQ(read_string_of("'" + body + "'", Mode::relaxed), body) << at;
        EXPECT_EQ(read_string_of("'" + letters(at) + "\\'x'", Mode::relaxed), letters(at) + "'x")
            << at;
    }
}

} // namespace
} // namespace zuv::json
