/*
 * Reads members out of JSON whose shape is not guaranteed. Each kind is tested before the typed
 * access, so a wrong kind or a missing key gives null, none or false.
 */
#include "catalog/recipes/json_members.hpp"

namespace zuv::catalog {

const nlohmann::json* member(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto& members = object.get_ref<const nlohmann::json::object_t&>();
    // The pointer handed back points into `object`, so it is valid only while that value lives and
    // keeps the member.
    const auto found = members.find(std::string(key));
    return found == members.end() ? nullptr : &found->second;
}

std::optional<std::string> text_member(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = member(object, key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

bool member_is(const nlohmann::json& object, std::string_view key, std::string_view value) {
    const nlohmann::json* found = member(object, key);
    return found != nullptr && found->is_string() && found->get_ref<const std::string&>() == value;
}

} // namespace zuv::catalog
