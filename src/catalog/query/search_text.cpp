/*
 * Folds text for searching and finds words at word starts. Pure ASCII takes a short path, while
 * other text goes through ICU lower-casing and then the dot rules. The word-start test looks for
 * the word's bytes first and examines the character before it only on a hit. Item texts and search
 * words must go through the same folding, since the matching compares plain bytes.
 */
#include "catalog/query/search_text.hpp"

#include <cstdint>
#include <cstring>
#include <memory>

#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace zuv::catalog {
namespace {

struct CaseMapClose {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};
using CaseMap = std::unique_ptr<UCaseMap, CaseMapClose>;

bool is_ascii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Root-locale full lower case of UTF-8 text (context-sensitive, so the final sigma applies).
std::string unicode_lower(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    // The empty locale is ICU's root locale, so the result does not depend on the system language.
    const CaseMap map(ucasemap_open("", U_FOLD_CASE_DEFAULT, &status));
    if (U_FAILURE(status)) {
        // A failure of ICU is not reported: the text comes back with its case unchanged.
        return std::string(text);
    }
    const auto length = static_cast<int32_t>(text.size());
    // Lower case can take more bytes than the original, so the first try leaves room: 10 bytes get
    // a buffer of 31.
    std::string out(text.size() + text.size() / 2 + 16, '\0');
    int32_t written = ucasemap_utf8ToLower(map.get(), out.data(), static_cast<int32_t>(out.size()),
                                           text.data(), length, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        // On overflow ICU returns the length it needs. The status must be reset first, because ICU
        // functions do nothing when handed a failing status.
        status = U_ZERO_ERROR;
        out.assign(static_cast<std::size_t>(written), '\0');
        // The buffer now fits exactly, with no room for a terminating zero. ICU reports that as a
        // warning, which U_FAILURE does not count as an error.
        written =
            ucasemap_utf8ToLower(map.get(), out.data(), written, text.data(), length, &status);
    }
    if (U_FAILURE(status)) {
        return std::string(text);
    }
    out.resize(static_cast<std::size_t>(written));
    return out;
}

// Drops U+0307 (CC 87) and turns U+0131 (C4 B1) into "i", in place.
void apply_dot_rules(std::string& text) {
    // `to` never passes `from`, as no rule writes more bytes than it reads, so unread bytes are
    // not overwritten.
    std::size_t to = 0;
    for (std::size_t from = 0; from < text.size();) {
        const auto lead = static_cast<unsigned char>(text[from]);
        const auto next = from + 1 < text.size() ? static_cast<unsigned char>(text[from + 1]) : 0U;
        if (lead == 0xCC && next == 0x87) {
            from += 2;
        } else if (lead == 0xC4 && next == 0xB1) {
            text[to++] = 'i';
            from += 2;
        } else {
            text[to++] = text[from++];
        }
    }
    text.resize(to);
}

} // namespace

// Whether the character that ends just before `end` is Alphabetic or Numeric.
bool detail::alphanumeric_before(std::string_view text, std::size_t end) {
    // `end` must be at least 1; callers handle the start of the text themselves.
    const auto last = static_cast<unsigned char>(text[end - 1]);
    if (last < 0x80) {
        return (last >= 'a' && last <= 'z') || (last >= 'A' && last <= 'Z') ||
               (last >= '0' && last <= '9');
    }
    auto index = static_cast<int32_t>(end);
    UChar32 c = 0;
    U8_PREV(reinterpret_cast<const uint8_t*>(text.data()), 0, index, c);
    // U8_PREV gives a negative value for ill-formed UTF-8, which therefore counts as a separator.
    if (c < 0) {
        return false;
    }
    if (u_hasBinaryProperty(c, UCHAR_ALPHABETIC)) {
        return true;
    }
    const auto type = static_cast<UCharCategory>(u_charType(c));
    return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

namespace {

// The first occurrence of a non-empty `word` in `text` at or after `from`. Like find(), but
// tests the second byte before comparing the rest, which saves most comparisons on the
// common letters of natural text.
std::size_t find_word(std::string_view text, std::string_view word, std::size_t from) {
    // The size test has to come first, since the unsigned subtraction would wrap for a word longer
    // than the text.
    if (text.size() < word.size() || from > text.size() - word.size()) {
        return std::string_view::npos;
    }
    const char* const base = text.data();
    const char* at = base + from;
    const char* const last = base + (text.size() - word.size()); // the last possible start
    const char first = word[0];
    while (at <= last) {
        const auto* candidate = static_cast<const char*>(
            std::memchr(at, first, static_cast<std::size_t>(last - at) + 1));
        if (candidate == nullptr) {
            return std::string_view::npos;
        }
        // The length test guards the rest: for a one-byte word, candidate[1] could lie past the
        // end and size() - 2 would wrap.
        if (word.size() == 1 ||
            (candidate[1] == word[1] &&
             std::memcmp(candidate + 2, word.data() + 2, word.size() - 2) == 0)) {
            return static_cast<std::size_t>(candidate - base);
        }
        at = candidate + 1;
    }
    return std::string_view::npos;
}

} // namespace

std::string fold_search_text(std::string_view text) {
    if (is_ascii(text)) {
        std::string out(text);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return out;
    }
    // Lower-casing comes first because it creates some of the dots to drop: U+0130 becomes "i"
    // plus U+0307, and the rules then leave a plain "i".
    std::string out = unicode_lower(text);
    apply_dot_rules(out);
    return out;
}

std::vector<std::string> search_words(std::string_view text) {
    return split_words(fold_search_text(text::trim_white_space(text)));
}

bool matches_word_start(std::string_view text, std::string_view word) {
    if (word.empty()) {
        return true;
    }
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t found = find_word(text, word, from);
        if (found == std::string_view::npos) {
            return false;
        }
        if (found == 0 || !detail::alphanumeric_before(text, found)) {
            return true;
        }
        // The search goes on behind the whole rejected occurrence. In "ba-a-a" the word "a-a" is
        // rejected at 1, and the one at 3 is not tried because the search resumes at 4.
        from = found + word.size();
    }
    return false;
}

} // namespace zuv::catalog
