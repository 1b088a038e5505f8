#pragma once
// Unicode White_Space (ICU's property), the rule every text the program judges by its content
// uses: site fields, release notes, Find Skill's needs, page commands. A byte that begins no
// well-formed UTF-8 sequence is not white space.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zuv::text {

[[nodiscard]] bool is_white_space(char32_t c);

// The byte length of the white-space character at the start of `text`, or 0 when it starts
// with anything else.
[[nodiscard]] std::size_t white_space_length(std::string_view text);

// The text without White_Space at either end.
[[nodiscard]] std::string_view trim_white_space(std::string_view text);

// The runs of characters other than White_Space, in order, empty runs dropped.
[[nodiscard]] std::vector<std::string_view> split_white_space(std::string_view text);

// The same runs as owned texts: the words of a text, duplicates kept; an empty or all-white
// text has none.
[[nodiscard]] std::vector<std::string> split_words(std::string_view text);

// The words of a text joined by one space each: trimmed, every inner run of White_Space one
// space (a name as the site keeps it).
[[nodiscard]] std::string join_words(std::string_view text);

[[nodiscard]] bool contains_white_space(std::string_view text);

// Well-formed UTF-8 made only of White_Space (the empty text included).
[[nodiscard]] bool is_blank_text(std::string_view text);

} // namespace zuv::text
