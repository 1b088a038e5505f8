#pragma once
// The UTF-8 sequence rule: the Unicode standard's table of well-formed byte sequences, so no
// overlong forms, no surrogates and nothing past U+10FFFF.

#include <cstddef>
#include <optional>
#include <string_view>

namespace zuv::text {

struct Utf8Sequence {
    // The bytes of the well-formed sequence; for an ill-formed one, those of its maximal
    // ill-formed subpart (at least 1), the part that reads as one U+FFFD.
    std::size_t length = 0;
    bool well_formed = false;
};

// What a byte from 0x80 up begins: the length of its well-formed sequence (0 when it begins
// none) and the range of the sequence's second byte; every later one is 0x80 to 0xBF.
struct Utf8Lead {
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

constexpr Utf8Lead utf8_lead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return {3, static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return {4, static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
    }
    return {};
}

// The sequence that begins at `at`, which lies inside `bytes`.
[[nodiscard]] Utf8Sequence utf8_sequence_at(std::string_view bytes, std::size_t at);

// The offset of the first byte that begins no well-formed sequence; none for UTF-8.
[[nodiscard]] std::optional<std::size_t> first_ill_formed_utf8(std::string_view bytes);

[[nodiscard]] bool is_well_formed_utf8(std::string_view bytes);

} // namespace zuv::text
