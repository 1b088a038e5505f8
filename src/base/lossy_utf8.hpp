#pragma once
// Reading bytes that should be UTF-8 but may not be, as the Unicode standard recommends
// ("substitution of maximal subparts"): each well-formed run is handed on as it stands and each
// maximal ill-formed part as one U+FFFD. For the output of programs and the names of files,
// which are bytes and are shown as text.

#include <cstddef>
#include <string_view>

namespace zuv {

// Walks `bytes` and hands `sink` each piece of the text in order (a std::string_view).
template <class Sink>
void decode_lossy_utf8(std::string_view bytes, Sink&& sink) {
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            // A run of ASCII is handed on at once: most output is ASCII.
            std::size_t end = i + 1;
            while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80) {
                ++end;
            }
            sink(bytes.substr(i, end - i));
            i = end;
            continue;
        }
        std::size_t length = 0;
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
        }
        std::size_t valid = 1;
        while (length != 0 && valid < length && i + valid < bytes.size()) {
            const auto next = static_cast<unsigned char>(bytes[i + valid]);
            const unsigned char min = valid == 1 ? low : 0x80;
            const unsigned char max = valid == 1 ? high : 0xBF;
            if (next < min || next > max) {
                break;
            }
            ++valid;
        }
        sink(length != 0 && valid == length ? bytes.substr(i, length) : replacement);
        i += valid;
    }
}

} // namespace zuv
