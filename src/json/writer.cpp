// The writer: compact and pretty layout, string escapes and the float text of serde_json.

#include "json/writer.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "json/pretty_layout.hpp"
#include "json/string_scan.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::json {
namespace {

constexpr char hex_digits[] = "0123456789abcdef";

void indent(std::string& out, std::size_t levels) {
    out += '\n';
    out.append(levels * 2, ' ');
}

// Appends `text` between the bytes `before` and `after` (at most two each, as text), with one
// check of the output's room: a string or a key that needs no escape.
void append_between(std::string& out, std::string_view before, std::string_view text,
                    std::string_view after) {
    const std::size_t at = out.size();
    const std::size_t size = before.size() + text.size() + after.size();
    out.resize_and_overwrite(at + size, [&](char* data, std::size_t) {
        char* p = data + at;
        for (const char c : before)
            *p++ = c;
        if (!text.empty())
            std::memcpy(p, text.data(), text.size());
        p += text.size();
        for (const char c : after)
            *p++ = c;
        return at + size;
    });
}

// Appends the escape of `c`: a double quote, a backslash or a control byte.
void append_escape(std::string& out, unsigned char c) {
    switch (c) {
    case '"':
        out += "\\\"";
        break;
    case '\\':
        out += "\\\\";
        break;
    case '\b':
        out += "\\b";
        break;
    case '\f':
        out += "\\f";
        break;
    case '\n':
        out += "\\n";
        break;
    case '\r':
        out += "\\r";
        break;
    case '\t':
        out += "\\t";
        break;
    default:
        out += "\\u00";
        out += hex_digits[c >> 4];
        out += hex_digits[c & 0xF];
    }
}

} // namespace

std::string replace_invalid_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const text::Utf8Sequence sequence = text::utf8_sequence_at(text, i);
        if (!sequence.well_formed) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, sequence.length));
            i += sequence.length;
        }
    }
    return out;
}

void append_code_point(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void append_string(std::string& out, std::string_view value) {
    const char* const data = value.data();
    const std::size_t n = value.size();
    std::size_t stop = detail::find_escape(data, 0, n);
    if (stop == n) {
        // Most texts need no escape: the quotes and the text in one copy.
        append_between(out, "\"", value, "\"");
        return;
    }
    out += '"';
    std::size_t run = 0;
    while (stop < n) {
        out.append(data + run, stop - run);
        append_escape(out, static_cast<unsigned char>(data[stop]));
        run = stop + 1;
        stop = detail::find_escape(data, run, n);
    }
    out.append(data + run, n - run);
    out += '"';
}

void append_double(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == 0) {
        out += std::signbit(value) ? "-0.0" : "0.0";
        return;
    }
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    int exp10 = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exp10);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // ryu's layout: value = digits x 10^(kk - n), kk = position of the decimal point.
    const int n = static_cast<int>(digits.size());
    const int kk = exp10 + 1;
    if (value < 0)
        out += '-';
    if (n <= kk && kk <= 16) {
        out += digits;
        out.append(static_cast<std::size_t>(kk - n), '0');
        out += ".0";
    } else if (0 < kk && kk <= 16) {
        out.append(digits, 0, static_cast<std::size_t>(kk));
        out += '.';
        out.append(digits, static_cast<std::size_t>(kk));
    } else if (-5 < kk && kk <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-kk), '0');
        out += digits;
    } else {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'e';
        out += std::to_string(kk - 1);
    }
}

std::string number_text(const nlohmann::json& number) {
    if (number.is_number_unsigned())
        return std::to_string(number.get<std::uint64_t>());
    if (number.is_number_integer())
        return std::to_string(number.get<std::int64_t>());
    std::string out;
    append_double(out, number.get<double>());
    return out;
}

void Writer::before_value() {
    if (levels_.empty())
        return;
    Level& top = levels_.back();
    if (top.after_key) {
        top.after_key = false;
        return;
    }
    if (!top.empty)
        out_ += ',';
    if (style_ == Style::pretty)
        indent(out_, levels_.size());
    top.empty = false;
}

void Writer::open(char bracket) {
    before_value();
    out_ += bracket;
    levels_.push_back({});
}

void Writer::close(char bracket) {
    const Level level = levels_.back();
    levels_.pop_back();
    if (style_ == Style::pretty && !level.empty)
        indent(out_, levels_.size());
    out_ += bracket;
}

void Writer::begin_object() {
    open('{');
}
void Writer::end_object() {
    close('}');
}
void Writer::begin_array() {
    open('[');
}
void Writer::end_array() {
    close(']');
}

void Writer::key(std::string_view key) {
    if (detail::find_escape(key.data(), 0, key.size()) == key.size()) {
        plain_key(key);
        return;
    }
    Level& top = levels_.back();
    if (!top.empty)
        out_ += ',';
    if (style_ == Style::pretty)
        indent(out_, levels_.size());
    append_string(out_, key);
    out_ += style_ == Style::pretty ? ": " : ":";
    top.empty = false;
    top.after_key = true;
}

void Writer::plain_key(std::string_view key) {
    Level& top = levels_.back();
    const bool first = top.empty;
    top.empty = false;
    top.after_key = true;
    if (style_ == Style::pretty) {
        if (!first)
            out_ += ',';
        indent(out_, levels_.size());
        append_between(out_, "\"", key, "\": ");
        return;
    }
    // The comma, the quoted key and the colon in one copy.
    append_between(out_, first ? std::string_view("\"") : std::string_view(",\""), key, "\":");
}

void Writer::null() {
    before_value();
    out_ += "null";
}

void Writer::boolean(bool value) {
    before_value();
    out_ += value ? "true" : "false";
}

void Writer::string(std::string_view value) {
    before_value();
    append_string(out_, value);
}

void Writer::optional_string(const std::optional<std::string>& value) {
    if (value) {
        string(std::string_view(*value));
    } else {
        null();
    }
}

void Writer::number(std::uint64_t value) {
    before_value();
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, res.ptr);
}

void Writer::number(std::int64_t value) {
    before_value();
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, res.ptr);
}

void Writer::number(double value) {
    before_value();
    append_double(out_, value);
}

void Writer::raw(std::string_view json) {
    before_value();
    out_ += json;
}

void Writer::compact_value(std::string_view compact) {
    before_value();
    if (style_ == Style::pretty) {
        append_pretty(out_, compact, levels_.size());
    } else {
        out_ += compact;
    }
}

void Writer::compact_value(std::string_view compact, std::string_view pretty,
                           std::size_t pretty_depth) {
    if (style_ != Style::pretty || pretty.empty() || pretty_depth != levels_.size()) {
        compact_value(compact);
        return;
    }
    before_value();
    out_ += pretty;
}

void Writer::value(const nlohmann::json& value) {
    using value_t = nlohmann::json::value_t;
    switch (value.type()) {
    case value_t::object:
        begin_object();
        for (const auto& [k, v] : value.items()) {
            key(k);
            this->value(v);
        }
        end_object();
        return;
    case value_t::array:
        begin_array();
        for (const auto& v : value)
            this->value(v);
        end_array();
        return;
    case value_t::string:
        string(value.get_ref<const std::string&>());
        return;
    case value_t::boolean:
        boolean(value.get<bool>());
        return;
    case value_t::number_unsigned:
        number(value.get<std::uint64_t>());
        return;
    case value_t::number_integer:
        number(value.get<std::int64_t>());
        return;
    case value_t::number_float:
        number(value.get<double>());
        return;
    default:
        null();
        return;
    }
}

void write(const nlohmann::json& value, std::string& out, Style style) {
    Writer writer(out, style);
    writer.value(value);
}

std::string dump(const nlohmann::json& value, Style style) {
    std::string out;
    write(value, out, style);
    return out;
}

} // namespace zuv::json
