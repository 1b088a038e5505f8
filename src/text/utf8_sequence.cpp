#include "text/utf8_sequence.hpp"

namespace zuv::text {

Utf8Sequence utf8_sequence_at(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) {
        return {.length = 1, .well_formed = true};
    }
    std::size_t length = 0;
    // The range of the second byte; every later one is 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {.length = 1, .well_formed = false};
    }
    std::size_t valid = 1;
    while (valid < length && at + valid < bytes.size()) {
        const auto next = static_cast<unsigned char>(bytes[at + valid]);
        if (next < (valid == 1 ? low : 0x80) || next > (valid == 1 ? high : 0xBF)) {
            break;
        }
        ++valid;
    }
    return {.length = valid, .well_formed = valid == length};
}

std::optional<std::size_t> first_ill_formed_utf8(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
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
