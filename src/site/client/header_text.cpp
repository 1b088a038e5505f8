/*
 * Checks and trims header values byte by byte, without copying.
 */
#include "site/client/header_text.hpp"

#include <algorithm>

namespace zuv::site {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

bool is_header_text(std::string_view value) {
    // Bytes from 0x80 up fail whether char is signed (below the space) or unsigned (above "~").
    return std::ranges::all_of(value, [](char c) { return c == '\t' || (c >= ' ' && c <= '~'); });
}

std::string_view trim_header_blanks(std::string_view value) {
    while (!value.empty() && is_blank(value.front())) {
        value.remove_prefix(1);
    }
    while (!value.empty() && is_blank(value.back())) {
        value.remove_suffix(1);
    }
    return value;
}

} // namespace zuv::site
