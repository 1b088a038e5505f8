#pragma once
// The error value of every reader and decoder of the JSON toolkit, and the byte spans that
// values and members carry.

#include <cstddef>
#include <string>
#include <string_view>

namespace zuv::json {

// A range of bytes of the parsed text: [begin, end).
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;

    std::size_t size() const { return end - begin; }
    std::string_view of(std::string_view text) const { return text.substr(begin, end - begin); }
    bool operator==(const Span&) const = default;
};

// What went wrong and where reading stopped.
//
// `message` is the bare description in serde_json's wording ("missing field `id`",
// "trailing characters", "invalid type: integer `5`, expected a string", ...). Positions follow
// serde_json: `line` counts from 1, `column` is the byte count from the start of the line to
// the place where reading stopped (so an empty text fails at line 1 column 0). An error that
// has no place in a text (decoding an in-memory value, see `decode`) has line 0 and column 0.
struct Error {
    std::string message;
    std::size_t line = 0;
    std::size_t column = 0;
    std::size_t offset = 0; // byte offset into the text at which the error is placed

    bool has_position() const { return line != 0; }

    // "{message} at line L column C", or the message alone when there is no position.
    // This is the text that error messages carry (e.g. after "Kurulum kaydı okunamadı: ").
    std::string to_string() const;

    bool operator==(const Error&) const = default;
};

// The error for `message` placed at `position` (a byte index) of `text`: line and column are
// counted as serde_json counts them (see Error).
Error error_at(std::string_view text, std::size_t position, std::string message);

} // namespace zuv::json
