#pragma once
// The jobs of the profile commands, run on the blocking pool inside the site command frame.
// Each checks its arguments in a fixed order before anything is sent (the first failure is the
// answer) and answers the profile record made of the site's reply.

#include <expected>
#include <optional>
#include <string>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/people/records/profile.hpp"
#include "site/people/records/profile_edit.hpp"

namespace zuv::site::people {

// No key, or a blank one: the own profile, signed in only. Otherwise the key must name a user
// id or a handle (notFound "yok" else) and goes as "u"; signed out too.
[[nodiscard]] std::expected<Profile, SiteError>
read_profile_job(SiteClient& client, const std::optional<std::string>& key);

// The handle trimmed, without its leading "@"s, in lower case: 3 to 20 bytes of runs of a-z and
// 0-9 joined by single "_" (validation "gecersiz" on "handle" else).
[[nodiscard]] std::expected<Profile, SiteError> change_handle_job(SiteClient& client,
                                                                  const std::string& handle);

// Motto (at most 80 UTF-16 units), bio (280), links (https, at most 3), agents (ids of a-z,
// 0-9 and "-", repeats dropped, at most 6) and mate, checked in this order, then all five sent.
// The session is not looked at first: signed out, the site's refusal is the answer.
[[nodiscard]] std::expected<Profile, SiteError> edit_profile_job(SiteClient& client,
                                                                 const ProfileEdit& edit);

} // namespace zuv::site::people
