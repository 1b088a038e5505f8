#include "site/official/records/written_fields.hpp"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>

#include <nlohmann/json.hpp>

#include "json/writer.hpp"
#include "site/official/records/lenient_tokens.hpp"

namespace zuv::site::official::written {
namespace {

constexpr std::string_view written_true = "true";
constexpr std::string_view written_false = "false";
constexpr std::string_view written_empty_list = "[]";
constexpr std::string_view written_zero = "0";

// Whether the decoded view lies in the reply: a string without escapes is a view of its token.
bool is_in_text(std::string_view view, std::string_view text) {
    return std::less_equal<>{}(text.data(), view.data()) &&
           std::less_equal<>{}(view.data() + view.size(), text.data() + text.size());
}

// The answered text of a decoded string `view` that the reader just read.
WrittenText string_text(FieldReading& reading, std::string_view view) {
    if (is_in_text(view, reading.reader.text())) {
        // The quotes around it are the token's own, and nothing in it needs an escape.
        return {view.data() - 1, 0, view.size() + 2};
    }
    const std::size_t at = reading.scratch.size();
    json::append_string(reading.scratch, view);
    return {nullptr, at, reading.scratch.size() - at};
}

WrittenText integer_text(std::string& scratch, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const std::size_t at = scratch.size();
    scratch.append(digits, static_cast<std::size_t>(end - digits));
    return {nullptr, at, scratch.size() - at};
}

// A number as the lenient text reader gives it: its decimal text as the writer prints it.
WrittenText number_text(std::string& scratch, const json::Number& number) {
    const std::size_t at = scratch.size();
    scratch += '"';
    switch (number.type) {
    case json::Number::Type::unsigned_integer:
    case json::Number::Type::negative_integer:
        // An integer's token is its decimal text: JSON has no leading zero or plus sign.
        scratch += number.literal;
        break;
    case json::Number::Type::floating:
        json::append_double(scratch, number.float_value);
        break;
    }
    scratch += '"';
    return {nullptr, at, scratch.size() - at};
}

// The lenient integer of a string's text. Most are a few digits, whose value a double holds
// exactly (up to 15 of them), so that reading them as a float gives the same.
std::optional<std::int64_t> integer_of_string(std::string_view text) {
    if (text.empty() || text.size() > 15) {
        return json::lenient_integer_of_string(text);
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return json::lenient_integer_of_string(text);
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// Up to 15 digits, the first no zero but in "0": the decimal text of the integer they are.
bool is_decimal_text(std::string_view text) {
    if (text.empty() || text.size() > 15 || (text[0] == '0' && text.size() > 1)) {
        return false;
    }
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// The lenient integer at the reader's place as answered, none as null or, where `none_is_zero`,
// as 0. An integer whose text in the reply is its decimal text already (an integer token within
// the signed 64-bit range, a string of digits as is_decimal_text takes them) is answered as
// that text.
bool read_integer_text(FieldReading& reading, WrittenText& out, bool none_is_zero) {
    json::Reader& reader = reading.reader;
    json::Kind kind{};
    if (!next_kind(reader, kind)) {
        return false;
    }
    std::optional<std::int64_t> integer;
    switch (kind) {
    case json::Kind::string: {
        std::string_view view;
        if (!reader.read_string_view(view)) {
            return false;
        }
        if (is_in_text(view, reader.text()) && is_decimal_text(view)) {
            out = {view.data(), 0, view.size()};
            return true;
        }
        integer = integer_of_string(view);
        break;
    }
    case json::Kind::number: {
        json::Number number;
        if (!reader.read_number(number)) {
            return false;
        }
        if ((number.type == json::Number::Type::unsigned_integer &&
             number.unsigned_value <=
                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) ||
            number.type == json::Number::Type::negative_integer) {
            // JSON writes an integer without a plus sign or leading zero.
            out = {number.literal.data(), 0, number.literal.size()};
            return true;
        }
        integer = json::read_lenient_integer(number.type == json::Number::Type::floating
                                                 ? nlohmann::json(number.float_value)
                                                 : nlohmann::json(number.unsigned_value));
        break;
    }
    case json::Kind::null:
        if (!reader.read_null()) {
            return false;
        }
        break;
    default:
        if (!read_lenient_integer_token(reader, integer)) {
            return false;
        }
    }
    if (integer) {
        out = integer_text(reading.scratch, *integer);
    } else {
        out = constant(none_is_zero ? written_zero : written_null);
    }
    return true;
}

// Appends the string at the reader's place to the list begun at `at` in the scratch.
bool append_list_text(json::Reader& reader, std::string& scratch, std::size_t at) {
    std::string_view view;
    if (!reader.read_string_view(view)) {
        return false;
    }
    if (scratch.size() != at + 1) {
        scratch += ',';
    }
    if (is_in_text(view, reader.text())) {
        scratch.append(view.data() - 1, view.size() + 2);
    } else {
        json::append_string(scratch, view);
    }
    return true;
}

// The array at the reader's place as the list of its strings, appended to the scratch; an
// element of another kind is passed over where `others_pass`, else it fails the list.
bool read_string_list(json::Reader& reader, std::string& scratch, bool others_pass) {
    const std::size_t at = scratch.size();
    scratch += '[';
    const bool read = reader.read_elements([&] {
        json::Kind element{};
        if (!next_kind(reader, element)) {
            return false;
        }
        if (element != json::Kind::string) {
            return others_pass && reader.skip_value();
        }
        return append_list_text(reader, scratch, at);
    });
    scratch += ']';
    return read;
}

// The list a text holds (json::lenient_text_list_of_string): a JSON array of strings and
// nothing else but white space around it, else the empty list.
WrittenText text_list_of_string(std::string& scratch, std::string_view text) {
    json::Reader reader(text, json::strict());
    const std::size_t at = scratch.size();
    if (!read_string_list(reader, scratch, false) || !reader.finish()) {
        scratch.resize(at);
        return constant(written_empty_list);
    }
    return {nullptr, at, scratch.size() - at};
}

} // namespace

bool read_string_text(FieldReading& reading, WrittenText& out) {
    std::string_view view;
    if (!reading.reader.read_string_view(view)) {
        return false;
    }
    out = string_text(reading, view);
    return true;
}

bool read_lenient_text(FieldReading& reading, WrittenText& out) {
    json::Reader& reader = reading.reader;
    json::Kind kind{};
    if (!next_kind(reader, kind)) {
        return false;
    }
    switch (kind) {
    case json::Kind::string: {
        std::string_view view;
        if (!reader.read_string_view(view)) {
            return false;
        }
        out = view.empty() ? constant(written_null) : string_text(reading, view);
        return true;
    }
    case json::Kind::number: {
        json::Number number;
        if (!reader.read_number(number)) {
            return false;
        }
        out = number_text(reading.scratch, number);
        return true;
    }
    default:
        // Booleans, null, arrays and objects give no text; they are only checked.
        out = constant(written_null);
        return reader.skip_value();
    }
}

bool read_lenient_flag(FieldReading& reading, WrittenText& out) {
    bool flag = false;
    if (!read_lenient_flag_token(reading.reader, flag)) {
        return false;
    }
    out = constant(flag ? written_true : written_false);
    return true;
}

bool read_lenient_integer(FieldReading& reading, WrittenText& out) {
    return read_integer_text(reading, out, false);
}

bool read_lenient_integer_or_zero(FieldReading& reading, WrittenText& out) {
    return read_integer_text(reading, out, true);
}

bool read_lenient_text_list(FieldReading& reading, WrittenText& out) {
    json::Reader& reader = reading.reader;
    std::string& scratch = reading.scratch;
    json::Kind kind{};
    if (!next_kind(reader, kind)) {
        return false;
    }
    if (kind == json::Kind::string) {
        std::string_view view;
        if (!reader.read_string_view(view)) {
            return false;
        }
        out = text_list_of_string(scratch, view);
        return true;
    }
    if (kind != json::Kind::array) {
        out = constant(written_empty_list);
        return reader.skip_value();
    }
    // An array: its strings in order, every other element passed over.
    const std::size_t at = scratch.size();
    const bool read = read_string_list(reader, scratch, true);
    out = {nullptr, at, scratch.size() - at};
    return read;
}

} // namespace zuv::site::official::written
