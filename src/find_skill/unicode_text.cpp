/*
 * Converts between UTF-8 and code points and applies ICU's character properties and lower-casing.
 * Bad input is treated differently each way: decoding puts U+FFFD for an ill-formed sequence,
 * while encoding leaves out a value that has no UTF-8 form. Offsets and lengths are handed to ICU
 * as signed 32-bit numbers, so texts must stay below 2 GiB.
 */
#include "find_skill/unicode_text.hpp"

#include <cstdint>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace zuv::find_skill {
namespace {

// The code point at `pos` and the offset after it; an ill-formed sequence reads as U+FFFD.
char32_t next_code_point(std::string_view text, std::size_t& pos) {
    auto index = static_cast<int32_t>(pos);
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), index, static_cast<int32_t>(text.size()),
            c);
    pos = static_cast<std::size_t>(index);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

} // namespace

std::u32string code_points(std::string_view text) {
    std::u32string characters;
    // The byte count is an upper bound, as each code point takes at least one byte.
    characters.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        characters.push_back(next_code_point(text, pos));
    }
    return characters;
}

std::string utf8_text(std::u32string_view characters) {
    std::string text;
    text.reserve(characters.size());
    for (const char32_t c : characters) {
        uint8_t bytes[U8_MAX_LENGTH];
        int32_t length = 0;
        UBool failed = false;
        U8_APPEND(bytes, length, U8_MAX_LENGTH, static_cast<UChar32>(c), failed);
        // Set for surrogates such as U+D800 and for values above U+10FFFF.
        if (!failed) {
            text.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
        }
    }
    return text;
}

bool is_letter_or_digit(char32_t c) {
    const auto code = static_cast<UChar32>(c);
    if (u_hasBinaryProperty(code, UCHAR_ALPHABETIC)) {
        return true;
    }
    // Alphabetic does not cover numbers such as "7" or "½", so the three number categories are
    // asked for separately.
    const auto type = static_cast<UCharCategory>(u_charType(code));
    return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

std::string lower_case(std::string_view text) {
    bool ascii = true;
    for (const char c : text) {
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    std::string lowered;
    if (ascii) {
        lowered.reserve(text.size());
        for (const char c : text) {
            lowered += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return lowered;
    }
    // The root locale keeps the result the same on each machine: "I" gives "i" even where the
    // system language is Turkish.
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(lowered);
    return lowered;
}

} // namespace zuv::find_skill
