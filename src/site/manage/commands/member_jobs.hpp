#pragma once
// The jobs of a community's people: one page of a member list, and one action on a person.

#include <expected>
#include <optional>
#include <string>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/manage/records/manage_arguments.hpp"
#include "site/manage/records/manage_records.hpp"

namespace zuv::site::manage {

// Signed in first (unauthenticated, nothing sent), then the id, the list ("uye", "istek",
// "davet" or "yasakli" exactly; else "gecersiz" on "list") and the cursor; GET
// ".../members?state=<list>&rol=ekip&before=<cursor>" with the empty pairs left out.
[[nodiscard]] std::expected<AnsweredMemberPage, SiteError>
manage_members_job(SiteClient& client, const std::string& id, const std::string& list, bool team,
                   const std::optional<std::string>& before);

// The id, then the action's body; POST it to ".../members". The site decides who may act.
[[nodiscard]] std::expected<MemberResult, SiteError>
manage_member_job(SiteClient& client, const std::string& id, const MemberAction& action);

} // namespace zuv::site::manage
