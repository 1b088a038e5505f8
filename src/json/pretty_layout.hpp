#pragma once
// The pretty writer's layout of a value kept as its compact text, and the way back, so that a
// value carried as text (written_form.hpp) can be written into a pretty document and read out of
// one without being built as a generic value.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zuv::json {

// Appends `compact`, a value in the compact writer's form, laid out as the pretty writer lays
// that value out inside `depth` open arrays and objects: the first byte follows the caller's
// indent, the inner lines are indented from `depth`.
void append_pretty(std::string& out, std::string_view compact, std::size_t depth);

// When the value that begins at `at` in `text` has exactly the layout append_pretty gives some
// compact text at `depth`, with at most `max_depth` arrays and objects nested, its end, and that
// compact text appended to `compact`; else none, with some of it appended. Only the layout is
// checked: whether the compact text is in the writer's form is the caller's question.
std::optional<std::size_t> pretty_form_end(std::string_view text, std::size_t at, std::size_t depth,
                                           std::size_t max_depth, std::string& compact);

// Calls `member` with the key (as written between its quotes) and the value's text of each
// top-level member of `compact`, an object in the compact writer's form; nothing for any other
// value. The text is trusted, not checked.
void for_each_written_member(
    std::string_view compact,
    const std::function<void(std::string_view key, std::string_view value)>& member);

} // namespace zuv::json
