#pragma once
// ASCII case: "A" to "Z" lowered, every other byte kept as it is (no locale, no Unicode).

#include <string>
#include <string_view>

namespace zuv::text {

constexpr char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = ascii_lower(c);
    }
    return out;
}

} // namespace zuv::text
