#pragma once
// Pinning a skill of the site's catalogue to the own profile's showcase, or taking it off.

#include <expected>
#include <string>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"

namespace zuv::site::people {

// The session first, then the skill's id (trimmed, a leading "zuv-live:" dropped once, 1 to 120
// bytes: validation "gecersiz" on "skill" else); POST "api/shelf" {pin, skill}. The site's
// "vitrin-dolu" (the showcase is full) belongs to the field "skill". A 2xx reply must be JSON.
[[nodiscard]] std::expected<void, SiteError> pin_skill_job(SiteClient& client,
                                                           const std::string& skill, bool on);

} // namespace zuv::site::people
