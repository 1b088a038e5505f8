/*
 * One decoder serves both checks: validity needs it to reach the end of the text, blankness also
 * tests each character it returns. The position moves only past well-formed sequences, and both
 * loops stop at the first bad one.
 */
#include "storage/utf8_text.hpp"

#include <cstdint>
#include <optional>

namespace zuv::storage {
namespace {

// Decodes the code point at `pos` and moves past it; none for an ill-formed sequence
// (overlong forms, surrogates and values past U+10FFFF included).
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // This byte is read unchecked: the caller must keep `pos` below the text's size.
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest value that needs a sequence of this length; anything lower is an overlong form.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // Checked before the loop below, which reads the following bytes without a bounds check.
    if (text.size() - pos < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each following byte adds six bits: E2 82 AC gives 0x2, 0x82 and then 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // C0 AF decodes to 0x2F, below the minimum 0x80; ED A0 80 decodes to the surrogate 0xD800.
    // Both are refused.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    pos += length;
    return value;
}

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

} // namespace

bool is_valid_utf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!next_code_point(text, pos)) {
            return false;
        }
    }
    return true;
}

bool is_blank_text(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = next_code_point(text, pos);
        if (!c || !is_white_space(*c)) {
            return false;
        }
    }
    return true;
}

} // namespace zuv::storage
