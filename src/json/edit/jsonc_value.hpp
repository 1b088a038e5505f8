#pragma once
// The input value of the JSON-with-comments editing document: what a new member holds. Numbers
// are kept as their decimal text and object members in the order given, so that a new entry is
// written exactly as its maker lists it (an OpenCode entry: `type`, then `url` or `command`,
// then `enabled`).
//
//   JsoncValue entry = JsoncValue::object({{"type", JsoncValue::string("remote")},
//                                          {"url", JsoncValue::string(url)}});
//   JsoncValue same = to_jsonc_value(nlohmann_entry); // members in the object's (bytewise) order

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace zuv::json {

struct JsoncMember;

struct JsoncValue {
    enum class Kind : std::uint8_t { null, boolean, number, string, array, object };

    Kind kind = Kind::null;
    bool boolean = false;
    std::string text; // number: its decimal text; string: the text itself
    std::vector<JsoncValue> items;
    std::vector<JsoncMember> members;

    static JsoncValue null_value() { return {}; }
    static JsoncValue boolean_value(bool value);
    static JsoncValue number(std::string decimal_text);
    static JsoncValue string(std::string text);
    static JsoncValue array(std::vector<JsoncValue> items);
    static JsoncValue object(std::vector<JsoncMember> members);

    bool operator==(const JsoncValue&) const;
};

struct JsoncMember {
    std::string key;
    JsoncValue value;

    bool operator==(const JsoncMember&) const = default;
};

// A generic value as the document's input: null, booleans and strings as they are, a number as
// its decimal text (as the JSON writer prints it), arrays element by element, objects member by
// member in the object's key order.
JsoncValue to_jsonc_value(const nlohmann::json& value);
// The elements of a generic array, each converted.
std::vector<JsoncValue> convert_json_items(const nlohmann::json& array);
// The members of a generic object in its key order, each value converted.
std::vector<JsoncMember> convert_json_members(const nlohmann::json& object);

} // namespace zuv::json
