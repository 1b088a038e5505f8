#pragma once
// The read-only jobs of a community's management: its insights over a period and one page of
// its moderation log. Both check the id first (validation "gecersiz" on "community") and send
// one GET with the id checked and in lower case; the site decides who may read them.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/manage/records/audit_records.hpp"
#include "site/manage/records/insight_records.hpp"

namespace zuv::site::manage {

// `days` exactly 7, 30 or 90 (else "gecersiz" on "days"); GET ".../icgoru?gun=<days>".
[[nodiscard]] std::expected<Insights, SiteError>
manage_insights_job(SiteClient& client, const std::string& id, std::uint32_t days);

// The cursor (none, or 1 to 16 digits; else "gecersiz" on "before"); GET
// ".../denetim?before=<cursor>", without a query on the first page.
[[nodiscard]] std::expected<RawAuditPage, SiteError>
manage_audit_job(SiteClient& client, const std::string& id,
                 const std::optional<std::string>& before);

} // namespace zuv::site::manage
