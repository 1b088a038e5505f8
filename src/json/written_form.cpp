#include "json/written_form.hpp"

#include <charconv>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "json/reader.hpp"
#include "json/string_scan.hpp"
#include "json/writer.hpp"

namespace zuv::json {
namespace {

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool is_lower_hex(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f');
}

constexpr unsigned lower_hex_value(char c) {
    return is_digit(c) ? static_cast<unsigned>(c - '0') : static_cast<unsigned>(c - 'a' + 10);
}

// The byte an escape stands for when the writer writes that byte with it, else none: `\u00xx`
// only for the control characters without a short escape.
std::optional<char> written_escape(std::string_view text, std::size_t at, std::size_t& length) {
    if (at + 1 >= text.size()) {
        return std::nullopt;
    }
    length = 2;
    switch (text[at + 1]) {
    case '"':
        return '"';
    case '\\':
        return '\\';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'u':
        break;
    default:
        return std::nullopt;
    }
    if (at + 6 > text.size() || text[at + 2] != '0' || text[at + 3] != '0' ||
        !is_lower_hex(text[at + 4]) || !is_lower_hex(text[at + 5])) {
        return std::nullopt;
    }
    const unsigned value = lower_hex_value(text[at + 4]) * 16 + lower_hex_value(text[at + 5]);
    if (value >= 0x20 || value == '\b' || value == '\f' || value == '\n' || value == '\r' ||
        value == '\t') {
        return std::nullopt;
    }
    length = 6;
    return static_cast<char>(value);
}

// An integer literal as the reader classifies it: an integer when it fits 64 bits (unsigned,
// or negative down to -2^63), and then written back as it stands, except -0.
bool is_written_integer(std::string_view literal) {
    if (literal == "-0") {
        return false;
    }
    const char* const first = literal.data();
    const char* const last = first + literal.size();
    if (literal.front() == '-') {
        std::int64_t value = 0;
        return std::from_chars(first, last, value).ec == std::errc();
    }
    std::uint64_t value = 0;
    return std::from_chars(first, last, value).ec == std::errc();
}

// A number with a fraction or an exponent, written as the writer writes the double it reads as.
bool is_written_float(std::string_view literal) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(literal.data(), literal.data() + literal.size(), value);
    if (error != std::errc() || end != literal.data() + literal.size()) {
        return false;
    }
    std::string written;
    append_double(written, value);
    return written == literal;
}

class WrittenFormScan {
public:
    WrittenFormScan(std::string_view text, std::size_t at, std::size_t max_depth)
        : text_(text), pos_(at), depth_left_(max_depth) {}

    bool value(const WrittenMember* member) {
        if (pos_ >= text_.size()) {
            return false;
        }
        switch (text_[pos_]) {
        case '{':
            return object(member);
        case '[':
            return array();
        case '"': {
            std::string_view content;
            return string(content, nullptr);
        }
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        default:
            return number();
        }
    }

    std::size_t position() const { return pos_; }

private:
    bool literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) {
            return false;
        }
        pos_ += word.size();
        return true;
    }

    // The string at pos_: `content` is its text between the quotes; with `decoded`, an escaped
    // text is unescaped into it and `content` views it.
    bool string(std::string_view& content, std::string* decoded) {
        const char* const data = text_.data();
        const std::size_t n = text_.size();
        const std::size_t start = pos_ + 1;
        std::size_t i = start;
        bool escaped = false;
        for (;;) {
            i = detail::find_string_stop(data, i, n, '"');
            if (i >= n) {
                return false;
            }
            const auto c = static_cast<unsigned char>(data[i]);
            if (c == '"') {
                break;
            }
            if (c >= 0x80) {
                const std::size_t length = detail::sequence_length(data, i, n);
                if (length == 0) {
                    return false;
                }
                i += length;
                continue;
            }
            std::size_t length = 0;
            if (c != '\\' || !written_escape(text_, i, length)) {
                return false; // a control character, or an escape the writer does not make
            }
            escaped = true;
            i += length;
        }
        content = text_.substr(start, i - start);
        pos_ = i + 1;
        if (escaped && decoded) {
            decoded->clear();
            for (std::size_t k = 0; k < content.size();) {
                std::size_t length = 1;
                if (content[k] == '\\') {
                    decoded->push_back(*written_escape(content, k, length));
                } else {
                    decoded->push_back(content[k]);
                }
                k += length;
            }
            content = *decoded;
        }
        return true;
    }

    // A run of digits at pos_; false when there is none.
    bool digits() {
        const std::size_t first = pos_;
        while (pos_ < text_.size() && is_digit(text_[pos_])) {
            ++pos_;
        }
        return pos_ > first;
    }

    bool number() {
        const std::size_t start = pos_;
        const std::size_t n = text_.size();
        if (pos_ < n && text_[pos_] == '-') {
            ++pos_;
        }
        if (pos_ >= n || !is_digit(text_[pos_])) {
            return false;
        }
        if (text_[pos_] == '0') {
            ++pos_;
        } else {
            digits();
        }
        bool integer = true;
        if (pos_ < n && text_[pos_] == '.') {
            integer = false;
            ++pos_;
            if (!digits()) {
                return false;
            }
        }
        if (pos_ < n && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            integer = false;
            ++pos_;
            if (pos_ < n && (text_[pos_] == '+' || text_[pos_] == '-')) {
                ++pos_;
            }
            if (!digits()) {
                return false;
            }
        }
        const std::string_view literal = text_.substr(start, pos_ - start);
        return integer ? is_written_integer(literal) : is_written_float(literal);
    }

    bool enter() {
        if (depth_left_ == 0) {
            return false;
        }
        --depth_left_;
        ++pos_;
        return true;
    }

    bool leave(char close) {
        if (pos_ >= text_.size() || text_[pos_] != close) {
            return false;
        }
        ++pos_;
        ++depth_left_;
        return true;
    }

    // After an element or a member: true with more to come, false at the closing bracket (not
    // consumed) or anything else.
    bool comma() {
        if (pos_ < text_.size() && text_[pos_] == ',') {
            ++pos_;
            return true;
        }
        return false;
    }

    bool array() {
        if (!enter()) {
            return false;
        }
        if (pos_ < text_.size() && text_[pos_] == ']') {
            return leave(']');
        }
        do {
            if (!value(nullptr)) {
                return false;
            }
        } while (comma());
        return leave(']');
    }

    bool object(const WrittenMember* member) {
        if (!enter()) {
            return false;
        }
        if (pos_ < text_.size() && text_[pos_] == '}') {
            return leave('}');
        }
        // The previous key, to hold each key above it; an unescaped key is a view into the text.
        std::string keys[2];
        std::string_view previous;
        bool first = true;
        int next_buffer = 0;
        do {
            std::string_view key;
            if (pos_ >= text_.size() || text_[pos_] != '"' || !string(key, &keys[next_buffer])) {
                return false;
            }
            if (!first && !(previous < key)) {
                return false;
            }
            if (key.data() == keys[next_buffer].data()) {
                next_buffer = 1 - next_buffer;
            }
            previous = key;
            first = false;
            if (pos_ >= text_.size() || text_[pos_] != ':') {
                return false;
            }
            ++pos_;
            const std::size_t value_start = pos_;
            if (!value(nullptr)) {
                return false;
            }
            if (member && *member) {
                (*member)(key, text_.substr(value_start, pos_ - value_start));
            }
        } while (comma());
        return leave('}');
    }

    std::string_view text_;
    std::size_t pos_;
    std::size_t depth_left_;
};

} // namespace

std::optional<std::size_t> written_form_end(std::string_view text, std::size_t at,
                                            std::size_t max_depth, const WrittenMember& member) {
    WrittenFormScan scan(text, at, max_depth);
    if (!scan.value(&member)) {
        return std::nullopt;
    }
    return scan.position();
}

std::optional<NextValue> next_value(Reader& reader) {
    Kind kind{};
    if (!reader.peek(kind)) {
        return std::nullopt;
    }
    return NextValue{.text = reader.text(),
                     .start = reader.offset(),
                     .depth = reader.depth(),
                     .depth_left = reader.options().max_depth - reader.depth()};
}

void move_past(Reader& reader, std::size_t end) {
    Reader::Mark past = reader.mark();
    past.pos = end;
    reader.rewind(past);
}

nlohmann::json written_value(std::string_view text, std::size_t max_depth) {
    nlohmann::json value;
    Reader reader(text, strict(max_depth));
    if (!reader.read_value(value) || !reader.finish()) {
        return nullptr;
    }
    return value;
}

} // namespace zuv::json
