// The editing document's input values and their conversion from generic values.

#include "json/edit/jsonc_value.hpp"

#include <nlohmann/json.hpp>

#include "json/writer.hpp"

namespace zuv::json {

// Like the other factories, this sets the kind and the one field that goes with it; the rest keep
// their defaults, which the comparison below relies on.
JsoncValue JsoncValue::boolean_value(bool value) {
    JsoncValue out;
    out.kind = Kind::boolean;
    out.boolean = value;
    return out;
}

// The text is neither checked nor normalised; it is later written exactly as given.
JsoncValue JsoncValue::number(std::string decimal_text) {
    JsoncValue out;
    out.kind = Kind::number;
    out.text = std::move(decimal_text);
    return out;
}

JsoncValue JsoncValue::string(std::string text) {
    JsoncValue out;
    out.kind = Kind::string;
    out.text = std::move(text);
    return out;
}

JsoncValue JsoncValue::array(std::vector<JsoncValue> items) {
    JsoncValue out;
    out.kind = Kind::array;
    out.items = std::move(items);
    return out;
}

// Order is kept and repeated keys are not merged.
JsoncValue JsoncValue::object(std::vector<JsoncMember> members) {
    JsoncValue out;
    out.kind = Kind::object;
    out.members = std::move(members);
    return out;
}

// Compares every field whatever the kind, so a leftover value in a field the kind does not use
// makes two values differ. Numbers compare as text: "1" and "1.0" are unequal. Members compare in
// order, so the same members listed differently are unequal too.
bool JsoncValue::operator==(const JsoncValue& other) const {
    return kind == other.kind && boolean == other.boolean && text == other.text &&
           items == other.items && members == other.members;
}

JsoncValue to_jsonc_value(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::boolean:
        return JsoncValue::boolean_value(value.get<bool>());
    // The library's three number types become one kind here; number_text settles how each is
    // spelled.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return JsoncValue::number(number_text(value));
    case nlohmann::json::value_t::string:
        return JsoncValue::string(value.get<std::string>());
    case nlohmann::json::value_t::array:
        return JsoncValue::array(convert_json_items(value));
    case nlohmann::json::value_t::object:
        return JsoncValue::object(convert_json_members(value));
    // Takes null, and also the library's binary and discarded types, which have no counterpart in
    // JsoncValue.
    default:
        return JsoncValue::null_value();
    }
}

// Calls back into to_jsonc_value for each element, so the recursion goes as deep as the value is
// nested.
std::vector<JsoncValue> convert_json_items(const nlohmann::json& array) {
    std::vector<JsoncValue> items;
    items.reserve(array.size());
    for (const nlohmann::json& item : array) {
        items.push_back(to_jsonc_value(item));
    }
    return items;
}

// The generic object keeps its keys sorted, so one written as b, a arrives here as a, b. Code that
// needs another order must build the member list itself.
std::vector<JsoncMember> convert_json_members(const nlohmann::json& object) {
    std::vector<JsoncMember> members;
    members.reserve(object.size());
    for (const auto& [key, value] : object.items()) {
        members.push_back({key, to_jsonc_value(value)});
    }
    return members;
}

} // namespace zuv::json
