#pragma once
// The jobs of the community commands. The user's own lists and the member list need a stored
// session and send nothing without one; the directory, the page, the official community, the
// membership actions and the creation are sent all the same, and the site's refusal comes back
// as the request core maps it. Every check runs before anything is sent.

#include <expected>
#include <optional>
#include <string>

#include "site/client/official_community.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/communities/records/community_arguments.hpp"
#include "site/communities/records/community_records.hpp"

namespace zuv::site::communities {

// One page of the directory, narrowed by a search text and a field word, newest first on
// request; a given `before` (even blank) must be an identifier.
[[nodiscard]] std::expected<CommunityList, SiteError>
directory_job(SiteClient& client, const std::optional<std::string>& q,
              const std::optional<std::string>& category, std::optional<bool> newest,
              const std::optional<std::string>& before);

// One page of the user's "uye", "istek" or "davet" list; a blank `before` is no cursor.
[[nodiscard]] std::expected<CommunityList, SiteError>
my_communities_job(SiteClient& client, const std::string& list,
                   const std::optional<std::string>& before);

[[nodiscard]] std::expected<CommunityDetail, SiteError> community_job(SiteClient& client,
                                                                      const std::string& id);

[[nodiscard]] std::expected<Membership, SiteError>
membership_job(SiteClient& client, const std::string& id, const MembershipAction& action);

[[nodiscard]] std::expected<CommunityMemberPage, SiteError>
members_job(SiteClient& client, const std::string& id, const std::optional<std::string>& before);

// The official community that the account reply names, or none.
[[nodiscard]] std::expected<std::optional<OfficialCommunity>, SiteError>
official_job(SiteClient& client);

[[nodiscard]] std::expected<CreatedCommunity, SiteError> create_job(SiteClient& client,
                                                                    const NewCommunity& community);

} // namespace zuv::site::communities
