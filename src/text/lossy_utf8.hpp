#pragma once
// Reading bytes that should be UTF-8 but may not be, as the Unicode standard recommends
// ("substitution of maximal subparts"): each well-formed run is handed on as it stands and each
// maximal ill-formed part as one U+FFFD. For the output of programs and the names of files,
// which are bytes and are shown as text.

#include <cstddef>
#include <string_view>

#include "text/utf8_sequence.hpp"

namespace zuv::text {

// Walks `bytes` and hands `sink` each piece of the text in order (a std::string_view).
template <class Sink>
void decode_lossy_utf8(std::string_view bytes, Sink&& sink) {
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            // A run of ASCII is handed on at once: most output is ASCII.
            std::size_t end = i + 1;
            while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80) {
                ++end;
            }
            sink(bytes.substr(i, end - i));
            i = end;
            continue;
        }
        const Utf8Sequence sequence = utf8_sequence_at(bytes, i);
        sink(sequence.well_formed ? bytes.substr(i, sequence.length) : replacement);
        i += sequence.length;
    }
}

} // namespace zuv::text
