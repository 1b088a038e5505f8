/*
 * Looks keys up in parsed replies without throwing on a wrong shape: find_member checks kind and
 * presence, the other two build on it, and what they find stays owned by the caller's value.
 */
#include "source/reply_members.hpp"

namespace zuv::source {

const nlohmann::json* find_member(const nlohmann::json& value, std::string_view key) {
    if (!value.is_object()) {
        return nullptr;
    }
    const auto found = value.find(key);
    return found == value.end() ? nullptr : &*found;
}

const nlohmann::json& member_or_null(const nlohmann::json& value, std::string_view key) {
    // One null shared by all misses, so the returned reference outlives the call.
    static const nlohmann::json absent;
    const nlohmann::json* found = find_member(value, key);
    return found == nullptr ? absent : *found;
}

const std::string* string_member(const nlohmann::json& value, std::string_view key) {
    const nlohmann::json* found = find_member(value, key);
    return found != nullptr && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
}

} // namespace zuv::source
