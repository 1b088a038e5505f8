/*
 * Registers the community commands in the table it is given, each as a lambda that hands the
 * client and its typed arguments to one job. Checks, session requirements and requests stay in the
 * jobs, so a binding settles only the command's name, arguments and result type. The chat, badge
 * and page groups are then bound into the same table by their own functions.
 */
#include "site/communities/commands/community_bindings.hpp"

#include <expected>
#include <optional>
#include <string>

#include "dispatch/bind.hpp"
#include "site/communities/commands/command_groups.hpp"
#include "site/communities/commands/community_jobs.hpp"

namespace zuv::site::communities {

using OptionalText = std::optional<std::string>;

void bind_community_commands(dispatch::CommandBindings& bindings) {
    // An absent newest counts as false in directory_job, so only an explicit true changes the
    // order.
    dispatch::bind<"site_communities">(
        bindings,
        [](SiteClient& client, const OptionalText& q, const OptionalText& category,
           std::optional<bool> newest,
           const OptionalText& before) -> std::expected<CommunityList, SiteError> {
            return directory_job(client, q, category, newest, before);
        });
    dispatch::bind<"site_communities_mine">(
        bindings,
        [](SiteClient& client, const std::string& list,
           const OptionalText& before) -> std::expected<CommunityList, SiteError> {
            return my_communities_job(client, list, before);
        });
    dispatch::bind<"site_community">(
        bindings,
        [](SiteClient& client, const std::string& id) -> std::expected<CommunityDetail, SiteError> {
            return community_job(client, id);
        });
    // One command serves every membership action: the variant's alternative selects the body that
    // membership_job posts.
    dispatch::bind<"site_community_membership">(
        bindings,
        [](SiteClient& client, const std::string& id, const MembershipAction& action)
            -> std::expected<Membership, SiteError> { return membership_job(client, id, action); });
    dispatch::bind<"site_community_members">(
        bindings,
        [](SiteClient& client, const std::string& id,
           const OptionalText& before) -> std::expected<CommunityMemberPage, SiteError> {
            return members_job(client, id, before);
        });
    // The optional inside the expected keeps two outcomes apart: no official community is a
    // successful empty answer, a failed account request is an error.
    dispatch::bind<"site_community_official">(
        bindings,
        [](SiteClient& client) -> std::expected<std::optional<OfficialCommunity>, SiteError> {
            return official_job(client);
        });
    dispatch::bind<"site_community_create">(bindings,
                                            [](SiteClient& client, const NewCommunity& community)
                                                -> std::expected<CreatedCommunity, SiteError> {
                                                return create_job(client, community);
                                            });
    // These calls are what brings the groups into this table; a new group needs its own call here.
    bind_chat_commands(bindings);
    bind_badge_commands(bindings);
    bind_page_commands(bindings);
}

} // namespace zuv::site::communities
