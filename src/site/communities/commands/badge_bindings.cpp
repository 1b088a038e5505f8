// The badge commands: a community's, the signed-in user's in a community, and a person's.

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "dispatch/bind.hpp"
#include "site/communities/commands/badge_jobs.hpp"
#include "site/communities/commands/command_groups.hpp"

namespace zuv::site::communities {

// The lambdas capture nothing and only forward, so what a command checks and whether it needs a
// session is decided in its job.
void bind_badge_commands(dispatch::CommandBindings& bindings) {
    dispatch::bind<"site_community_badges">(
        bindings,
        [](SiteClient& client, const std::string& id) -> std::expected<CommunityBadges, SiteError> {
            return community_badges_job(client, id);
        });
    // Same argument as the command above, but my_badges_job requires a session before it looks at
    // the id.
    dispatch::bind<"site_community_my_badges">(
        bindings,
        [](SiteClient& client, const std::string& id) -> std::expected<MyBadges, SiteError> {
            return my_badges_job(client, id);
        });
    // With no user given, person_badges_job resolves the signed-in user's own key, which can cost
    // a profile request before the badges are fetched.
    dispatch::bind<"site_badges">(bindings,
                                  [](SiteClient& client, const std::optional<std::string>& user)
                                      -> std::expected<std::vector<people::RawBadge>, SiteError> {
                                      return person_badges_job(client, user);
                                  });
}

} // namespace zuv::site::communities
