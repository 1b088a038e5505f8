// The text of new TOML keys and values.

#include "installer/config_edit/toml_render.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <fmt/format.h>

namespace zuv::installer {
namespace {

bool is_bare_key(std::string_view key) {
    // all_of() is true for an empty key, hence the separate test: an empty key has to be written
    // as "".
    return !key.empty() && std::ranges::all_of(key, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

void append_float(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "inf" : "-inf";
        return;
    }
    // fmt writes the shortest text that reads back as the same double, so 3.0 comes out as "3",
    // which TOML would read as an integer. The ".0" below keeps it a float; "1.5" and "1e+30"
    // already show what they are.
    const std::string text = fmt::format("{}", value);
    out += text;
    if (text.find_first_of(".e") == std::string::npos) {
        out += ".0";
    }
}

template <class T>
void append_streamed(std::string& out, const T& value) {
    // toml++ has stream operators for its dates, times and date-times, and they write the TOML
    // form.
    std::ostringstream text;
    text << value;
    out += text.str();
}

// The rank of a value for toml_write_order(): 0 for plain values, 1 for arrays, 2 for tables.
int write_group(const toml::node& node) {
    return node.is_table() ? 2 : node.is_array() ? 1 : 0;
}

} // namespace

void append_toml_string(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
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
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                out += fmt::format("\\u{:04X}", static_cast<unsigned>(c));
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void append_toml_key(std::string& out, std::string_view key) {
    if (is_bare_key(key)) {
        out += key;
    } else {
        append_toml_string(out, key);
    }
}

// Calls itself for the items of arrays and tables. Text is appended as it goes, so after a false
// result `out` may end in an unfinished value and should be thrown away.
bool append_toml_value(std::string& out, const toml::node& value) {
    if (const auto* text = value.as_string()) {
        append_toml_string(out, text->get());
    } else if (const auto* integer = value.as_integer()) {
        out += std::to_string(integer->get());
    } else if (const auto* floating = value.as_floating_point()) {
        append_float(out, floating->get());
    } else if (const auto* boolean = value.as_boolean()) {
        out += boolean->get() ? "true" : "false";
    } else if (const auto* date = value.as_date()) {
        append_streamed(out, date->get());
    } else if (const auto* time = value.as_time()) {
        append_streamed(out, time->get());
    } else if (const auto* date_time = value.as_date_time()) {
        append_streamed(out, date_time->get());
    } else if (const toml::array* array = value.as_array()) {
        out += '[';
        bool first = true;
        for (const toml::node& item : *array) {
            out += first ? "" : ", ";
            first = false;
            if (!append_toml_value(out, item)) {
                return false;
            }
        }
        out += ']';
    } else if (const toml::table* table = value.as_table()) {
        if (table->empty()) {
            out += "{}";
            return true;
        }
        out += "{ ";
        bool first = true;
        // The keys come from this same table, so get() finds each of them and the dereference
        // below holds.
        for (const std::string& key : toml_write_order(*table)) {
            out += first ? "" : ", ";
            first = false;
            append_toml_key(out, key);
            out += " = ";
            if (!append_toml_value(out, *table->get(key))) {
                return false;
            }
        }
        out += " }";
    } else {
        return false;
    }
    return true;
}

std::vector<std::string> toml_write_order(const toml::table& table) {
    std::vector<std::string> keys;
    // One pass per group. toml++ keeps a table sorted by key, so each pass yields its keys in that
    // order: {args = [], command = "x", env = {}} gives command, args, env.
    for (int group = 0; group <= 2; ++group) {
        for (const auto& [key, node] : table) {
            if (write_group(node) == group) {
                keys.emplace_back(key.str());
            }
        }
    }
    return keys;
}

} // namespace zuv::installer
