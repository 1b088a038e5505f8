#pragma once
// Where a redirect leads: its Location resolved against the URL that answered.

#include <optional>
#include <string>
#include <string_view>

namespace zuv::http {

// The absolute http or https URL that `location` names relative to `base`, or none.
std::optional<std::string> resolve_location(const std::string& base, std::string_view location);

// Whether two absolute URLs share scheme, host and port (a default port counted as given).
bool same_origin(const std::string& a, const std::string& b);

} // namespace zuv::http
