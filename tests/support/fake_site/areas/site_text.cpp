/*
 * Text helpers for the handlers: ASCII lower-casing, trimming, counting UTF-8 characters, finding
 * refused words and formatting UTC times. They keep no state, and each works only on its argument.
 * The refused-word search cuts the text into words and lower-cases each before comparing.
 */
#include "support/fake_site/areas/site_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>

namespace zuv::testing::fake_site {
namespace {

constexpr std::array<std::string_view, 3> site_refused_words = {"yasak", "argo", "kufur"};

// Bytes from 0x80 up count as word bytes, so a UTF-8 letter does not split a word. The cast is
// needed because `isalnum` is undefined for negative values.
bool site_text_is_word_byte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) != 0 || byte >= 0x80;
}

} // namespace

std::string ascii_lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

std::string trimmed(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

std::size_t character_count(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx; counting the others gives one per
    // character.
    return static_cast<std::size_t>(std::ranges::count_if(
        text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool holds_refused_word(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto start = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(),
                                        site_text_is_word_byte);
        const auto end = std::find_if_not(start, text.end(), site_text_is_word_byte);
        const std::string word = ascii_lower(std::string(start, end));
        // Only whole words match: "Yasak!" is refused, "yasaklar" is not.
        if (std::ranges::find(site_refused_words, word) != site_refused_words.end()) {
            return true;
        }
        at = static_cast<std::size_t>(end - text.begin());
    }
    return false;
}

std::string iso_time(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm parts{};
    ::gmtime_r(&seconds, &parts);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text.data();
}

} // namespace zuv::testing::fake_site
