/*
 * Splits the text at each "/" and judges each component by itself; one bad component refuses the
 * whole path. The checks are purely textual and never touch the disk.
 */
#include "storage/relative_path.hpp"

#include <array>

namespace zuv::storage {
namespace {

char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// `upper` must already be in upper case, since only `text` is folded.
bool equals_upper(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ascii_upper(text[i]) != upper[i]) {
            return false;
        }
    }
    return true;
}

// CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9 before the first ".", in any case.
bool is_device_name(std::string_view component) {
    // Without a "." find gives npos and the whole component is the stem; "nul.tar.gz" has the stem
    // "nul".
    const std::string_view stem = component.substr(0, component.find('.'));
    constexpr std::array<std::string_view, 4> plain = {"CON", "PRN", "AUX", "NUL"};
    for (const std::string_view name : plain) {
        if (equals_upper(stem, name)) {
            return true;
        }
    }
    if (stem.size() == 4 &&
        (equals_upper(stem.substr(0, 3), "COM") || equals_upper(stem.substr(0, 3), "LPT"))) {
        // So "com1.txt" is a device name, while "COM0" and the longer "COM10" are not.
        return stem[3] >= '1' && stem[3] <= '9';
    }
    return false;
}

bool component_is_safe(std::string_view component) {
    if (component.empty() || component == "." || component == "..") {
        return false;
    }
    // Windows drops trailing dots and spaces, so "a." would name the same file as "a".
    const char last = component.back();
    if (last == ' ' || last == '.') {
        return false;
    }
    return !is_device_name(component);
}

} // namespace

std::expected<void, std::string> validate_relative_path(std::string_view text) {
    const auto refused = [] { return std::unexpected(std::string("Güvensiz dosya yolu.")); };
    // The explicit length 3 keeps the NUL in the set; from the pointer alone the view would be
    // empty.
    if (text.empty() || text.front() == '/' ||
        text.find_first_of(std::string_view("\0:\\", 3)) != std::string_view::npos) {
        return refused();
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = text.find('/', start);
        const std::string_view component = text.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!component_is_safe(component)) {
            return refused();
        }
        if (slash == std::string_view::npos) {
            return {};
        }
        // For "a/" this equals the text's size, which substr still accepts; the empty component it
        // yields is refused.
        start = slash + 1;
    }
}

} // namespace zuv::storage
