// The pull reader: tokens, strings, numbers and the nesting of strict and relaxed JSON.

#include "json/reader.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "json/generic_number.hpp"
#include "json/messages.hpp"
#include "json/string_scan.hpp"
#include "json/writer.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::json {
namespace {

using detail::find_string_stop;
using detail::sequence_length;

constexpr bool is_space(unsigned char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}
constexpr bool is_digit(unsigned char c) {
    return c >= '0' && c <= '9';
}
constexpr bool is_hex(unsigned char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// The byte must satisfy is_hex; any other would give a meaningless number.
constexpr unsigned hex_value(unsigned char c) {
    if (is_digit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}
// Bytes from 0x80 up are let in unchecked; scan_word verifies that they form well-formed UTF-8.
constexpr bool is_word_start(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c >= 0x80;
}
constexpr bool is_word_char(unsigned char c) {
    return is_word_start(c) || is_digit(c);
}

// The bytes the element count of a list stops at outside strings.
constexpr std::array<bool, 256> make_list_structure() {
    std::array<bool, 256> t{};
    for (const char c : {'"', '[', ']', '{', '}', ','})
        t[static_cast<unsigned char>(c)] = true;
    return t;
}
// One entry for each byte value, so an index converted to unsigned char is never out of range.
constexpr std::array<bool, 256> list_structure = make_list_structure();

// The place of the quote that closes the string whose text begins at `from` (the next quote
// not preceded by an odd run of backslashes), or text.size().
std::size_t closing_quote(std::string_view text, std::size_t from) {
    const char* const data = text.data();
    const std::size_t n = text.size();
    for (std::size_t j = from;; ++j) {
        const void* q = std::memchr(data + j, '"', n - j);
        if (q == nullptr)
            return n;
        j = static_cast<std::size_t>(static_cast<const char*>(q) - data);
        std::size_t slashes = 0;
        // The run is not followed back past `from`, so a backslash before the string's text is not
        // counted. In `a\"b"` the first quote has one backslash and is passed over; in `a\\"` the
        // quote has two and closes the string.
        while (j - slashes > from && data[j - slashes - 1] == '\\')
            ++slashes;
        if (slashes % 2 == 0)
            return j;
    }
}

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t well_formed_length(std::string_view text, std::size_t at) {
    const text::Utf8Sequence sequence = text::utf8_sequence_at(text, at);
    return sequence.well_formed ? sequence.length : 0;
}

// Converts a decimal floating literal (no leading "+") to a double; false when out of range.
bool to_double(std::string_view literal, double& out) {
    // from_chars does not take a leading "+", and it leaves `out` untouched when the value is out
    // of range, so it cannot tell too large from too small. strtod below settles that: 1e400 gives
    // HUGE_VAL and fails, 1e-400 gives zero and passes. The copy is needed because strtod wants a
    // terminated string.
    const auto [ptr, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), out);
    if (ec == std::errc() && ptr == literal.data() + literal.size())
        return true;
    if (ec != std::errc::result_out_of_range)
        return false;
    // Underflow reads as zero (or the nearest subnormal), overflow is an error.
    const std::string copy(literal);
    errno = 0;
    out = std::strtod(copy.c_str(), nullptr);
    return out != HUGE_VAL && out != -HUGE_VAL;
}

// Classifies an integer literal's magnitude as serde_json does; false when it is beyond even
// the range of a double (as `1e309` is).
bool classify_integer(Number& number, bool negative, std::uint64_t magnitude, bool overflow,
                      std::string_view digits_literal) {
    constexpr std::uint64_t min_magnitude = std::uint64_t{1} << 63;
    // Integers without a minus are stored unsigned when they fit 64 bits, even small ones; the
    // signed type is kept for values below zero.
    if (!overflow && !negative) {
        number.type = Number::Type::unsigned_integer;
        number.unsigned_value = magnitude;
        return true;
    }
    if (!overflow && negative && magnitude != 0 && magnitude <= min_magnitude) {
        number.type = Number::Type::negative_integer;
        // The magnitude 2^63 has no positive int64_t counterpart to negate, so the minimum is
        // given directly.
        number.signed_value = magnitude == min_magnitude ? std::numeric_limits<std::int64_t>::min()
                                                         : -static_cast<std::int64_t>(magnitude);
        return true;
    }
    // What fits neither integer type becomes a double: 18446744073709551616, which is 2^64, or
    // -9223372036854775809. `digits_literal` has to carry the minus sign, because the converted
    // value is used as it is.
    number.type = Number::Type::floating;
    double v = 0;
    if (!to_double(digits_literal, v))
        return false;
    // "-0" is kept as a floating negative zero, since an integer type would lose the sign.
    number.float_value = negative && magnitude == 0 && !overflow ? -0.0 : v;
    return true;
}

} // namespace

// Strings without escapes and number literals are handed out as views into this text, so it must
// outlive them.
Reader::Reader(std::string_view text, ParseOptions options) : text_(text), options_(options) {}

// Returns false like the other fail functions, so that a caller can record the error and leave in
// one statement. Callers move `pos_` past the offending byte first, since the error is placed at
// `pos_`.
bool Reader::fail(std::string message) {
    return fail_at(pos_, std::move(message));
}

bool Reader::fail_at(std::size_t position, std::string message) {
    // The first failure stays: later ones, raised while the callers unwind, change neither the
    // message nor the position. `failed_` is not cleared by rewind.
    if (failed_)
        return false;
    failed_ = true;
    error_ = error_at(text_, std::min(position, text_.size()), std::move(message));
    return false;
}

// For a byte that was looked at but not consumed: the error is placed just past it, as if it had
// been read. At the end of the text the position stays at the end.
bool Reader::fail_peek(std::string message) {
    return fail_at(std::min(text_.size(), pos_ + 1), std::move(message));
}

// The depth and the first-item flag go back together with the position; otherwise separator would
// expect a comma in the wrong place or miscount the nesting. The noted comments remain.
void Reader::rewind(Mark mark) {
    pos_ = mark.pos;
    depth_ = mark.depth;
    first_item_ = mark.first_item;
}

void Reader::note_comment(std::size_t begin, std::size_t end) {
    // After a rewind the same comments are skipped again; they are noted once.
    if (comments_.empty() || comments_.back().begin < begin)
        comments_.push_back({begin, end});
}

// Most values follow their separator at once: only white space or a slash takes the loop.
inline bool Reader::skip_space() {
    if (pos_ < text_.size()) {
        const auto c = static_cast<unsigned char>(text_[pos_]);
        if (!is_space(c) && c != '/')
            return true;
    }
    return skip_space_and_comments();
}

// Ends at the first byte that is neither white space nor part of a comment, or at the end of the
// text; both count as success. A slash that opens no comment, and any slash in strict mode, is
// left for the caller to reject.
bool Reader::skip_space_and_comments() {
    const std::size_t n = text_.size();
    while (pos_ < n) {
        const auto c = static_cast<unsigned char>(text_[pos_]);
        if (is_space(c)) {
            ++pos_;
            continue;
        }
        if (c != '/' || options_.mode != Mode::relaxed || pos_ + 1 >= n)
            return true;
        const char next = text_[pos_ + 1];
        if (next == '/') {
            // A line comment ends at the line's break, a carriage return as much as a line
            // feed (files with old Mac line endings).
            const std::size_t eol = text_.find_first_of("\r\n", pos_ + 2);
            note_comment(pos_, eol == std::string_view::npos ? n : eol);
            // The noted span stops before the line break. Of a CR LF pair only the CR is stepped
            // over here; the LF then goes as white space.
            pos_ = eol == std::string_view::npos ? n : eol + 1;
        } else if (next == '*') {
            const std::size_t close = text_.find("*/", pos_ + 2);
            if (close == std::string_view::npos) {
                pos_ = n;
                return fail("EOF while parsing a comment");
            }
            note_comment(pos_, close + 2);
            pos_ = close + 2;
        } else {
            return true;
        }
    }
    return true;
}

// Tells the kind from the first byte and leaves `pos_` on it, so that the reading functions can
// look at that byte again. Relaxed mode adds single-quoted strings and numbers that begin with a
// plus or a point.
bool Reader::peek_in_general(Kind& kind) {
    if (failed_ || !skip_space())
        return false;
    if (pos_ >= text_.size())
        return fail_peek("EOF while parsing a value");
    if (kind_of_first_byte(text_[pos_], kind))
        return true;
    switch (text_[pos_]) {
    case '\'':
    case '+':
    case '.':
        if (options_.mode == Mode::relaxed) {
            kind = text_[pos_] == '\'' ? Kind::string : Kind::number;
            return true;
        }
        break;
    default:
        break;
    }
    return fail_peek("expected value");
}

bool Reader::expect(Kind kind, std::string_view expected) {
    Kind k;
    if (!peek(k))
        return false;
    // A mismatch always ends in false, with the error naming both the expected type and the value
    // found.
    return k == kind || fail_invalid_type(expected);
}

// `pos_` must be at the word's first byte, and the word must have at least four bytes. For "null"
// and "true" the comparison covers the whole word, for "false" its "alse".
bool Reader::read_literal(std::string_view word) {
    // The whole word in the text: its last four bytes compared at once (the first byte of
    // "false" is the one peek has seen). Else byte by byte, to place the failure.
    static_assert(sizeof(std::uint32_t) == 4);
    if (text_.size() - pos_ >= word.size()) {
        std::uint32_t have = 0;
        std::uint32_t want = 0;
        // memcpy reads at any alignment, and since both sides are loaded the same way, byte order
        // does not affect the equality.
        std::memcpy(&have, text_.data() + pos_ + word.size() - 4, 4);
        std::memcpy(&want, word.data() + word.size() - 4, 4);
        if (have == want) {
            pos_ += word.size();
            return true;
        }
    }
    ++pos_;
    for (const char expected : word.substr(1)) {
        if (pos_ >= text_.size())
            return fail("EOF while parsing a value");
        // The byte is consumed before the comparison, so the error lands just past the one that
        // differs.
        if (text_[pos_++] != expected)
            return fail("expected ident");
    }
    return true;
}

bool Reader::read_null() {
    if (!expect(Kind::null, "unit"))
        return false;
    return read_literal("null");
}

bool Reader::read_bool(bool& value) {
    if (!expect(Kind::boolean, "a boolean"))
        return false;
    // expect has left `pos_` on the first byte, which alone tells the two words apart.
    value = text_[pos_] == 't';
    return read_literal(value ? "true" : "false");
}

bool Reader::read_number(Number& number) {
    if (!expect(Kind::number, "a number"))
        return false;
    return options_.mode == Mode::relaxed ? scan_relaxed_number(number) : scan_number(number);
}

// Follows the strict grammar: an optional minus, digits without a superfluous leading zero, then
// an optional fraction and exponent, each with at least one digit. A fraction or an exponent makes
// the number floating even when it is whole, as 1e3 is.
bool Reader::scan_number(Number& number) {
    const std::size_t n = text_.size();
    const std::size_t start = pos_;
    const bool negative = text_[pos_] == '-';
    if (negative)
        ++pos_;
    if (pos_ >= n)
        return fail("EOF while parsing a value");
    std::uint64_t magnitude = 0;
    bool overflow = false;
    const auto c0 = static_cast<unsigned char>(text_[pos_]);
    if (c0 == '0') {
        ++pos_;
        // A zero may only stand alone before the point or the exponent, so "01" is refused.
        if (pos_ < n && is_digit(static_cast<unsigned char>(text_[pos_])))
            return fail_peek("invalid number");
    } else if (is_digit(c0)) {
        while (pos_ < n && is_digit(static_cast<unsigned char>(text_[pos_]))) {
            const unsigned d = static_cast<unsigned char>(text_[pos_]) - '0';
            // Asks whether the next step would pass 2^64 - 1. With 1844674407370955161 so far, a 5
            // still fits, and a 6 does not. Reading goes on after an overflow so that the literal
            // is complete; the wrapped magnitude is then unused.
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / 10)
                overflow = true;
            magnitude = magnitude * 10 + d;
            ++pos_;
        }
    } else {
        return fail_peek("invalid number");
    }
    bool is_float = false;
    if (pos_ < n && text_[pos_] == '.') {
        is_float = true;
        ++pos_;
        if (pos_ >= n)
            return fail("EOF while parsing a value");
        if (!is_digit(static_cast<unsigned char>(text_[pos_])))
            return fail_peek("invalid number");
        while (pos_ < n && is_digit(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }
    if (pos_ < n && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
        is_float = true;
        ++pos_;
        if (pos_ < n && (text_[pos_] == '+' || text_[pos_] == '-'))
            ++pos_;
        if (pos_ >= n)
            return fail("EOF while parsing a value");
        if (!is_digit(static_cast<unsigned char>(text_[pos_])))
            return fail_peek("invalid number");
        while (pos_ < n && is_digit(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }
    number.literal = text_.substr(start, pos_ - start);
    if (!is_float) {
        // Set even if the value ends up as a double, so that describe_number can still call it an
        // integer.
        number.integer_literal = true;
        if (!classify_integer(number, negative, magnitude, overflow, number.literal))
            return fail("number out of range");
        return true;
    }
    number.type = Number::Type::floating;
    if (!to_double(number.literal, number.float_value))
        return fail("number out of range");
    return true;
}

// Accepts what scan_number refuses: a leading plus, hexadecimal integers, leading zeros (read as
// decimal, so "010" is 10) and a point without digits on one side. `literal` keeps the text as
// written, while the conversion uses a normalised copy.
bool Reader::scan_relaxed_number(Number& number) {
    const std::size_t n = text_.size();
    const std::size_t start = pos_;
    bool negative = false;
    if (text_[pos_] == '+' || text_[pos_] == '-') {
        negative = text_[pos_] == '-';
        ++pos_;
    }
    // Hexadecimal integer.
    if (pos_ + 1 < n && text_[pos_] == '0' && (text_[pos_ + 1] == 'x' || text_[pos_ + 1] == 'X')) {
        pos_ += 2;
        const std::size_t digits = pos_;
        std::uint64_t magnitude = 0;
        bool overflow = false;
        double approx = 0;
        while (pos_ < n && is_hex(static_cast<unsigned char>(text_[pos_]))) {
            const unsigned d = hex_value(static_cast<unsigned char>(text_[pos_]));
            // A shift by four would lose bits if any of the top four is set. `approx` carries the
            // value on as a double for that case.
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() >> 4))
                overflow = true;
            magnitude = (magnitude << 4) | d;
            approx = approx * 16 + d;
            ++pos_;
        }
        if (pos_ == digits)
            return fail_peek("invalid number");
        number.literal = text_.substr(start, pos_ - start);
        // These have no integer type here: more than 64 bits, below -2^63, or negative zero. The
        // double is used instead, and enough digits make it infinite, which is an error.
        if (overflow || (negative && magnitude > (std::uint64_t{1} << 63)) ||
            (negative && magnitude == 0)) {
            if (std::isinf(approx))
                return fail("number out of range");
            number.type = Number::Type::floating;
            number.float_value = negative ? -approx : approx;
            return true;
        }
        // The magnitude is passed on in decimal, since to_double does not read the hexadecimal
        // form.
        const std::string decimal = (negative ? "-" : "") + std::to_string(magnitude);
        if (!classify_integer(number, negative, magnitude, false, decimal))
            return fail("number out of range");
        return true;
    }
    // Decimal, with an optional leading or trailing point.
    std::string normal = negative ? "-" : "";
    const std::size_t int_start = pos_;
    while (pos_ < n && is_digit(static_cast<unsigned char>(text_[pos_])))
        ++pos_;
    const std::size_t int_digits = pos_ - int_start;
    normal.append(text_.substr(int_start, int_digits));
    bool is_float = false;
    std::size_t frac_digits = 0;
    if (pos_ < n && text_[pos_] == '.') {
        is_float = true;
        ++pos_;
        const std::size_t frac_start = pos_;
        while (pos_ < n && is_digit(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
        frac_digits = pos_ - frac_start;
        if (int_digits == 0)
            normal += '0';
        if (frac_digits > 0) {
            normal += '.';
            normal.append(text_.substr(frac_start, frac_digits));
        }
    }
    // Refuses a lone sign or point, which would otherwise pass as a number without digits.
    if (int_digits == 0 && frac_digits == 0)
        return fail_peek("invalid number");
    if (pos_ < n && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
        is_float = true;
        normal += 'e';
        ++pos_;
        if (pos_ < n && (text_[pos_] == '+' || text_[pos_] == '-'))
            normal += text_[pos_++];
        const std::size_t exp_start = pos_;
        while (pos_ < n && is_digit(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
        if (pos_ == exp_start)
            return fail_peek("invalid number");
        normal.append(text_.substr(exp_start, pos_ - exp_start));
    }
    number.literal = text_.substr(start, pos_ - start);
    if (!is_float) {
        number.integer_literal = true;
        std::uint64_t magnitude = 0;
        bool overflow = false;
        // The magnitude is worked out only now, when it is certain that neither a point nor an
        // exponent follows; the overflow test is the one scan_number uses.
        for (std::size_t i = int_start; i < int_start + int_digits; ++i) {
            const unsigned d = static_cast<unsigned char>(text_[i]) - '0';
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / 10)
                overflow = true;
            magnitude = magnitude * 10 + d;
        }
        if (!classify_integer(number, negative, magnitude, overflow, normal))
            return fail("number out of range");
        return true;
    }
    number.type = Number::Type::floating;
    if (!to_double(normal, number.float_value))
        return fail("number out of range");
    return true;
}

// The short way for double-quoted strings: if the first stop is the closing quote, the value is a
// view and nothing is copied. `pos_` is still on the opening quote, and the bytes between it and
// `from` are taken as already checked.
bool Reader::scan_quoted_string_from(std::size_t from, std::string_view& value) {
    const std::size_t n = text_.size();
    const std::size_t stop = find_string_stop(text_.data(), from, n, '"');
    if (stop < n && text_[stop] == '"') {
        value = text_.substr(pos_ + 1, stop - pos_ - 1);
        pos_ = stop + 1;
        return true;
    }
    // Scanning resumes at the stop, so the plain bytes before it are not looked at twice.
    return scan_string_from('"', stop, value);
}

// Works in two phases. The first only moves `i` and can return a view into the input; the first
// escape, control character or end of text leads to the second, which builds the decoded text in
// `scratch_`. A value from the second phase is a view into `scratch_` and is valid only until
// another string is decoded there.
bool Reader::scan_string_from(char quote, std::size_t from, std::string_view& value) {
    const char* const data = text_.data();
    const std::size_t n = text_.size();
    const std::size_t start = pos_ + 1;
    std::size_t i = from;
    // Most strings hold no escape: their text is a view into the input.
    for (;;) {
        i = find_string_stop(data, i, n, quote);
        if (i >= n)
            break;
        const auto c = static_cast<unsigned char>(data[i]);
        if (c == static_cast<unsigned char>(quote)) {
            value = text_.substr(start, i - start);
            pos_ = i + 1;
            return true;
        }
        if (c < 0x80)
            break; // an escape or a control character
        // A multi-byte character is checked and stepped over whole, and the string can still be a
        // view afterwards.
        const std::size_t len = sequence_length(data, i, n);
        if (len == 0) {
            pos_ = i;
            return fail_peek("invalid unicode code point");
        }
        i += len;
    }
    // Takes over the plain text passed so far; the byte at `i` is judged again by the loop below.
    scratch_.assign(text_.data() + start, i - start);
    for (;;) {
        if (i >= n) {
            pos_ = n;
            return fail("EOF while parsing a string");
        }
        const auto c = static_cast<unsigned char>(text_[i]);
        if (c == static_cast<unsigned char>(quote)) {
            pos_ = i + 1;
            value = scratch_;
            return true;
        }
        // Raw control characters are refused in both modes; a string has to write them as escapes.
        if (c < 0x20) {
            pos_ = i + 1;
            return fail("control character (\\u0000-\\u001F) found while parsing a string");
        }
        if (c >= 0x80) {
            const std::size_t len = sequence_length(data, i, n);
            if (len == 0) {
                pos_ = i;
                return fail_peek("invalid unicode code point");
            }
            scratch_.append(data + i, len);
            i += len;
            continue;
        }
        if (c != '\\') {
            // The byte at `i` is already known to be plain, so the search starts after it. That
            // guarantees progress even if the search stops at such bytes.
            const std::size_t run = find_string_stop(data, i + 1, n, quote);
            scratch_.append(data + i, run - i);
            i = run;
            continue;
        }
        ++i;
        if (i >= n) {
            pos_ = n;
            return fail("EOF while parsing a string");
        }
        const char e = text_[i++];
        // `continue` goes on with the next character of the string; only `u` breaks out of the
        // switch, to the code that reads hex digits.
        switch (e) {
        case '"':
            scratch_ += '"';
            continue;
        case '\\':
            scratch_ += '\\';
            continue;
        case '/':
            scratch_ += '/';
            continue;
        case 'b':
            scratch_ += '\b';
            continue;
        case 'f':
            scratch_ += '\f';
            continue;
        case 'n':
            scratch_ += '\n';
            continue;
        case 'r':
            scratch_ += '\r';
            continue;
        case 't':
            scratch_ += '\t';
            continue;
        case 'u':
            break;
        case '\'':
            // An escaped single quote is accepted in relaxed mode, in strings of either quote;
            // strict mode falls through to the error.
            if (options_.mode == Mode::relaxed) {
                scratch_ += '\'';
                continue;
            }
            [[fallthrough]];
        default:
            pos_ = i;
            return fail("invalid escape");
        }
        // Reads four hex digits and moves `i` past them. `pos_` is set only on failure, where it
        // places the error.
        const auto hex4 = [&](std::uint32_t& unit) {
            unit = 0;
            for (int k = 0; k < 4; ++k) {
                if (i >= n) {
                    pos_ = n;
                    return fail("EOF while parsing a string");
                }
                const auto h = static_cast<unsigned char>(text_[i++]);
                if (!is_hex(h)) {
                    pos_ = i;
                    return fail("invalid escape");
                }
                unit = unit * 16 + hex_value(h);
            }
            return true;
        };
        std::uint32_t unit = 0;
        if (!hex4(unit))
            return false;
        // A low surrogate cannot come first; it is accepted only as the second half of a pair
        // below.
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            pos_ = i;
            return fail("lone leading surrogate in hex escape");
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 >= n || text_[i] != '\\' || text_[i + 1] != 'u') {
                pos_ = std::min(n, i + 1);
                return fail(i >= n ? "EOF while parsing a string" : "unexpected end of hex escape");
            }
            i += 2;
            std::uint32_t low = 0;
            if (!hex4(low))
                return false;
            if (low < 0xDC00 || low > 0xDFFF) {
                pos_ = i;
                return fail("lone leading surrogate in hex escape");
            }
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        append_code_point(scratch_, unit);
    }
}

// Reads an unquoted key. The caller has checked the first byte with is_word_start, so the word is
// not empty; digits are allowed from the second byte on. The result is a view into the input and
// does not touch `scratch_`.
bool Reader::scan_word(std::string_view& word) {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && is_word_char(static_cast<unsigned char>(text_[pos_]))) {
        const auto c = static_cast<unsigned char>(text_[pos_]);
        if (c >= 0x80) {
            const std::size_t len = well_formed_length(text_, pos_);
            if (len == 0)
                return fail_peek("invalid unicode code point");
            pos_ += len;
        } else {
            ++pos_;
        }
    }
    word = text_.substr(start, pos_ - start);
    return true;
}

bool Reader::read_string_view_in_general(std::string_view& value) {
    if (!expect(Kind::string, "a string"))
        return false;
    // expect leaves `pos_` on the opening quote, and that byte tells which quote has to close the
    // string.
    return scan_string(text_[pos_], value);
}

bool Reader::enter() {
    // Checked before the bracket is consumed. Arrays and objects share the count: with a limit of
    // 2, the third bracket of `[[[` fails.
    if (depth_ + 1 > options_.max_depth)
        return fail_peek("recursion limit exceeded");
    ++depth_;
    ++pos_;
    // Makes separator accept an item without a comma before it.
    first_item_ = true;
    return true;
}

bool Reader::begin_array() {
    if (!expect(Kind::array, "a sequence"))
        return false;
    return enter();
}

bool Reader::begin_object() {
    if (!expect(Kind::object, "a map"))
        return false;
    return enter();
}

// Moves from one item of a list or object to the next. On `item`, `pos_` is at the item's first
// byte; on `end`, the closing bracket is consumed and the depth given back.
Step Reader::separator(char close, const char* eof_message, const char* expected_message) {
    last_comma_.reset();
    if (failed_ || !skip_space())
        return Step::failed;
    const std::size_t n = text_.size();
    // The comma operator records the error and then yields `Step::failed`, since the fail
    // functions return a bool.
    if (pos_ >= n)
        return fail_peek(eof_message), Step::failed;
    const bool relaxed = options_.mode == Mode::relaxed;
    const bool first = first_item_;
    // One flag serves all levels: a nested container can only close through this function, which
    // has cleared the flag by then, so the outer one correctly expects a comma next.
    first_item_ = false;
    char c = text_[pos_];
    if (!first && c == ',') {
        // Left empty when no comma was consumed in this step, as before the first item or where
        // relaxed mode let one be missing.
        last_comma_ = pos_;
        ++pos_;
        if (!skip_space())
            return Step::failed;
        if (pos_ >= n)
            return fail_peek("EOF while parsing a value"), Step::failed;
        c = text_[pos_];
        // In relaxed mode a closing bracket after a comma goes on to the normal end below, so
        // `[1,]` holds one element.
        if (c == close && !relaxed)
            return fail_peek("trailing comma"), Step::failed;
    } else if (!first && c != close && !relaxed) {
        return fail_peek(expected_message), Step::failed;
    }
    if (c != close)
        return Step::item; // relaxed: also after a missing comma
    ++pos_;
    --depth_;
    return Step::end;
}

Step Reader::next_element_in_general() {
    return separator(']', "EOF while parsing a list", "expected `,` or `]`");
}

// Reads the key and its colon, so that on `item` the reader stands before the value. The key may
// be a view into `scratch_`: a caller that needs it after reading the value has to copy it first.
Step Reader::next_member_in_general(std::string_view& key) {
    const Step step = separator('}', "EOF while parsing an object", "expected `,` or `}`");
    if (step != Step::item)
        return step;
    const char c = text_[pos_];
    const std::size_t key_start = pos_;
    const bool relaxed = options_.mode == Mode::relaxed;
    if (c == '"' || (relaxed && c == '\'')) {
        if (!scan_string(c, key))
            return Step::failed;
    } else if (relaxed && is_word_start(static_cast<unsigned char>(c))) {
        if (!scan_word(key))
            return Step::failed;
    } else {
        return fail_peek("key must be a string"), Step::failed;
    }
    // Covers the key as written, with its quotes if it has them. read_value places the error for a
    // repeated key at its end.
    key_span_ = {key_start, pos_};
    return after_key();
}

Step Reader::after_key() {
    // White space, and in relaxed mode comments, may stand before the colon; what follows the
    // colon is left to the next peek.
    if (!skip_space())
        return Step::failed;
    if (pos_ >= text_.size())
        return fail_peek("EOF while parsing an object"), Step::failed;
    if (text_[pos_] != ':')
        return fail_peek("expected `:`"), Step::failed;
    ++pos_;
    return Step::item;
}

// Reads the value in full and drops the result, so a bad escape or a number out of range fails
// here just as it would when the value is wanted. Repeated keys are not noticed.
bool Reader::skip_value() {
    Kind k;
    if (!peek(k))
        return false;
    switch (k) {
    case Kind::null:
        return read_null();
    case Kind::boolean: {
        bool b = false;
        return read_bool(b);
    }
    case Kind::number: {
        Number num;
        return read_number(num);
    }
    case Kind::string: {
        std::string_view s;
        return text_[pos_] == '"' ? scan_quoted_string(s) : scan_string(text_[pos_], s);
    }
    case Kind::array:
        return read_elements([&] { return skip_value(); });
    case Kind::object:
        return read_members([&](std::string_view) { return skip_value(); });
    }
    return false;
}

bool Reader::read_value(nlohmann::json& value, RepeatedKeys repeated) {
    // Settled once at the top and handed down, so that the nested values follow the same rule.
    // After a failure `value` may hold the part read so far.
    if (repeated == RepeatedKeys::by_mode)
        repeated = options_.mode == Mode::strict ? RepeatedKeys::refuse : RepeatedKeys::keep_last;
    Kind k;
    if (!peek(k))
        return false;
    switch (k) {
    case Kind::null:
        value = nullptr;
        return read_null();
    case Kind::boolean: {
        bool b = false;
        if (!read_bool(b))
            return false;
        value = b;
        return true;
    }
    case Kind::number: {
        Number num;
        if (!read_number(num))
            return false;
        value = generic_number(num);
        return true;
    }
    case Kind::string: {
        std::string_view s;
        if (!(text_[pos_] == '"' ? scan_quoted_string(s) : scan_string(text_[pos_], s)))
            return false;
        // A copy is required, because `s` may point into `scratch_` or the input.
        value = std::string(s);
        return true;
    }
    case Kind::array: {
        value = nlohmann::json::array();
        auto& items = value.get_ref<nlohmann::json::array_t&>();
        // The reference from emplace_back holds while the nested value is read, since `items`
        // grows again only after that call has returned.
        return read_elements([&] { return read_value(items.emplace_back(), repeated); });
    }
    case Kind::object: {
        value = nlohmann::json::object();
        auto& members = value.get_ref<nlohmann::json::object_t&>();
        return read_members([&](std::string_view key) {
            // Written objects keep their keys in order: a key after the last one goes at the
            // end without a search, and cannot be a repeated one.
            if (members.empty() || std::string_view(members.rbegin()->first) < key)
                return read_value(members.emplace_hint(members.end(), key, nullptr)->second,
                                  repeated);
            auto [it, inserted] = members.try_emplace(std::string(key));
            if (!inserted) {
                if (repeated == RepeatedKeys::refuse)
                    return fail_at(key_span_.end, duplicate_field(it->first));
                // The earlier value is dropped, so the last one written remains.
                it->second = nullptr;
            }
            return read_value(it->second, repeated);
        });
    }
    }
    return false;
}

// Looks ahead without moving the reader, and needs `pos_` exactly on the opening bracket. Strict
// mode only: the scan knows nothing of comments, single quotes or missing commas. `[1,[2,3],4]`
// gives 3, as the comma inside the inner list is seen at depth 2. An unclosed list gives none.
std::optional<std::size_t> Reader::count_elements() const {
    const std::size_t n = text_.size();
    if (failed_ || options_.mode != Mode::strict || pos_ >= n || text_[pos_] != '[')
        return std::nullopt;
    const char* const data = text_.data();
    std::size_t depth = 1;
    std::size_t count = 0;
    // An element is counted where its text begins: the first byte after the "[" or a comma of
    // the list that is neither white space nor a separator. Commas with nothing between them
    // (a broken document) count for nothing.
    const auto count_element_at = [&](std::size_t at) {
        while (at < n && is_space(static_cast<unsigned char>(data[at])))
            ++at;
        if (at < n && data[at] != ',' && data[at] != ']')
            ++count;
    };
    count_element_at(pos_ + 1);
    std::size_t i = pos_ + 1;
    for (;;) {
        while (i < n && !list_structure[static_cast<unsigned char>(data[i])])
            ++i;
        if (i >= n)
            return std::nullopt;
        switch (data[i]) {
        case '"': {
            const std::size_t close = closing_quote(text_, i + 1);
            if (close >= n)
                return std::nullopt;
            i = close + 1;
            continue;
        }
        case '[':
        case '{':
            ++depth;
            break;
        case ']':
        // Both kinds of bracket are counted alike and not matched; a mismatch is left for the
        // actual reading to report.
        case '}':
            if (--depth == 0)
                return count;
            break;
        default: // ','
            if (depth == 1)
                count_element_at(i + 1);
            break;
        }
        ++i;
    }
}

// To be called after the last value: anything but white space, or comments in relaxed mode, is an
// error.
bool Reader::finish() {
    if (failed_ || !skip_space())
        return false;
    if (pos_ < text_.size())
        return fail_peek("trailing characters");
    return true;
}

// Unlike finish, leaves remaining text without an error. False also stands for a failure, so a
// caller has to tell the two apart.
bool Reader::at_end() {
    if (failed_ || !skip_space())
        return false;
    return pos_ >= text_.size();
}

std::string describe_number(const Number& number) {
    switch (number.type) {
    case Number::Type::unsigned_integer:
        return "integer `" + std::to_string(number.unsigned_value) + "`";
    case Number::Type::negative_integer:
        return "integer `" + std::to_string(number.signed_value) + "`";
    case Number::Type::floating:
        break;
    }
    // An integer too large for 64 bits is stored as a double but described by its written digits,
    // so 18446744073709551616 does not appear as a floating point number. "-0" likewise reads
    // "integer `-0`".
    if (number.integer_literal) {
        std::string_view digits = number.literal;
        if (digits.starts_with('+'))
            digits.remove_prefix(1);
        return "integer `" + std::string(digits) + "`";
    }
    return describe_float(number.float_value);
}

// Reads a scalar before complaining about it, so a malformed one reports its own syntax error
// instead, and the type error is placed after the value. Arrays and objects are not entered; there
// the error is placed at the opening bracket.
bool Reader::fail_invalid_type(std::string_view expected) {
    Kind k;
    if (!peek(k))
        return false;
    std::string found;
    switch (k) {
    case Kind::null:
        if (!read_literal("null"))
            return false;
        found = "null";
        break;
    case Kind::boolean: {
        const bool b = text_[pos_] == 't';
        if (!read_literal(b ? "true" : "false"))
            return false;
        found = b ? "boolean `true`" : "boolean `false`";
        break;
    }
    case Kind::number: {
        Number num;
        if (!(options_.mode == Mode::relaxed ? scan_relaxed_number(num) : scan_number(num)))
            return false;
        found = describe_number(num);
        break;
    }
    case Kind::string: {
        std::string_view s;
        if (!scan_string(text_[pos_], s))
            return false;
        found = describe_string(s);
        break;
    }
    case Kind::array:
        found = "sequence";
        break;
    case Kind::object:
        found = "map";
        break;
    }
    return fail(invalid_type(found, expected));
}

} // namespace zuv::json
