/*
 * Moves two byte offsets inward over white space, first from the front, then from the end, and
 * returns the view between them. The result points into the caller's bytes and must not outlive
 * them.
 */
#include "storage/white_space.hpp"

#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace zuv::storage {
namespace {

const std::uint8_t* bytes_of(std::string_view text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

bool is_white_space(UChar32 c) {
    // ICU's macros give a negative value for an ill-formed sequence, which ends the trimming
    // there.
    return c >= 0 && u_hasBinaryProperty(c, UCHAR_WHITE_SPACE);
}

} // namespace

std::string_view trim_white_space(std::string_view text) {
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t begin = 0;
    while (begin < length) {
        std::int32_t next = begin;
        UChar32 c = 0;
        U8_NEXT(bytes_of(text), next, length, c);
        if (!is_white_space(c)) {
            break;
        }
        begin = next;
    }
    std::int32_t end = length;
    // In an all-white text `begin` has already reached the end, so this loop is skipped and the
    // result is empty.
    while (end > begin) {
        std::int32_t previous = end;
        UChar32 c = 0;
        U8_PREV(bytes_of(text), begin, previous, c);
        if (!is_white_space(c)) {
            break;
        }
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

} // namespace zuv::storage
