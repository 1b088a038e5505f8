// A TOML document as a generic JSON value.

#include "installer/config_edit/toml_json_view.hpp"

#include <cmath>
#include <sstream>

namespace zuv::installer {
namespace {

// Turns a toml++ node into JSON, recursing through tables and arrays. JSON has no infinity, NaN,
// date or time, so these become one-member objects holding their text: `-inf` gives
// {"$toml-float": "-inf"}. As text, a NaN also equals another NaN, which it would not as a number.
nlohmann::json float_view(double value) {
    if (std::isfinite(value)) {
        return value;
    }
    const char* text = std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
    return nlohmann::json{{"$toml-float", text}};
}

// Dates, times and date-times share one key and are told apart by their text alone: 1979-05-27
// becomes {"$toml-datetime": "1979-05-27"}.
template <class T>
nlohmann::json date_time_view(const T& value) {
    std::ostringstream text;
    text << value;
    return nlohmann::json{{"$toml-datetime", text.str()}};
}

} // namespace

nlohmann::json toml_json_view(const toml::node& node) {
    if (const toml::table* table = node.as_table()) {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, member] : *table) {
            object[std::string(key.str())] = toml_json_view(member);
        }
        return object;
    }
    if (const toml::array* array = node.as_array()) {
        nlohmann::json items = nlohmann::json::array();
        for (const toml::node& item : *array) {
            items.push_back(toml_json_view(item));
        }
        return items;
    }
    if (const auto* text = node.as_string()) {
        return text->get();
    }
    // Integers are passed on as 64-bit integers, not through double, which would round some values
    // above 2^53.
    if (const auto* integer = node.as_integer()) {
        return integer->get();
    }
    if (const auto* floating = node.as_floating_point()) {
        return float_view(floating->get());
    }
    if (const auto* boolean = node.as_boolean()) {
        return boolean->get();
    }
    if (const auto* date = node.as_date()) {
        return date_time_view(*date);
    }
    if (const auto* time = node.as_time()) {
        return date_time_view(*time);
    }
    if (const auto* date_time = node.as_date_time()) {
        return date_time_view(*date_time);
    }
    return nullptr;
}

} // namespace zuv::installer
