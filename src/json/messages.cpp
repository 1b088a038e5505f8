// The decoder's message texts, worded as serde words them.

#include "json/messages.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace zuv::json {
namespace {

// The shortest round-trip digits of a finite, non-zero |value| and the decimal exponent of the
// first digit (value = 0.d1d2... x 10^(exponent + 1)).
void shortest_digits(double value, std::string& digits, int& exponent) {
    char buf[64];
    // The scientific form has one digit before the point, so 1250 comes out as "1.25e+03" and the
    // number after the `e` is already the exponent of the first digit. The sign is dropped here;
    // the caller writes it.
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = text.find('e');
    digits.clear();
    for (const char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    // The exponent is written with its sign and at least two digits; std::stoi takes both, so
    // "+03" gives 3 and "-03" gives -3.
    exponent = std::stoi(std::string(text.substr(e + 1)));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

} // namespace

// Picks the fixed notation from the digits and the exponent of the first one. NaN, the infinities
// and zero leave early because shortest_digits needs a finite, non-zero value.
std::string rust_display(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // signbit, not `value < 0`, so that negative zero keeps its sign and comes out as "-0".
    std::string out = std::signbit(value) ? "-" : "";
    if (value == 0)
        return out + "0";
    std::string digits;
    int exponent = 0;
    shortest_digits(value, digits, exponent);
    const int n = static_cast<int>(digits.size());
    if (exponent >= 0) {
        // All digits stand before the point, and zeros fill the places up to the unit: 1250 has
        // digits "125" and exponent 3, so 3 + 1 - 3 = 1 zero is added.
        if (n <= exponent + 1) {
            out += digits;
            out.append(static_cast<std::size_t>(exponent + 1 - n), '0');
        } else {
            // The point falls inside the digits: 12.5 has digits "125" and exponent 1, so two of
            // them go before the point.
            out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
            out += '.';
            out.append(digits, static_cast<std::size_t>(exponent + 1));
        }
    } else {
        out += "0.";
        // Zeros between the point and the first digit: 0.00125 has exponent -3, which gives two
        // zeros and then "125".
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

std::string describe_float(double value) {
    std::string text = rust_display(value);
    // A whole number such as 100 has no point in rust_display's text and becomes "100.0"; NaN and
    // the infinities are left as they are.
    if (std::isfinite(value) && text.find('.') == std::string::npos)
        text += ".0";
    return "floating point `" + text + "`";
}

// Works byte by byte and assumes nothing about the encoding: bytes that need no escape are copied
// unchanged. In the switch, `continue` moves on to the next byte, while `break` leads to the
// checks for the remaining control characters.
std::string describe_string(std::string_view text) {
    std::string out = "string \"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"':
            out += "\\\"";
            continue;
        case '\\':
            out += "\\\\";
            continue;
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\t':
            out += "\\t";
            continue;
        case '\0':
            out += "\\0";
            continue;
        default:
            break;
        }
        char buf[16];
        if (c < 0x20 || c == 0x7F) {
            std::snprintf(buf, sizeof buf, "\\u{%x}", c);
            out += buf;
        } else if (c == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned char>(text[i + 1]));
            out += buf;
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

std::string describe_found(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return value.get<bool>() ? "boolean `true`" : "boolean `false`";
    case nlohmann::json::value_t::number_unsigned:
        return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
    case nlohmann::json::value_t::number_integer:
        return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
    case nlohmann::json::value_t::number_float:
        return describe_float(value.get<double>());
    case nlohmann::json::value_t::string:
        // Taken by reference, so the string is not copied just to be described.
        return describe_string(value.get_ref<const std::string&>());
    case nlohmann::json::value_t::array:
        return "sequence";
    case nlohmann::json::value_t::object:
        return "map";
    default:
        // Reached by the library's remaining types, binary and discarded, which have no JSON
        // notation.
        return "unit value";
    }
}

std::string names_list(std::span<const std::string_view> names, bool fields) {
    const auto quoted = [](std::string_view n) { return "`" + std::string(n) + "`"; };
    switch (names.size()) {
    case 0:
        return fields ? "there are no fields" : "there are no variants";
    case 1:
        return quoted(names[0]);
    case 2:
        return quoted(names[0]) + " or " + quoted(names[1]);
    default:
        break;
    }
    std::string out = "one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += quoted(names[i]);
    }
    return out;
}

std::string names_list(std::initializer_list<std::string_view> names, bool fields) {
    // The span points into the initializer list's array, which lives until the call is over; the
    // result is a string of its own.
    return names_list(std::span<const std::string_view>(names.begin(), names.size()), fields);
}

std::string missing_field(std::string_view field) {
    return "missing field `" + std::string(field) + "`";
}

std::string duplicate_field(std::string_view field) {
    return "duplicate field `" + std::string(field) + "`";
}

std::string unknown_field(std::string_view field, std::span<const std::string_view> expected) {
    // An empty list is handled here, since names_list's text for it is a whole clause and would
    // read wrongly after "expected".
    if (expected.empty())
        return "unknown field `" + std::string(field) + "`, there are no fields";
    return "unknown field `" + std::string(field) + "`, expected " + names_list(expected, true);
}

std::string unknown_variant(std::string_view variant, std::span<const std::string_view> expected) {
    if (expected.empty())
        return "unknown variant `" + std::string(variant) + "`, there are no variants";
    return "unknown variant `" + std::string(variant) + "`, expected " + names_list(expected);
}

// `found` is a description such as describe_found gives, with its own quoting, so it is put in
// without further quotes.
std::string invalid_type(std::string_view found, std::string_view expected) {
    return "invalid type: " + std::string(found) + ", expected " + std::string(expected);
}

std::string invalid_value(std::string_view found, std::string_view expected) {
    return "invalid value: " + std::string(found) + ", expected " + std::string(expected);
}

std::string invalid_length(std::uint64_t length, std::string_view expected) {
    return "invalid length " + std::to_string(length) + ", expected " + std::string(expected);
}

} // namespace zuv::json
