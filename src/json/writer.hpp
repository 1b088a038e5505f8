#pragma once
// The JSON writer: compact or pretty, byte-exact and stable.
//
// Compact: no white space between tokens. Pretty (serde_json's pretty form, e.g. state.json):
// two spaces of indent per level, ": " between key and value, every element and member on its
// own line, "[]" and "{}" for empty containers, no newline after the last closing bracket.
// Strings escape only `"`, `\` and the control characters U+0000 to U+001F (\b \f \n \r \t,
// the others as \u00XX with lower-case hex); everything else is written as raw UTF-8.
// Integers are decimal; floats are the shortest text that reads back exactly, as serde_json
// writes them ("1.5", "1.0", "1e21", "1.5e-7"); NaN and infinities are written as null.
//
// Records are written with `write` / `dump` of record.hpp; this header serves generic values
// and hand-written output:
//
//   std::string out;
//   zuv::json::Writer w(out, zuv::json::Style::pretty);
//   w.begin_object();
//   w.key("favorites"); w.begin_array(); w.string("skill:a/b:x"); w.end_array();
//   w.end_object();

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace zuv::json {

enum class Style : std::uint8_t { compact, pretty };

class Writer {
public:
    explicit Writer(std::string& out, Style style = Style::compact) : out_(out), style_(style) {}

    void begin_object();
    void key(std::string_view key); // the next member's key; its value follows
    // The same for a key known to need no escape (no `"`, `\\` or control byte), as the
    // record tables' keys are.
    void plain_key(std::string_view key);
    void end_object();
    void begin_array();
    void end_array();

    void null();
    void boolean(bool value);
    void string(std::string_view value);
    void optional_string(const std::optional<std::string>& value); // null when absent
    void number(std::uint64_t value);
    void number(std::int64_t value);
    void number(double value);
    void raw(std::string_view json); // an already written JSON value, inserted as it is
    // An already written value in the compact writer's form (written_form.hpp), laid out in
    // this writer's style.
    void compact_value(std::string_view compact);
    // The same value with its pretty layout at `pretty_depth` open arrays and objects already
    // made (as a reader found it): used as it stands where this writer is pretty at that depth.
    void compact_value(std::string_view compact, std::string_view pretty, std::size_t pretty_depth);
    void value(const nlohmann::json& value); // object members in the value's (sorted) order

    Style style() const { return style_; }
    std::string& out() { return out_; }

private:
    void before_value();
    void open(char bracket);
    void close(char bracket);

    std::string& out_;
    Style style_;
    struct Level {
        bool empty = true;
        bool after_key = false;
    };
    std::vector<Level> levels_;
};

// The text with every byte that begins no well-formed UTF-8 sequence replaced by U+FFFD, for
// output whose reader needs valid UTF-8 (the page). Valid text comes back unchanged.
std::string replace_invalid_utf8(std::string_view text);
// Appends the UTF-8 bytes of the code point `cp` (at most U+10FFFF, no surrogate).
void append_code_point(std::string& out, std::uint32_t cp);
// Appends `value` as a JSON string literal (quotes included) with the escapes above.
void append_string(std::string& out, std::string_view value);
// Appends the writer's text of a float (the shortest that reads back exactly, serde_json's form).
void append_double(std::string& out, double value);
// The writer's text of a number in a generic value: integers as digits, floats as above.
// (Used by the lenient readers for "the number's decimal text as the JSON writer prints it".)
std::string number_text(const nlohmann::json& number);

// Writes a generic value.
void write(const nlohmann::json& value, std::string& out, Style style = Style::compact);
std::string dump(const nlohmann::json& value, Style style = Style::compact);

} // namespace zuv::json
