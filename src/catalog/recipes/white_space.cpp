/*
 * Finds Unicode white space in UTF-8 text with ICU, by asking white_space_length at successive
 * byte positions. The words returned are views into the caller's text, which must outlive them.
 */
#include "catalog/recipes/white_space.hpp"

#include <algorithm>
#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace zuv::catalog {

std::size_t white_space_length(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // A UTF-8 character has at most 4 bytes, so the cap loses nothing and keeps the length within
    // ICU's 32-bit type.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 4));
    std::int32_t offset = 0;
    UChar32 c = 0;
    U8_NEXT(bytes, offset, length, c);
    // U8_NEXT sets c negative for malformed bytes, so these count as ordinary text.
    return c >= 0 && u_isUWhiteSpace(c) ? static_cast<std::size_t>(offset) : 0;
}

bool contains_white_space(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (white_space_length(text.substr(i)) != 0) {
            return true;
        }
    }
    return false;
}

std::vector<std::string_view> split_white_space(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t space = white_space_length(text.substr(i));
        if (space == 0) {
            // One byte is enough: the continuation bytes of a longer character decode as malformed
            // and give 0.
            ++i;
            continue;
        }
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
        i += space;
        start = i;
    }
    if (start < text.size()) {
        words.push_back(text.substr(start));
    }
    return words;
}

} // namespace zuv::catalog
