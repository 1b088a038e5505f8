/*
 * Converts between the compact and the indented layout of a JSON value by walking its bytes,
 * without building the value. append_pretty goes from compact to indented in one loop over the
 * structural bytes; PrettyScan goes back by recursion, accepting only the exact line breaks and
 * indents that loop produces while it collects the compact text. for_each_written_member splits a
 * compact object into its top-level keys and values. The walks in both directions share
 * string_end, so that brackets, commas and colons inside strings are never taken for structure.
 */
#include "json/pretty_layout.hpp"

#include "json/string_scan.hpp"

namespace zuv::json {
namespace {

// Two spaces per level; PrettyScan::line_start expects the same width, so the two must change
// together.
void break_line(std::string& out, std::size_t levels) {
    out += '\n';
    out.append(levels * 2, ' ');
}

// The end of the string whose opening quote is at `at` (past its closing quote), or none when
// the text ends inside it.
std::optional<std::size_t> string_end(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    for (;;) {
        i = detail::find_string_stop(text.data(), i, text.size(), '"');
        if (i >= text.size()) {
            return std::nullopt;
        }
        if (text[i] == '"') {
            return i + 1;
        }
        // A backslash takes the byte after it along; other stops are plain bytes here.
        i += text[i] == '\\' ? 2 : 1;
    }
}

constexpr bool ends_scalar(char c) {
    return c == ',' || c == ']' || c == '}' || c == ':' || c == ' ' || c == '\n' || c == '\r' ||
           c == '\t';
}

// A single pass over the indented text that appends to `out` as it goes. After a failure the
// position, the remaining depth and the output stay where they were, so the object is of no
// further use.
class PrettyScan {
public:
    PrettyScan(std::string_view text, std::size_t at, std::size_t max_depth, std::string& out)
        : text_(text), pos_(at), depth_left_(max_depth), out_(out) {}

    // `pos_` must be at the value's first byte; white space is not skipped, so a stray blank makes
    // the scalar run empty and the value is refused.
    bool value(std::size_t level) {
        if (pos_ >= text_.size()) {
            return false;
        }
        const char first = text_[pos_];
        if (first == '{' || first == '[') {
            return container(level, first);
        }
        if (first == '"') {
            return string();
        }
        // A scalar runs to the next byte that can follow a value or is white space; the
        // caller's check of the compact text judges what it holds.
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !ends_scalar(text_[pos_])) {
            ++pos_;
        }
        out_.append(text_.substr(start, pos_ - start));
        return pos_ > start;
    }

    std::size_t position() const { return pos_; }

private:
    bool container(std::size_t level, char open) {
        const char close = open == '{' ? '}' : ']';
        // Checked before the empty form too, so with a `max_depth` of 0 even `[]` is refused.
        if (depth_left_ == 0) {
            return false;
        }
        // An empty container is accepted only as two adjacent bytes, since append_pretty writes it
        // that way. Spread over two lines it fails, because a value is required after the line
        // break.
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == close) {
            out_ += open;
            out_ += close;
            pos_ += 2;
            return true;
        }
        --depth_left_;
        out_ += open;
        ++pos_;
        for (;;) {
            if (!line_start(level + 1)) {
                return false;
            }
            if (open == '{') {
                // A key must be followed by exactly a colon and one space; both are consumed, but
                // only the colon goes into the compact text.
                if (pos_ >= text_.size() || text_[pos_] != '"' || !string() ||
                    text_.substr(pos_, 2) != ": ") {
                    return false;
                }
                out_ += ':';
                pos_ += 2;
            }
            if (!value(level + 1)) {
                return false;
            }
            if (pos_ < text_.size() && text_[pos_] == ',') {
                out_ += ',';
                ++pos_;
                // The next round demands a new line and another member, so a trailing comma fails.
                continue;
            }
            if (!line_start(level) || pos_ >= text_.size() || text_[pos_] != close) {
                return false;
            }
            out_ += close;
            ++pos_;
            // Gives the level back, so the limit applies to nesting and not to the number of
            // containers side by side.
            ++depth_left_;
            return true;
        }
    }

    // A line feed and the indent of `level`.
    bool line_start(std::size_t level) {
        const std::size_t spaces = level * 2;
        // The length is checked before any byte is read: level 2 needs a line feed and four
        // spaces, five bytes in all. Surplus spaces are left in place and fail at the byte the
        // caller expects next.
        if (pos_ + 1 + spaces > text_.size() || text_[pos_] != '\n') {
            return false;
        }
        for (std::size_t i = 1; i <= spaces; ++i) {
            if (text_[pos_ + i] != ' ') {
                return false;
            }
        }
        pos_ += 1 + spaces;
        return true;
    }

    bool string() {
        const auto end = string_end(text_, pos_);
        if (!end) {
            return false;
        }
        out_.append(text_.substr(pos_, *end - pos_));
        pos_ = *end;
        return true;
    }

    std::string_view text_;
    std::size_t pos_;
    std::size_t depth_left_;
    std::string& out_;
};

} // namespace

// For example, `{"a":[1]}` at depth 0 becomes `{`, then `"a": [` indented by two, `1` by four, `]`
// by two and `}` by none. Brackets must be balanced, which keeps `level` from dropping below
// `depth`.
void append_pretty(std::string& out, std::string_view compact, std::size_t depth) {
    std::size_t level = depth;
    std::size_t i = 0;
    const std::size_t n = compact.size();
    while (i < n) {
        const char c = compact[i];
        switch (c) {
        case '"': {
            // Strings are copied whole. One without a closing quote takes the rest of the text.
            const std::size_t end = string_end(compact, i).value_or(n);
            out.append(compact.substr(i, end - i));
            i = end;
            continue;
        }
        case '{':
        case '[':
            if (i + 1 < n && compact[i + 1] == (c == '{' ? '}' : ']')) {
                out.append(compact.substr(i, 2));
                i += 2;
                continue;
            }
            out += c;
            break_line(out, ++level);
            break;
        case '}':
        case ']':
            // The level drops before the break, so the closing bracket lines up with the line that
            // opened it.
            break_line(out, --level);
            out += c;
            break;
        case ',':
            out += ',';
            break_line(out, level);
            break;
        case ':':
            out += ": ";
            break;
        default: {
            // A number or a literal, up to the next structural byte.
            std::size_t end = i + 1;
            while (end < n && compact[end] != ',' && compact[end] != ']' && compact[end] != '}') {
                ++end;
            }
            out.append(compact.substr(i, end - i));
            i = end;
            continue;
        }
        }
        ++i;
    }
}

std::optional<std::size_t> pretty_form_end(std::string_view text, std::size_t at, std::size_t depth,
                                           std::size_t max_depth, std::string& compact) {
    PrettyScan scan(text, at, max_depth, compact);
    // On failure `compact` keeps what was appended so far; a caller that reuses the string has to
    // cut it back.
    if (!scan.value(depth)) {
        return std::nullopt;
    }
    return scan.position();
}

void for_each_written_member(
    std::string_view compact,
    const std::function<void(std::string_view key, std::string_view value)>& member) {
    const std::size_t n = compact.size();
    if (n < 2 || compact.front() != '{') {
        return;
    }
    std::size_t i = 1;
    while (i < n && compact[i] == '"') {
        const std::size_t key_end = string_end(compact, i).value_or(n);
        // `key_end` is past the closing quote, so both quotes are taken off: in `{"a":1}`, `i` is
        // 1 and `key_end` is 4, which leaves one byte.
        const std::string_view key = compact.substr(i + 1, key_end - i - 2);
        const std::size_t value_begin = key_end + 1; // past the ':'
        std::size_t end = value_begin;
        // Counts the brackets and braces open inside the value. In `{"a":[1,2],"b":3}` the comma
        // between 1 and 2 is seen with `open` at 1 and passed over; the next one, at 0, ends the
        // value `[1,2]`.
        std::size_t open = 0;
        while (end < n) {
            const char c = compact[end];
            if (c == '"') {
                end = string_end(compact, end).value_or(n);
                continue;
            }
            if (c == '{' || c == '[') {
                ++open;
            } else if (c == '}' || c == ']') {
                if (open == 0) {
                    break;
                }
                --open;
            } else if (c == ',' && open == 0) {
                break;
            }
            ++end;
        }
        member(key, compact.substr(value_begin, end - value_begin));
        i = end + 1; // past the ',' (or the closing brace, which ends the loop)
    }
}

} // namespace zuv::json
