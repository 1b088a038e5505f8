#pragma once
// Looking members up in generic JSON values that come from outside (recipes, GitHub answers,
// page data blocks), where any member may be missing or of another kind.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zuv::catalog {

// The member of an object, or null when the value is no object or has no such member.
const nlohmann::json* member(const nlohmann::json& object, std::string_view key);

// The member's text, or none when it is missing or not a text.
std::optional<std::string> text_member(const nlohmann::json& object, std::string_view key);

// Whether the member is the text `value`.
bool member_is(const nlohmann::json& object, std::string_view key, std::string_view value);

} // namespace zuv::catalog
