#pragma once
// The signed-in user's privacy and notification settings, which the site keeps: reading them
// and changing some.

#include <cstdint>
#include <expected>
#include <map>
#include <string>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/people/records/settings.hpp"

namespace zuv::site::people {

// A change: setting name to value, in byte order of the names.
using SettingsPatch = std::map<std::string, std::int64_t>;

// Signed in only: GET "api/settings".
[[nodiscard]] std::expected<Settings, SiteError> read_settings_job(SiteClient& client);

// Not empty, every entry one of the eight changeable settings within its values (validation
// "gecersiz" on "settings" at the first that is not, nothing sent), then POST "api/settings"
// with the patch as it is. The session is not looked at first. Answers the site's record.
[[nodiscard]] std::expected<Settings, SiteError> update_settings_job(SiteClient& client,
                                                                     const SettingsPatch& patch);

} // namespace zuv::site::people
