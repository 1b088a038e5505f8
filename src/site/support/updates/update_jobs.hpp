#pragma once
// The jobs of skill update announcements and of the benchmark summary. The lists and the
// summary work signed out (the session goes along when there is one); the user's own updates
// and an announcement need a session, checked after the arguments and before anything is sent.

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/support/updates/announcement.hpp"
#include "site/support/updates/benchmark_summary.hpp"
#include "site/support/updates/update_rows.hpp"

namespace zuv::site::support {

// GET "api/guncellemeler?skill={key}": the key trimmed and in ASCII lower case.
[[nodiscard]] std::expected<std::vector<UpdateRow>, SiteError>
skill_updates_job(SiteClient& client, const std::string& skill);

// GET "api/guncellemeler?topluluk={id}": the id trimmed, 1 to 64 of [a-z0-9-].
[[nodiscard]] std::expected<std::vector<UpdateRow>, SiteError>
community_updates_job(SiteClient& client, const std::string& id);

// GET "api/guncellemeler?ben=1": the rows with their review status.
[[nodiscard]] std::expected<std::vector<UpdateRow>, SiteError> my_updates_job(SiteClient& client);

// POST "api/guncellemeler" {"skill","note","version"?}.
[[nodiscard]] std::expected<AnnounceResult, SiteError>
announce_update_job(SiteClient& client, const std::string& skill,
                    const std::optional<std::string>& version, const std::string& note);

// GET "api/benchmark?sira=sonuclar".
[[nodiscard]] std::expected<BenchmarkSummary, SiteError> benchmark_summary_job(SiteClient& client);

} // namespace zuv::site::support
