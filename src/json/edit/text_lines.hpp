#pragma once
// Lines of a text, as the layout-keeping editors see them: where a line begins, its
// indentation, and the line ending a file uses. A line ends at a line feed, a carriage return
// and line feed, or (old Mac files) a lone carriage return.

#include <cstddef>
#include <string_view>

namespace zuv::json {

// The first byte of the line that holds `at`.
std::size_t line_begin(std::string_view text, std::size_t at);
// The spaces and tabs that begin the line holding `at`.
std::string_view line_indent(std::string_view text, std::size_t at);
// The first byte of the line before the line that begins at `begin` (0 when there is none).
std::size_t previous_line_begin(std::string_view text, std::size_t begin);
// Whether only spaces and tabs stand before `at` on its line.
bool starts_line(std::string_view text, std::size_t at);
// The length of the line break at `at`: 2 for "\r\n", 1 for "\n" or "\r", else 0.
std::size_t line_break_at(std::string_view text, std::size_t at);
// Whether the text holds any line break.
bool has_line_break(std::string_view text);
// The text's own line ending, from its first line break: "\r\n", "\r" or "\n" (also for a text
// without one).
std::string_view line_ending_of(std::string_view text);
// Whether the text consists of spaces, tabs and line breaks only (the empty text included).
bool is_white_space(std::string_view text);

} // namespace zuv::json
