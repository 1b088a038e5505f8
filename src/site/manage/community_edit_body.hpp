#pragma once
// The body that a community edit posts to the site: each field given is checked, in the order
// name, about, rules, category, agents, visibility, slow, and the first refusal answers
// (validation with the field's name: "required", "too-short", "too-long", "too-many" or
// "gecersiz"). Fields not given stay out of the body, so an edit of nothing is the empty object.

#include <expected>

#include <nlohmann/json.hpp>

#include "site/client/site_error.hpp"
#include "site/manage/records/manage_arguments.hpp"

namespace zuv::site::manage {

// name: its words joined by one space, 3 to 60 UTF-16 units; about (to 500) and rules (to
// 2000) trimmed; category: null when cleared or blank, else at most 24 letters "a" to "z";
// agents: each trimmed, 1 to 40 bytes of "a" to "z", "0" to "9" and "-", none twice, then at
// most 6; visibility "acik", "onayli" or "gizli" exactly; slow 0, 10, 30, 60 or 300.
[[nodiscard]] std::expected<nlohmann::json, SiteError>
build_community_edit_body(const CommunityEdit& edit);

} // namespace zuv::site::manage
