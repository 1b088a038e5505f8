// The UTF-8 sequence rule: which byte strings are well-formed, and how long the sequence at a
// position is.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text/utf8_sequence.hpp"

namespace zuv::text {
namespace {

TEST(Utf8Sequence, TellsWellFormedUtf8) {
    const struct {
        std::string bytes;
        bool well_formed;
    } cases[] = {
        {"plain çğ 😀", true},
        {"", true},
        {"\xef\xbf\xbd", true},
        {"\xf4\x8f\xbf\xbf", true}, // U+10FFFF
        {"\xff", false},
        {"\xc0\xaf", false},         // an overlong "/"
        {"\xe0\x80\xaf", false},     // the same, three bytes long
        {"\xed\xa0\x80", false},     // a surrogate
        {"\xe2\x82", false},         // cut short
        {"\xf4\x90\x80\x80", false}, // past U+10FFFF
        {"\xf5\x80\x80\x80", false},
        {"\x80", false}, // a continuation byte alone
        {std::string("a\0b", 3), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_well_formed_utf8(c.bytes), c.well_formed) << c.bytes;
    }
}

TEST(Utf8Sequence, MeasuresTheSequenceOrItsMaximalIllFormedPart) {
    const struct {
        std::string bytes;
        std::size_t at;
        std::size_t length;
        bool well_formed;
    } cases[] = {
        {"a", 0, 1, true},
        {"x\xc3\xa9", 1, 2, true},
        {"\xe2\x82\xac", 0, 3, true},
        {"\xf0\x9f\x98\x80", 0, 4, true},
        {"\xe2\x82", 0, 2, false},
        {"\xf0\x9f\x98", 0, 3, false},
        {"\xf0\x9f\x98"
         "a",
         0, 3, false},
        {"\xe0\x80\x80", 0, 1, false},
        {"\xed\xa0\x80", 0, 1, false},
        {"\xf4\x90\x80\x80", 0, 1, false},
        {"\xc1\xbf", 0, 1, false},
        {"\xe2\x28\xa1", 0, 1, false},
        {"\xbf", 0, 1, false},
        {"\xff", 0, 1, false},
    };
    for (const auto& c : cases) {
        const Utf8Sequence sequence = utf8_sequence_at(c.bytes, c.at);
        EXPECT_EQ(sequence.length, c.length) << c.bytes;
        EXPECT_EQ(sequence.well_formed, c.well_formed) << c.bytes;
    }
}

TEST(Utf8Sequence, FindsTheFirstByteThatBeginsNoWellFormedSequence) {
    const struct {
        std::string bytes;
        std::optional<std::size_t> offset;
    } cases[] = {
        {"", std::nullopt},
        {"a = \"é\"\n", std::nullopt},
        {"ab\xff"
         "c",
         2},
        {"\xe2\x82\xac\xe2\x82", 3},
        {"\xc3\xa9\xc3", 2},
        {"\xed\xbf\xbf", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(first_ill_formed_utf8(c.bytes), c.offset) << c.bytes;
    }
}

} // namespace
} // namespace zuv::text
