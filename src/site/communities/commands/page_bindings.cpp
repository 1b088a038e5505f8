// The commands of what a community page shows and records besides its records: its pictures,
// and the visits of the page.

#include <expected>
#include <string>

#include "dispatch/bind.hpp"
#include "site/communities/commands/command_groups.hpp"
#include "site/communities/commands/media_job.hpp"
#include "site/communities/commands/visit_job.hpp"

namespace zuv::site::communities {

void bind_page_commands(dispatch::CommandBindings& bindings) {
    dispatch::bind<"site_community_media">(
        bindings,
        [](SiteClient& client, const std::string& path) -> std::expected<std::string, SiteError> {
            return media_job(client, path);
        });
    dispatch::bind<"site_community_visit">(
        bindings,
        [](SiteClient& client, const std::string& id, const Visit& visit)
            -> std::expected<void, SiteError> { return visit_job(client, id, visit); });
}

} // namespace zuv::site::communities
