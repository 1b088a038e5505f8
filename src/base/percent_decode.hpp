#pragma once
// Percent escapes decoded to the bytes they stand for, as the URL standard reads them: "%"
// and two hexadecimal digits of either case give one byte; a "%" not followed by two
// hexadecimal digits stays as it is. The result is bytes, not necessarily UTF-8.
//
//   percent_decode("a%20b%zz") == "a b%zz"

#include <cstddef>
#include <string>
#include <string_view>

namespace zuv {

// The value of one hexadecimal digit, or -1 for any other character.
constexpr int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

inline std::string percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hex_digit_value(text[i + 1]);
            const int low = hex_digit_value(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace zuv
