#pragma once
// A person's badges across the communities: the key that names the person in the request, and
// the rows answered from the site's badge list.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "site/people/records/badges.hpp"

namespace zuv::site::communities {

// The trimmed text when it is 3 to 64 ASCII letters, digits, "-" and "_" (case kept); else none.
[[nodiscard]] std::optional<std::string> check_badge_user(std::string_view text);

// The rows whose key is not empty, in their order.
[[nodiscard]] std::vector<people::RawBadge> collect_user_badges(std::vector<people::RawBadge> rows);

} // namespace zuv::site::communities
