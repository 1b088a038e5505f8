// The TOML lexer behind the layout: statements, keys and values with their byte spans.

#include "installer/config_edit/toml_layout.hpp"

#include <algorithm>
#include <cstdint>

#include "json/writer.hpp"

namespace zuv::installer {
namespace {

// Deeper nesting of arrays and inline tables than toml++ itself takes.
constexpr std::size_t max_nesting = 512;

// Explicit ASCII ranges keep the result independent of the locale. The '\0' that peek() gives at
// the end of the text is not among them, so the loop in key_part() stops there.
bool is_bare_key_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_hex(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A date as the first part of a date-time whose parts a space separates: "1979-05-27".
bool is_date(std::string_view token) {
    // The length test comes first, so the indexing never leaves the token. Only the shape is
    // checked: "1979-99-99" passes as well.
    return token.size() == 10 && is_digit(token[0]) && is_digit(token[1]) && is_digit(token[2]) &&
           is_digit(token[3]) && token[4] == '-' && is_digit(token[5]) && is_digit(token[6]) &&
           token[7] == '-' && is_digit(token[8]) && is_digit(token[9]);
}

// A single forward pass over the text. Each reading method starts with pos_ on the first byte of
// its construct and, on success, leaves it just past the last byte it took. A false result ends
// the whole run, so a method that fails need not put pos_ back or clear what it has already
// stored.
class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    std::optional<TomlLayout> run() {
        constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
        // A byte order mark counts only at the very start. After it pos_ is 3, so the lines of a
        // statement on the first line begin at byte 3 and not at 0.
        if (text_.starts_with(byte_order_mark)) {
            pos_ = byte_order_mark.size();
        }
        TomlLayout layout;
        // The path of the latest header, empty until the first one, so keys at the top of the text
        // belong to the root table.
        TomlPath table;
        while (pos_ < text_.size()) {
            // Taken before the blanks are skipped, so that a statement's indentation is part of
            // its lines.
            const std::size_t line_start = pos_;
            skip_blanks();
            if (at_end()) {
                break;
            }
            if (const std::size_t length = line_break(); length > 0) {
                pos_ += length;
                continue;
            }
            if (peek() == '#') {
                if (!end_line()) {
                    return std::nullopt;
                }
                continue;
            }
            TomlStatement statement;
            if (peek() == '[') {
                if (!header(statement)) {
                    return std::nullopt;
                }
                // Copied before the statement is moved into the layout below. An array header sets
                // its path without an index, so the keys under two `[[a]]` headers both get the
                // table {"a"}.
                table = statement.key;
            } else {
                statement.table = table;
                if (!key_value(statement)) {
                    return std::nullopt;
                }
            }
            // A statement has to be alone on its line: `a = 1 b = 2` stops here at the `b`.
            if (!end_line()) {
                return std::nullopt;
            }
            // For "a = 1\n" at the start of the text, lines is {0, 6} and value is {4, 5}.
            statement.lines = {line_start, pos_};
            layout.statements.push_back(std::move(statement));
        }
        return layout;
    }

private:
    bool at_end() const { return pos_ >= text_.size(); }
    // Past the end this gives '\0', which lets callers look ahead without a bounds check. A NUL
    // byte in the text looks the same, so loops that must run to the real end also ask at_end().
    char peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    // substr() throws when pos_ is beyond the end of the text, so pos_ may be at most text_.size()
    // here.
    bool starts(std::string_view token) const { return text_.substr(pos_).starts_with(token); }

    // The length of the line break at pos_: 1 for LF, 2 for CR LF, 0 for none. A CR on its own is
    // not a break.
    std::size_t line_break() const {
        if (peek() == '\n') {
            return 1;
        }
        return peek() == '\r' && peek(1) == '\n' ? 2 : 0;
    }

    void skip_blanks() {
        while (peek() == ' ' || peek() == '\t') {
            ++pos_;
        }
    }

    // White space, line breaks and comments, as arrays allow between their items.
    void skip_space_and_comments() {
        for (;;) {
            skip_blanks();
            if (const std::size_t length = line_break(); length > 0) {
                pos_ += length;
            } else if (peek() == '#') {
                skip_comment();
            } else {
                return;
            }
        }
    }

    void skip_comment() {
        // Stops in front of the line break, which the caller still has to take.
        while (!at_end() && peek() != '\n' && !(peek() == '\r' && peek(1) == '\n')) {
            ++pos_;
        }
    }

    // After a statement: blanks, a comment, then the line break or the end of the text.
    bool end_line() {
        skip_blanks();
        if (peek() == '#') {
            skip_comment();
        }
        if (at_end()) {
            return true;
        }
        // A length of 0 means that something else follows the statement on its line.
        const std::size_t length = line_break();
        pos_ += length;
        return length > 0;
    }

    bool header(TomlStatement& statement) {
        // The two brackets must touch. For `[ [a]]` this is a plain header, and the second bracket
        // then fails as a key.
        const bool array = peek(1) == '[';
        statement.kind =
            array ? TomlStatement::Kind::array_header : TomlStatement::Kind::table_header;
        pos_ += array ? 2 : 1;
        if (!key(statement.key)) {
            return false;
        }
        skip_blanks();
        if (peek() != ']' || (array && peek(1) != ']')) {
            return false;
        }
        pos_ += array ? 2 : 1;
        return true;
    }

    bool key_value(TomlStatement& statement) {
        if (!key_and_equals(statement.key)) {
            return false;
        }
        statement.value.begin = pos_;
        // Only the members of the statement's own inline table are recorded. Tables nested deeper
        // are read with a null `members`, which checks them but keeps nothing.
        statement.inline_table = peek() == '{';
        if (!value(0, statement.inline_table ? &statement.members : nullptr)) {
            return false;
        }
        // Set directly after the value is read, so blanks and a comment behind it stay outside the
        // span and survive a replacement of just these bytes.
        statement.value.end = pos_;
        return true;
    }

    // A key, "=" and the blanks around it: what comes before a value.
    bool key_and_equals(TomlPath& path) {
        if (!key(path)) {
            return false;
        }
        skip_blanks();
        if (peek() != '=') {
            return false;
        }
        ++pos_;
        skip_blanks();
        return true;
    }

    // A dotted key: parts separated by "." with blanks around.
    bool key(TomlPath& path) {
        // Parts are appended to `path`, which must come in empty. `a . "b.c"` gives the two parts
        // `a` and `b.c`, since a dot within quotes does not separate. Blanks after the last part
        // are skipped too.
        for (;;) {
            skip_blanks();
            std::string part;
            if (!key_part(part)) {
                return false;
            }
            path.push_back(std::move(part));
            skip_blanks();
            if (peek() != '.') {
                return true;
            }
            ++pos_;
        }
    }

    bool key_part(std::string& part) {
        if (peek() == '"') {
            return basic_string(&part);
        }
        if (peek() == '\'') {
            const std::size_t close = text_.find('\'', pos_ + 1);
            if (close == std::string_view::npos) {
                return false;
            }
            part.assign(text_.substr(pos_ + 1, close - pos_ - 1));
            pos_ = close + 1;
            // The search for the closing quote can run over a line end, which a key may not
            // contain, so the part is checked afterwards.
            return part.find('\n') == std::string::npos;
        }
        const std::size_t begin = pos_;
        while (is_bare_key_char(peek())) {
            ++pos_;
        }
        part.assign(text_.substr(begin, pos_ - begin));
        // An empty bare part, as in `a..b` or `= 1`, is refused. A quoted empty key returned
        // earlier and is allowed.
        return !part.empty();
    }

    // A basic string on one line; decoded into `out` when given.
    bool basic_string(std::string* out) {
        ++pos_;
        while (!at_end()) {
            const char c = peek();
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\n' || c == '\r') {
                return false;
            }
            // escape() moves pos_ past the whole sequence itself, so an escaped quote is never
            // seen as the closing one.
            if (c == '\\') {
                if (!escape(out)) {
                    return false;
                }
                continue;
            }
            if (out != nullptr) {
                *out += c;
            }
            ++pos_;
        }
        return false;
    }

    bool escape(std::string* out) {
        const char c = peek(1);
        // Skips the backslash and the letter, so that code_point() starts at the first digit. For
        // a backslash at the very end pos_ passes the end, but `c` is then '\0' and the default
        // case fails.
        pos_ += 2;
        char plain = 0;
        switch (c) {
        case 'b':
            plain = '\b';
            break;
        case 't':
            plain = '\t';
            break;
        case 'n':
            plain = '\n';
            break;
        case 'f':
            plain = '\f';
            break;
        case 'r':
            plain = '\r';
            break;
        case 'e':
            plain = '\x1B';
            break;
        case '"':
            plain = '"';
            break;
        case '\\':
            plain = '\\';
            break;
        case 'x':
            return code_point(2, out);
        case 'u':
            return code_point(4, out);
        case 'U':
            return code_point(8, out);
        default:
            return false;
        }
        if (out != nullptr) {
            *out += plain;
        }
        return true;
    }

    bool code_point(std::size_t digits, std::string* out) {
        std::uint32_t cp = 0;
        for (std::size_t i = 0; i < digits; ++i) {
            const char c = peek();
            if (!is_hex(c)) {
                return false;
            }
            cp = cp * 16 + static_cast<std::uint32_t>(is_digit(c)              ? c - '0'
                                                      : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                                                               : c - 'A' + 10);
            ++pos_;
        }
        // Surrogates and values above U+10FFFF are not Unicode scalar values, which are all that a
        // TOML escape may name.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        if (out != nullptr) {
            json::append_code_point(*out, cp);
        }
        return true;
    }

    // A multi-line string: to its closing triple quote, with up to two more quotes that still
    // belong to its content.
    bool multi_line_string(char quote) {
        const bool escapes = quote == '"';
        const std::string triple(3, quote);
        pos_ += 3;
        while (!at_end()) {
            // Skipping two bytes keeps an escaped quote from counting towards the closing triple.
            // In a literal string, with single quotes, a backslash is plain content.
            if (escapes && peek() == '\\') {
                pos_ += 2;
                continue;
            }
            if (starts(triple)) {
                pos_ += 3;
                // In `"""a"""""` the first three quotes after the `a` match the triple, and the
                // other two are taken here as content, which is a"".
                for (int extra = 0; extra < 2 && peek() == quote; ++extra) {
                    ++pos_;
                }
                return true;
            }
            ++pos_;
        }
        return false;
    }

    bool value(std::size_t depth, std::vector<TomlInlineMember>* members) {
        // array() and inline_table() call back into value() with depth + 1, so this limit also
        // bounds the recursion on the stack.
        if (depth > max_nesting) {
            return false;
        }
        // The triple quotes must be tried before the single ones, or `"""` would be read as an
        // empty string with a stray quote behind it.
        if (starts("\"\"\"")) {
            return multi_line_string('"');
        }
        if (starts("'''")) {
            return multi_line_string('\'');
        }
        switch (peek()) {
        case '"':
            return basic_string(nullptr);
        case '\'': {
            // Stops at a line break as well, because a literal string with single quotes must
            // close on its own line.
            const std::size_t close = text_.find_first_of("'\n", pos_ + 1);
            if (close == std::string_view::npos || text_[close] != '\'') {
                return false;
            }
            pos_ = close + 1;
            return true;
        }
        case '[':
            return array(depth);
        case '{':
            return inline_table(depth, members);
        default:
            return scalar();
        }
    }

    bool array(std::size_t depth) {
        ++pos_;
        for (;;) {
            skip_space_and_comments();
            if (peek() == ']') {
                ++pos_;
                return true;
            }
            if (!value(depth + 1, nullptr)) {
                return false;
            }
            skip_space_and_comments();
            // After a comma the loop may meet the closing bracket at once, so a trailing comma is
            // accepted. `[1 2]` fails here, and `[,]` fails in scalar(), which finds no bytes to
            // take.
            if (peek() == ',') {
                ++pos_;
            } else if (peek() != ']') {
                return false;
            }
        }
    }

    bool inline_table(std::size_t depth, std::vector<TomlInlineMember>* members) {
        ++pos_;
        for (;;) {
            skip_space_and_comments();
            if (peek() == '}') {
                ++pos_;
                return true;
            }
            TomlInlineMember member;
            member.span.begin = pos_;
            if (!key_and_equals(member.key) || !value(depth + 1, nullptr)) {
                return false;
            }
            // The span leaves out the comma and the blanks around the member: in `{ a = 1, b = 2
            // }`, counted from the brace, the first member is {2, 7}.
            member.span.end = pos_;
            if (members != nullptr) {
                members->push_back(std::move(member));
            }
            skip_space_and_comments();
            if (peek() == ',') {
                ++pos_;
            } else if (peek() != '}') {
                return false;
            }
        }
    }

    // Numbers, booleans, dates and times: up to the next separator. A date-time may have a
    // space between its date and its time.
    bool scalar() {
        // Any run of bytes without a separator is taken, so `12abc` passes here; whether it is a
        // value is for toml++ to say.
        const std::size_t begin = pos_;
        const auto ends = [](char c) {
            return c == ' ' || c == '\t' || c == ',' || c == ']' || c == '}' || c == '#' ||
                   c == '\n' || c == '\r' || c == '\0';
        };
        while (!at_end() && !ends(peek())) {
            ++pos_;
        }
        // `1979-05-27 07:32:00` is one value. The digit after the space tells it from a date
        // followed by blanks and a comment.
        if (peek() == ' ' && is_digit(peek(1)) && is_date(text_.substr(begin, pos_ - begin))) {
            ++pos_;
            while (!at_end() && !ends(peek())) {
                ++pos_;
            }
        }
        return pos_ > begin;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

TomlPath TomlStatement::full_key() const {
    // A header's own table is left empty by the lexer, so for a header this is simply its key.
    TomlPath path = table;
    path.insert(path.end(), key.begin(), key.end());
    return path;
}

std::optional<TomlLayout> toml_layout(std::string_view text) {
    return Lexer(text).run();
}

bool path_starts_with(const TomlPath& path, const TomlPath& prefix) {
    // The size test keeps std::equal from reading past `path`. Whole parts are compared, so {"ab"}
    // does not begin with {"a"}; an empty prefix matches every path.
    return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

} // namespace zuv::installer
