#pragma once
// Search text: folding, word splitting and the word-start test. Searching compares folded text
// only, so it ignores letter case and the Turkish dotted and dotless i.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/white_space.hpp"

namespace zuv::catalog {

// Full Unicode lower case (a capital sigma ending a word becomes the final sigma), then every
// U+0307 COMBINING DOT ABOVE removed and every U+0131 DOTLESS I read as "i".
std::string fold_search_text(std::string_view text);

// The search words of a search text: trimmed, folded, split.
std::vector<std::string> search_words(std::string_view text);

using text::split_words;
using text::trim_white_space;

// Whether `word` occurs in `text` (both folded) at the start of the text or right after a
// character that is neither Alphabetic nor Numeric; occurrences are sought left to right
// without overlapping.
bool matches_word_start(std::string_view text, std::string_view word);

// Calls `visit(position)` for every place of the text where a word-start match may begin: the
// start and every byte after a character that is neither Alphabetic nor Numeric.
template <class Visit>
void for_each_word_start(std::string_view text, Visit&& visit);

namespace detail {
bool alphanumeric_before(std::string_view text, std::size_t end);
} // namespace detail

template <class Visit>
void for_each_word_start(std::string_view text, Visit&& visit) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (at == 0 || !detail::alphanumeric_before(text, at)) {
            visit(at);
        }
    }
}

} // namespace zuv::catalog
