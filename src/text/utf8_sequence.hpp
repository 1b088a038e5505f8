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

// The sequence that begins at `at`, which lies inside `bytes`.
[[nodiscard]] Utf8Sequence utf8_sequence_at(std::string_view bytes, std::size_t at);

// The offset of the first byte that begins no well-formed sequence; none for UTF-8.
[[nodiscard]] std::optional<std::size_t> first_ill_formed_utf8(std::string_view bytes);

[[nodiscard]] bool is_well_formed_utf8(std::string_view bytes);

} // namespace zuv::text
