/*
 * Measures UTF-8 sequences and scans a text for the first fault. The scan moves from sequence to
 * sequence by the measured length, and the yes-or-no check is that scan finding nothing.
 */
#include "text/utf8_sequence.hpp"

#include <cstdint>
#include <cstring>

namespace zuv::text {

Utf8Sequence utf8_sequence_at(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) {
        return {.length = 1, .well_formed = true};
    }
    const auto [length, low, high] = utf8_lead(lead);
    if (length == 0) {
        return {.length = 1, .well_formed = false};
    }
    std::size_t valid = 1;
    while (valid < length && at + valid < bytes.size()) {
        const auto next = static_cast<unsigned char>(bytes[at + valid]);
        // Only the second byte's range depends on the lead: E0 80 stops with valid at 1, because
        // E0 needs at least 0xA0 there.
        if (next < (valid == 1 ? low : 0x80) || next > (valid == 1 ? high : 0xBF)) {
            break;
        }
        ++valid;
    }
    // A sequence cut off by the end of the text is ill-formed too: E2 82 alone gives length 2.
    return {.length = valid, .well_formed = valid == length};
}

std::optional<std::size_t> first_ill_formed_utf8(std::string_view bytes) {
    constexpr std::uint64_t high_bits = 0x8080808080808080ull;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Runs of ASCII, most of most texts, eight bytes at a time.
        std::uint64_t block = 0;
        // The last seven bytes or fewer skip the block test, so the copy never reads past the end.
        if (at + sizeof block <= bytes.size()) {
            std::memcpy(&block, bytes.data() + at, sizeof block);
            if ((block & high_bits) == 0) {
                at += sizeof block;
                continue;
            }
        }
        const Utf8Sequence sequence = utf8_sequence_at(bytes, at);
        if (!sequence.well_formed) {
            return at;
        }
        at += sequence.length;
    }
    return std::nullopt;
}

bool is_well_formed_utf8(std::string_view bytes) {
    return !first_ill_formed_utf8(bytes);
}

} // namespace zuv::text
