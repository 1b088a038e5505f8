// Lines of a text for the layout-keeping editors.

#include "json/edit/text_lines.hpp"

#include <algorithm>

namespace zuv::json {
namespace {

bool is_break(char c) {
    return c == '\n' || c == '\r';
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

// A position beyond the text counts as its end. A position on a line break belongs to the line
// that break ends, except on the line feed of "\r\n", where the carriage return before it already
// stops the search.
std::size_t line_begin(std::string_view text, std::size_t at) {
    at = std::min(at, text.size());
    while (at > 0 && !is_break(text[at - 1])) {
        --at;
    }
    return at;
}

std::size_t previous_line_begin(std::string_view text, std::size_t begin) {
    begin = std::min(begin, text.size());
    if (begin == 0) {
        return 0;
    }
    std::size_t at = begin - 1; // the previous line's break
    // Both bytes of "\r\n" must be stepped over, or line_begin would stop between them. In
    // "ab\r\ncd" with begin 4, at goes from 3 to 2 and the result is 0.
    if (text[at] == '\n' && at > 0 && text[at - 1] == '\r') {
        --at;
    }
    return line_begin(text, at);
}

// The result is a view into the text and may reach past the given position when that lies within
// the indentation.
std::string_view line_indent(std::string_view text, std::size_t at) {
    const std::size_t begin = line_begin(text, at);
    std::size_t end = begin;
    while (end < text.size() && is_blank(text[end])) {
        ++end;
    }
    return text.substr(begin, end - begin);
}

bool starts_line(std::string_view text, std::size_t at) {
    for (std::size_t i = line_begin(text, at); i < at && i < text.size(); ++i) {
        if (!is_blank(text[i])) {
            return false;
        }
    }
    return true;
}

std::size_t line_break_at(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return 0;
    }
    if (text[at] == '\n') {
        return 1;
    }
    // Asked at the carriage return of "\r\n" this gives 2; asked at its line feed, the test above
    // gives 1.
    if (text[at] == '\r') {
        return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    }
    return 0;
}

bool has_line_break(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Only the first break counts, even when the text mixes endings. The result points into the text,
// or to a literal when there is no break, so it must not outlive the text.
std::string_view line_ending_of(std::string_view text) {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) {
        return "\n";
    }
    return text.substr(at, line_break_at(text, at));
}

bool is_white_space(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return is_blank(c) || is_break(c); });
}

} // namespace zuv::json
