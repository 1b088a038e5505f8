#pragma once
// The body that a member action posts to the site, checked before anything is sent. Every
// refusal is validation "gecersiz" with the field "user", "role" or "perms".

#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "site/client/site_error.hpp"
#include "site/manage/records/manage_arguments.hpp"

namespace zuv::site::manage {

// The person trimmed, every leading "@" removed; the rest must be 1 to 64 bytes of ASCII
// letters, digits, "-" and "_" (letter case kept).
[[nodiscard]] std::expected<std::string, SiteError> check_member_user(std::string_view user);

// {"action": the site's word, and "user", "role", "perms" as the variant has them}, keys in
// ascending order. The role is mapped before the person is checked, the person before the
// mask; a mask is 0 to 127 and goes with a role only when it makes a moderator.
[[nodiscard]] std::expected<nlohmann::json, SiteError>
build_member_action_body(const MemberAction& action);

} // namespace zuv::site::manage
