#pragma once
// Reading members of peers' replies, whose shape is never taken on trust.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zuv::source {

// The member, or nullptr when the value is no object or has no such member.
const nlohmann::json* find_member(const nlohmann::json& value, std::string_view key);

// The member's value, or null when the value is no object or has no such member.
const nlohmann::json& member_or_null(const nlohmann::json& value, std::string_view key);

// The member when it is a JSON string, else nullptr.
const std::string* string_member(const nlohmann::json& value, std::string_view key);

} // namespace zuv::source
