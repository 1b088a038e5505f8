#pragma once
// The plain profile commands: the site's profile reply answered as the JSON value it is,
// unchanged in content (objects written with their keys in ascending order), for callers that
// want the site's own form.

#include <expected>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"

namespace zuv::site::people {

// With an id (any text, the empty one too): 1 to 120 ASCII letters, digits, "-" and "_" once
// trimmed (validation "gecersiz" on "id" else), sent as "id", signed out too. Without one: the
// own profile, signed in only.
[[nodiscard]] std::expected<nlohmann::json, SiteError>
plain_profile_job(SiteClient& client, const std::optional<std::string>& id);

// The motto trimmed (at most 80 UTF-16 units; absent or blank sends ""), the mate as given
// (absent: null) and `open`, posted without looking at the session first.
[[nodiscard]] std::expected<nlohmann::json, SiteError>
plain_profile_update_job(SiteClient& client, const std::optional<std::string>& motto,
                         const std::optional<std::string>& mate, bool open);

} // namespace zuv::site::people
