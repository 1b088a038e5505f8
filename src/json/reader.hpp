#pragma once
// The pull reader: one pass over UTF-8 JSON text, strict (RFC 8259) or relaxed (JSONC).
//
// Most callers never touch it: `read<T>` (record.hpp), `parse_value` and `parse_document`
// (document.hpp) drive it. It is public for decoders that need a value kind the record
// tables do not cover.
//
// Strict mode: RFC 8259 grammar; strings must be valid UTF-8 (no lone surrogate escapes);
// a repeated key in one object is an error naming the key wherever the toolkit builds a
// generic value (records report their own keys as "duplicate field `k`"); nesting deeper than
// `max_depth` arrays and objects fails with "recursion limit exceeded"; `finish` allows only
// white space (space, tab, line feed, carriage return) after the document.
//
// Relaxed mode (JSON with comments, as agents' configuration files use it): everything strict
// mode reads, plus `//` comments (to the next line feed or carriage return) and `/* */`
// comments wherever white space may stand, trailing commas, missing commas between elements or
// members, single-quoted strings, unquoted property names (letters, digits, `_` and `$`, not
// starting with a digit), hexadecimal integers (`0x1F`), a unary plus, and a leading or
// trailing decimal point (`.5`, `5.`). Repeated keys are kept (the last wins
// in a generic value; a document keeps every member).
//
// Errors are sticky: the first failure is kept in `error()` and every later call fails.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "json/error.hpp"
#include "json/string_scan.hpp"

namespace zuv::json {

enum class Mode : std::uint8_t { strict, relaxed };

struct ParseOptions {
    Mode mode = Mode::strict;
    // The most arrays and objects that may be nested in one another: with 127, a value at
    // depth 127 reads and one at depth 128 fails. The catalogue allows 127; state.json and
    // the site replies 128; pass the limit of the document at hand.
    std::size_t max_depth = 128;
};

// What a generic value does with a key that an object repeats.
enum class RepeatedKeys : std::uint8_t {
    by_mode, // strict: refuse ("duplicate field `k`"); relaxed: keep the last
    refuse,
    keep_last, // e.g. the value handed to a lenient reader, which only needs well-formed JSON
};

// Shorthands for the two modes.
inline ParseOptions strict(std::size_t max_depth = 128) {
    return {Mode::strict, max_depth};
}
inline ParseOptions relaxed(std::size_t max_depth = 128) {
    return {Mode::relaxed, max_depth};
}

enum class Kind : std::uint8_t { null, boolean, number, string, array, object };

namespace detail {

// The kind each byte begins a strict value of, or `no_value` (one load in place of a jump on
// the byte, which the mixed kinds of a document mispredict).
inline constexpr std::uint8_t no_value = 0xFF;
inline constexpr auto kinds_by_first_byte = [] {
    std::array<std::uint8_t, 256> kinds{};
    kinds.fill(no_value);
    kinds['{'] = static_cast<std::uint8_t>(Kind::object);
    kinds['['] = static_cast<std::uint8_t>(Kind::array);
    kinds['"'] = static_cast<std::uint8_t>(Kind::string);
    kinds['t'] = static_cast<std::uint8_t>(Kind::boolean);
    kinds['f'] = static_cast<std::uint8_t>(Kind::boolean);
    kinds['n'] = static_cast<std::uint8_t>(Kind::null);
    kinds['-'] = static_cast<std::uint8_t>(Kind::number);
    for (char digit = '0'; digit <= '9'; ++digit)
        kinds[static_cast<unsigned char>(digit)] = static_cast<std::uint8_t>(Kind::number);
    return kinds;
}();

} // namespace detail

// The kind of a strict JSON value told from its first byte; false for a byte no strict value
// begins with.
inline bool kind_of_first_byte(char first, Kind& kind) {
    const std::uint8_t found = detail::kinds_by_first_byte[static_cast<unsigned char>(first)];
    if (found == detail::no_value)
        return false;
    kind = static_cast<Kind>(found);
    return true;
}

// A number as written, classified as serde_json classifies it: an integer literal (no fraction,
// no exponent) that fits is unsigned (0 to 2^64-1) or negative (-1 to -2^63); every other
// number is floating: `1.0`, `1e2`, `-0` and integers beyond those ranges (2^64 included).
// A number beyond the range of a double, whichever way it is written (`1e309`, an integer of
// 310 digits, a long hexadecimal literal), is refused: "number out of range".
struct Number {
    enum class Type : std::uint8_t { unsigned_integer, negative_integer, floating };

    Type type = Type::unsigned_integer;
    std::uint64_t unsigned_value = 0; // when unsigned_integer
    std::int64_t signed_value = 0;    // when negative_integer
    double float_value = 0;           // when floating
    std::string_view literal;         // the token exactly as written (view into the text)
    // Written in decimal without fraction and exponent, also when it is floating (`-0`, 2^64).
    bool integer_literal = false;

    bool is_integer() const { return type != Type::floating; }
};

// What was found, as messages name a number: "integer `N`" for every number written without
// fraction and exponent (N as written, without a leading "+": `-0` and 2^64 are integers
// here, though they read as floating), else "floating point `F`" (describe_float).
std::string describe_number(const Number& number);

// The outcome of stepping through an array or an object.
enum class Step : std::uint8_t { item, end, failed };

class Reader {
public:
    explicit Reader(std::string_view text, ParseOptions options = {});

    // --- values. Each call first skips white space (and, relaxed, comments).
    // The kind of the next value, without consuming it; fails when there is none.
    bool peek(Kind& kind);
    bool read_null();
    bool read_bool(bool& value);
    bool read_number(Number& number);
    bool read_string(std::string& value); // replaces `value` with the decoded text
    // The decoded text as a view: into the input when it holds no escape, else into a buffer of
    // the reader that the next call reuses.
    bool read_string_view(std::string_view& value);

    // Arrays: begin_array consumes "["; next_element is called before every element and answers
    // item (an element follows), end (consumed "]") or failed.
    bool begin_array();
    Step next_element();
    // Objects: begin_object consumes "{"; next_member reads the next key and the ":" after it
    // (the key view lives until the next call), or consumes "}" and answers end.
    bool begin_object();
    Step next_member(std::string_view& key);
    // The compact form of a member whose key the caller expects (a record, the field that
    // mostly comes next): `quoted` is that key in double quotes with the colon after it
    // (`"name":`), the key holding no byte a string escapes. When exactly those bytes follow the
    // "{" or the comma, they are consumed as next_member would consume them (the key's span, the
    // comma) and the answer is true; else nothing is consumed, and next_member reads on.
    template <std::size_t N>
    bool next_member_named(const std::array<char, N>& quoted);

    // The loops over both: read_elements calls `element()` for each element of the array that
    // begins here (it reads the element; false stops with the failure); read_members calls
    // `member(key)` for each member after its key and ":" (it reads or skips the value; the key
    // view lives until then). Both answer false on any failure, the error kept in error().
    template <class F>
    bool read_elements(F&& element);
    template <class F>
    bool read_members(F&& member);

    // Consumes one whole value of any kind (nesting limit applies, keys are not checked).
    bool skip_value();
    // A quick look ahead (strict mode, after peek found an array): the number of elements of the
    // array that starts here, from its brackets, commas and strings alone, or none when the
    // look ahead cannot tell. Consumes nothing; a hint for reserving, never a verdict. Only
    // elements with text of their own are counted, so the count never passes what the rest of
    // the text can hold (one byte and a comma per element), however many commas a broken
    // document repeats.
    std::optional<std::size_t> count_elements() const;
    // Reads one whole value into a generic value; strict mode refuses a repeated key.
    bool read_value(nlohmann::json& value, RepeatedKeys repeated = RepeatedKeys::by_mode);
    // Only white space (and, relaxed, comments) may remain; else "trailing characters".
    bool finish();
    // Relaxed mode: true when only white space and comments remain (a text without a value).
    bool at_end();

    // --- failures, in serde_json's placement.
    // Fails with `message` placed after the last consumed byte. Always returns false.
    bool fail(std::string message);
    // Fails with `message` placed at `position` in serde's counting (the column is `position`
    // minus the start of its line): use offset() - 1 to place it before the byte last consumed.
    bool fail_at(std::size_t position, std::string message);
    // Fails with "invalid type: {found}, expected {expected}". A scalar is consumed to describe it
    // ("integer `5`", "string \"x\"", "boolean `true`", "null", "floating point `1.5`"); an array
    // or object is named ("sequence", "map") without being consumed.
    bool fail_invalid_type(std::string_view expected);
    bool failed() const { return failed_; }
    const Error& error() const { return error_; }

    // --- position.
    std::size_t offset() const { return pos_; } // after peek: the first byte of the next value
    std::size_t depth() const { return depth_; }
    // The key token (quotes included) of the last next_member that answered item.
    Span last_key_span() const { return key_span_; }
    // The comma consumed by the last next_element/next_member call, if it consumed one.
    std::optional<std::size_t> last_comma() const { return last_comma_; }
    // Relaxed mode: the comments skipped so far, in text order and each once (also when the
    // reader went back over them): `//` up to its line break (not included), `/*` to `*/`.
    const std::vector<Span>& comments() const { return comments_; }

    // Saving and returning to a place (decoders that look ahead, e.g. for an enum's tag).
    struct Mark {
        std::size_t pos;
        std::size_t depth;
        bool first_item;
    };
    Mark mark() const { return {pos_, depth_, first_item_}; }
    void rewind(Mark mark);

    std::string_view text() const { return text_; }
    const ParseOptions& options() const { return options_; }
    bool is_relaxed() const { return options_.mode == Mode::relaxed; }

private:
    // The general forms of next_element and next_member; the inline ones take the compact text
    // (no white space around the comma, the colon right after the key) themselves.
    Step next_element_in_general();
    Step next_member_in_general(std::string_view& key);
    // Consumes the "]" or "}" at pos_ that closes the array or object.
    Step close_container() {
        last_comma_.reset();
        first_item_ = false;
        ++pos_;
        --depth_;
        return Step::end;
    }
    bool skip_space();
    bool skip_space_and_comments();
    bool peek_in_general(Kind& kind);
    void note_comment(std::size_t begin, std::size_t end);
    // The next value is of `kind`, else the invalid-type failure naming `expected`.
    bool expect(Kind kind, std::string_view expected);
    // Before each element or member: the comma (or, relaxed, none) or the closing bracket.
    Step separator(char close, const char* eof_message, const char* expected_message);
    bool fail_peek(std::string message); // placed at the next byte (serde's peek_error)
    bool scan_string(char quote, std::string_view& value) {
        return scan_string_from(quote, pos_ + 1, value);
    }
    // The string whose quote is at pos_, its text read on from `from`: the bytes before are
    // known to be plain ASCII.
    bool scan_string_from(char quote, std::size_t from, std::string_view& value);
    // A double-quoted string at pos_: the common one (no escape, no control or non-ASCII byte)
    // is found by one scan here, any other is read on by scan_string_from where the scan
    // stopped.
    bool scan_quoted_string(std::string_view& value);
    // The same, its text known to be plain ASCII up to `from`.
    bool scan_quoted_string_from(std::size_t from, std::string_view& value);
    bool read_string_view_in_general(std::string_view& value);
    // After a member's key: white space, then the ":" (consumed).
    Step after_key();
    bool scan_number(Number& number);
    bool scan_relaxed_number(Number& number);
    bool scan_word(std::string_view& word);
    bool enter();
    // Consumes `word` (null, true or false), whose first byte peek has seen.
    bool read_literal(std::string_view word);

    std::string_view text_;
    ParseOptions options_;
    std::size_t pos_ = 0;
    std::size_t depth_ = 0;
    bool failed_ = false;
    bool first_item_ = false; // the next element or member is the container's first
    Error error_;
    std::string scratch_;
    Span key_span_;
    std::optional<std::size_t> last_comma_;
    std::vector<Span> comments_;
};

inline bool Reader::peek(Kind& kind) {
    // Most values begin right where the reader stands, with a byte that tells a strict value's
    // kind: no white space or comment before it to skip.
    if (!failed_ && pos_ < text_.size() && kind_of_first_byte(text_[pos_], kind))
        return true;
    return peek_in_general(kind);
}

inline bool Reader::scan_quoted_string(std::string_view& value) {
    const std::size_t from = pos_ + 1;
#if defined(__SSE2__)
    // Most strings (keys, tags, kinds) are shorter than a block: the first stop among the
    // sixteen bytes after the quote is their closing quote, found without a call or a loop.
    if (text_.size() - from >= 16) {
        const detail::BlockStops block = detail::reading_stops_in_block(text_.data() + from);
        if (block.any != 0) {
            const auto first = static_cast<std::size_t>(std::countr_zero(block.any));
            if ((block.quotes >> first) & 1U) {
                value = std::string_view(text_.data() + from, first);
                pos_ = from + first + 1;
                return true;
            }
            return scan_string_from('"', from + first, value);
        }
        return scan_quoted_string_from(from + 16, value);
    }
#endif
    return scan_quoted_string_from(from, value);
}

inline bool Reader::read_string_view(std::string_view& value) {
    // Most strings stand right where the value begins.
    if (!failed_ && pos_ < text_.size() && text_[pos_] == '"')
        return scan_quoted_string(value);
    return read_string_view_in_general(value);
}

inline bool Reader::read_string(std::string& value) {
    std::string_view view;
    if (!read_string_view(view))
        return false;
    if (view.size() > value.capacity()) {
        // Mostly a new member's text: made at its length at once, not regrown from its old
        // room.
        value = std::string(view);
    } else {
        value.assign(view.data(), view.size());
    }
    return true;
}

inline Step Reader::next_element() {
    const std::size_t n = text_.size();
    if (!failed_ && pos_ + 1 < n) {
        // The element's first byte right after the "[" or the comma: nothing to skip, and the
        // byte is neither the end of the list nor a place where white space or a comment begins.
        const bool comma = !first_item_ && text_[pos_] == ',';
        const char c = text_[comma ? pos_ + 1 : pos_];
        if ((first_item_ || comma) && c != ']' && c != ' ' && c != '\n' && c != '\t' && c != '\r' &&
            c != '/') {
            if (comma) {
                last_comma_ = pos_;
                ++pos_;
            } else {
                last_comma_.reset();
            }
            first_item_ = false;
            return Step::item;
        }
    }
    if (!failed_ && pos_ < n && text_[pos_] == ']')
        return close_container(); // right after the last element, or the "["
    return next_element_in_general();
}

inline Step Reader::next_member(std::string_view& key) {
    const std::size_t n = text_.size();
    if (!failed_ && pos_ + 1 < n) {
        // The key's quote right after the "{" or the comma, and the colon right after the key.
        const bool comma = !first_item_ && text_[pos_] == ',';
        const std::size_t quote = comma ? pos_ + 1 : pos_;
        if ((first_item_ || comma) && text_[quote] == '"') {
            if (comma)
                last_comma_ = pos_;
            else
                last_comma_.reset();
            first_item_ = false;
            pos_ = quote;
            if (!scan_quoted_string(key))
                return Step::failed;
            key_span_ = {quote, pos_};
            if (pos_ < n && text_[pos_] == ':') {
                ++pos_;
                return Step::item;
            }
            return after_key();
        }
    }
    if (!failed_ && pos_ < n && text_[pos_] == '}')
        return close_container(); // right after the last value, or the "{"
    return next_member_in_general(key);
}

namespace detail {

// The `N` bytes at `at` against `expected`, eight (or four) at a time: with the expected bytes
// known where it is compiled, each step is a load and a comparison with a constant.
template <std::size_t N>
[[gnu::always_inline]] inline bool same_bytes(const char* at, const std::array<char, N>& expected) {
    const auto differ = [&]<class Word>(std::size_t offset, Word) {
        Word have;
        Word want;
        std::memcpy(&have, at + offset, sizeof have);
        std::memcpy(&want, expected.data() + offset, sizeof want);
        return have != want;
    };
    if constexpr (N >= 8) {
        for (std::size_t offset = 0; offset + 8 < N; offset += 8) {
            if (differ(offset, std::uint64_t{}))
                return false;
        }
        return !differ(N - 8, std::uint64_t{}); // the last eight, overlapping the step before
    } else if constexpr (N >= 4) {
        return !differ(0, std::uint32_t{}) && !differ(N - 4, std::uint32_t{});
    } else {
        return std::memcmp(at, expected.data(), N) == 0;
    }
}

} // namespace detail

template <std::size_t N>
[[gnu::always_inline]] inline bool Reader::next_member_named(const std::array<char, N>& quoted) {
    const std::size_t n = text_.size();
    if (failed_ || pos_ >= n)
        return false;
    const bool comma = !first_item_ && text_[pos_] == ',';
    if (!first_item_ && !comma)
        return false;
    const std::size_t quote = comma ? pos_ + 1 : pos_;
    if (n - quote < N || !detail::same_bytes(text_.data() + quote, quoted))
        return false;
    if (comma)
        last_comma_ = pos_;
    else
        last_comma_.reset();
    first_item_ = false;
    pos_ = quote + N;
    key_span_ = {quote, pos_ - 1};
    return true;
}

template <class F>
bool Reader::read_elements(F&& element) {
    if (!begin_array())
        return false;
    for (;;) {
        const Step step = next_element();
        if (step != Step::item)
            return step == Step::end;
        if (!element())
            return false;
    }
}

template <class F>
bool Reader::read_members(F&& member) {
    if (!begin_object())
        return false;
    std::string_view key;
    for (;;) {
        const Step step = next_member(key);
        if (step != Step::item)
            return step == Step::end;
        if (!member(key))
            return false;
    }
}

} // namespace zuv::json
