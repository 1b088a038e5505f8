#pragma once
// The jobs of the official content commands: each checks its arguments, sends at most one
// request and answers the converted reply. The news, picks and publishers go with the session
// cookie when one is stored and without it otherwise; the follows need a session, looked for
// before any argument is checked. Nothing is cached.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "site/client/command_arguments.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/official/records/follow_records.hpp"
#include "site/official/records/news_records.hpp"
#include "site/official/records/pick_records.hpp"
#include "site/official/records/publisher_records.hpp"

namespace zuv::site::official {

// The most follow keys one request asks about.
inline constexpr std::size_t follow_users_limit = 50;

// Trimmed of Unicode white space: 6 to 64 bytes of ASCII letters, digits, "-" and "_".
[[nodiscard]] std::optional<std::string> follow_key(std::string_view text);
// The follow keys among the texts, trimmed, in order, the first 50; others skipped.
[[nodiscard]] std::vector<std::string> collect_follow_users(const std::vector<std::string>& users);

// The news and publisher pages answer their converted text, written as it is converted.
[[nodiscard]] std::expected<json::RawValue, SiteError> official_news_job(SiteClient& client,
                                                                         PageArgument page);
[[nodiscard]] std::expected<std::vector<Pick>, SiteError> official_picks_job(SiteClient& client);
[[nodiscard]] std::expected<json::RawValue, SiteError>
official_publishers_job(SiteClient& client, const std::optional<std::string>& filter,
                        PageArgument page);
[[nodiscard]] std::expected<FollowState, SiteError>
follows_job(SiteClient& client, const std::vector<std::string>& users);
[[nodiscard]] std::expected<FollowResult, SiteError> follow_job(SiteClient& client,
                                                                const std::string& user, bool on);

} // namespace zuv::site::official
