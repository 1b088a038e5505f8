/*
 * Finds Unicode white space in UTF-8 text and trims, splits and joins by it. ICU's macros decode
 * one character at a time, and a shared test judges what they read. Splitting, joining and
 * searching rest on the length measured at one offset, while trimming walks inwards from both
 * ends. The views returned point into the caller's text and must not outlive it.
 */
#include "text/white_space.hpp"

#include <algorithm>
#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "text/utf8_sequence.hpp"

namespace zuv::text {
namespace {

const std::uint8_t* bytes_of(std::string_view text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

// ICU's reading of an ill-formed sequence is negative, which is no white space. ASCII, the
// common case, is answered without asking ICU: tab to carriage return and the space.
bool is_white_space_read(UChar32 c) {
    if (c >= 0 && c < 0x80) {
        return c == ' ' || (c >= '\t' && c <= '\r');
    }
    return c >= 0 && u_isUWhiteSpace(c);
}

} // namespace

bool is_white_space(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

std::size_t white_space_length(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    // No UTF-8 sequence is longer than four bytes, so this window is enough, and the size fits
    // ICU's 32-bit offsets however long the text is.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 4));
    std::int32_t offset = 0;
    UChar32 c = 0;
    U8_NEXT(bytes_of(text), offset, length, c);
    // U8_NEXT has moved offset past the character, so it is the byte length: 2 for U+00A0 (C2 A0),
    // 3 for U+3000.
    return is_white_space_read(c) ? static_cast<std::size_t>(offset) : 0;
}

std::string_view trim_white_space(std::string_view text) {
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t begin = 0;
    while (begin < length) {
        std::int32_t next = begin;
        UChar32 c = 0;
        U8_NEXT(bytes_of(text), next, length, c);
        if (!is_white_space_read(c)) {
            break;
        }
        begin = next;
    }
    std::int32_t end = length;
    while (end > begin) {
        std::int32_t previous = end;
        UChar32 c = 0;
        // Steps back over one whole character but never before begin, so the two walks cannot
        // cross.
        U8_PREV(bytes_of(text), begin, previous, c);
        if (!is_white_space_read(c)) {
            break;
        }
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

std::vector<std::string_view> split_white_space(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t space = white_space_length(text.substr(i));
        if (space == 0) {
            // One byte is enough even inside a longer character: a continuation byte begins no
            // sequence, so it never reads as white space.
            ++i;
            continue;
        }
        // Leading or doubled white space leaves i equal to start, where there is no word to add.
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

std::vector<std::string> split_words(std::string_view text) {
    const std::vector<std::string_view> pieces = split_white_space(text);
    return {pieces.begin(), pieces.end()};
}

std::string join_words(std::string_view text) {
    std::string joined;
    for (const std::string_view word : split_white_space(text)) {
        // Words are never empty, so joined is empty only before the first one.
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += word;
    }
    return joined;
}

bool contains_white_space(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (white_space_length(text.substr(i)) != 0) {
            return true;
        }
    }
    return false;
}

bool is_blank_text(std::string_view text) {
    return is_well_formed_utf8(text) && trim_white_space(text).empty();
}

} // namespace zuv::text
