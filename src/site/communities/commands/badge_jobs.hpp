#pragma once
// The jobs of the badge commands, one GET each: a community's badges (no session needed), the
// signed-in user's badges in a community (a session first), and a person's badges across the
// communities (a session only when no person is named: the signed-in user's own then).

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/communities/records/badge_records.hpp"
#include "site/people/records/badges.hpp"

namespace zuv::site::communities {

[[nodiscard]] std::expected<CommunityBadges, SiteError> community_badges_job(SiteClient& client,
                                                                             const std::string& id);

[[nodiscard]] std::expected<MyBadges, SiteError> my_badges_job(SiteClient& client,
                                                               const std::string& id);

// A `user` that check_badge_user refuses is validation "gecersiz" on "user". Without one the
// key is the stored user's id when it passes that check, else the "id" of the profile reply
// ("api/profil"), which must pass it (server 200 "bad-response" else).
[[nodiscard]] std::expected<std::vector<people::RawBadge>, SiteError>
person_badges_job(SiteClient& client, const std::optional<std::string>& user);

} // namespace zuv::site::communities
