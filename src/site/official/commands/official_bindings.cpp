/*
 * Ties the official content and follow command names to their jobs. The lambdas only pass
 * arguments on, so default pages, accepted ranges and sign-in checks are settled in the jobs.
 */
#include "site/official/commands/official_bindings.hpp"

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "dispatch/bind.hpp"
#include "site/official/commands/official_jobs.hpp"

namespace zuv::site::official {

void bind_official_commands(dispatch::CommandBindings& bindings) {
    // News and publishers are returned as json::RawValue, while the picks and the follow commands
    // return typed records.
    dispatch::bind<"site_official_news">(
        bindings,
        [](SiteClient& client, PageArgument page) -> std::expected<json::RawValue, SiteError> {
            return official_news_job(client, page);
        });
    dispatch::bind<"site_official_picks">(
        bindings, [](SiteClient& client) -> std::expected<std::vector<Pick>, SiteError> {
            return official_picks_job(client);
        });
    // An absent filter or page is passed on as absent; the job puts "hepsi" and page 1 in its
    // place.
    dispatch::bind<"site_official_publishers">(
        bindings,
        [](SiteClient& client, const std::optional<std::string>& filter,
           PageArgument page) -> std::expected<json::RawValue, SiteError> {
            return official_publishers_job(client, filter, page);
        });
    // Asks about many users at once; site_follow below changes one and refuses a malformed id that
    // this one would skip.
    dispatch::bind<"site_follows">(
        bindings,
        [](SiteClient& client, const std::vector<std::string>& users)
            -> std::expected<FollowState, SiteError> { return follows_job(client, users); });
    dispatch::bind<"site_follow">(bindings,
                                  [](SiteClient& client, const std::string& user,
                                     bool on) -> std::expected<FollowResult, SiteError> {
                                      return follow_job(client, user, on);
                                  });
}

} // namespace zuv::site::official
