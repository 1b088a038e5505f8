#pragma once
// Looking into a report line's generic value: a member of an object, and a value's text.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zuv::reports {

// The member `key` of an object, or nullptr (also when the value is no object).
inline const nlohmann::json* member_of(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// The text of a string value, or none.
inline std::optional<std::string_view> text_of(const nlohmann::json* value) {
    if (!value || !value->is_string()) {
        return std::nullopt;
    }
    return std::string_view(value->get_ref<const std::string&>());
}

} // namespace zuv::reports
