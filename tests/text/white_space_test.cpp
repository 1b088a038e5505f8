// Unicode White_Space: the characters, trimming, splitting and blank texts.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text/white_space.hpp"

namespace zuv::text {
namespace {

TEST(WhiteSpace, IsUnicodeWhiteSpace) {
    for (const char32_t c :
         {U'\t', U'\n', U'\v', U'\f', U'\r', U' ', U'\u0085', U'\u00A0', U'\u1680', U'\u2000',
          U'\u200A', U'\u2028', U'\u2029', U'\u202F', U'\u205F', U'\u3000'}) {
        EXPECT_TRUE(is_white_space(c)) << static_cast<unsigned>(c);
    }
    for (const char32_t c : {U'a', U'\0', U'\u200B', U'\u180E', U'\uFEFF', U'\u00AD'}) {
        EXPECT_FALSE(is_white_space(c)) << static_cast<unsigned>(c);
    }
}

TEST(WhiteSpace, MeasuresTheWhiteSpaceCharacterAtTheStart) {
    const struct {
        std::string text;
        std::size_t length;
    } cases[] = {
        {"", 0},   {" x", 1},       {"\u3000x", 3}, {"\u00A0", 2},
        {"x ", 0}, {"\xe3\x80", 0}, {"\xa0", 0}, // the last byte of U+00A0 alone
    };
    for (const auto& c : cases) {
        EXPECT_EQ(white_space_length(c.text), c.length) << c.text;
    }
}

TEST(WhiteSpace, TrimsWhiteSpaceAtBothEndsAndStopsAtAnIllFormedByte) {
    const struct {
        std::string text;
        std::string trimmed;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {" a b ", "a b"},
        {"\u3000\u00A0x\u2029\n", "x"},
        {"\t12\r\n", "12"},
        {"\xff ", "\xff"},
        {" \xc2 1", "\xc2 1"},
        {"x\u200B", "x\u200B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trim_white_space(c.text), c.trimmed) << c.text;
    }
}

TEST(WhiteSpace, SplitsAtRunsOfWhiteSpace) {
    const struct {
        std::string text;
        std::vector<std::string_view> words;
    } cases[] = {
        {"", {}},
        {" \t ", {}},
        {"a  b\tc", {"a", "b", "c"}},
        {"\u2003npx\u00A0-y pkg\u3000", {"npx", "-y", "pkg"}},
        {"a\xff b", {"a\xff", "b"}},
        {"çok  güzel", {"çok", "güzel"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split_white_space(c.text), c.words) << c.text;
    }
}

// ASCII is measured without ICU; every ASCII character must still agree with it.
TEST(WhiteSpace, AsciiAgreesWithTheUnicodeProperty) {
    for (char32_t c = 0; c < 0x80; ++c) {
        const std::string text(1, static_cast<char>(c));
        EXPECT_EQ(white_space_length(text), is_white_space(c) ? 1u : 0u)
            << static_cast<unsigned>(c);
        EXPECT_EQ(trim_white_space(text).empty(), is_white_space(c)) << static_cast<unsigned>(c);
    }
}

TEST(WhiteSpace, SplitsIntoOwnedWords) {
    EXPECT_EQ(split_words(" a\u00A0 b\nc "), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(split_words("\u3000 \t").empty());
    EXPECT_TRUE(split_words("").empty());
    EXPECT_EQ(join_words("  ab\t\ncd \u3000ef "), "ab cd ef");
    EXPECT_EQ(join_words("\u00A0 \t"), "");
    EXPECT_EQ(join_words("one"), "one");
}

TEST(WhiteSpace, FindsWhiteSpaceAnywhereAndTellsBlankTexts) {
    const struct {
        std::string text;
        bool contains;
        bool blank;
    } cases[] = {
        {"", false, true},         {"ab", false, false},   {"a b", true, false},
        {"a\u00A0b", true, false}, {"\xa0", false, false}, {" \t\u3000", true, true},
        {" \xff", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(contains_white_space(c.text), c.contains) << c.text;
        EXPECT_EQ(is_blank_text(c.text), c.blank) << c.text;
    }
}

} // namespace
} // namespace zuv::text
