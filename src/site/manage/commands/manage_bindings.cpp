#include "site/manage/commands/manage_bindings.hpp"

#include <expected>
#include <optional>
#include <string>

#include "dispatch/bind.hpp"
#include "site/manage/commands/member_jobs.hpp"
#include "site/manage/commands/settings_jobs.hpp"

namespace zuv::site::manage {

void bind_manage_commands(dispatch::CommandBindings& bindings) {
    dispatch::bind<"site_manage_page">(
        bindings,
        [](SiteClient& client, const std::string& id) -> std::expected<ManagePage, SiteError> {
            return manage_page_job(client, id);
        });
    dispatch::bind<"site_manage_edit">(
        bindings,
        [](SiteClient& client, const std::string& id, const CommunityEdit& edit)
            -> std::expected<void, SiteError> { return manage_edit_job(client, id, edit); });
    dispatch::bind<"site_manage_delete">(
        bindings, [](SiteClient& client, const std::string& id) -> std::expected<void, SiteError> {
            return manage_delete_job(client, id);
        });
    dispatch::bind<"site_manage_media_upload">(
        bindings,
        [](SiteClient& client, const std::string& id, const std::string& kind,
           const std::string& data_url) -> std::expected<std::string, SiteError> {
            return manage_media_upload_job(client, id, kind, data_url);
        });
    dispatch::bind<"site_manage_media_remove">(
        bindings,
        [](SiteClient& client, const std::string& id,
           const std::string& kind) -> std::expected<void, SiteError> {
            return manage_media_remove_job(client, id, kind);
        });
    dispatch::bind<"site_manage_members">(
        bindings,
        [](SiteClient& client, const std::string& id, const std::string& list,
           std::optional<bool> team, const std::optional<std::string>& before)
            -> std::expected<AnsweredMemberPage, SiteError> {
            return manage_members_job(client, id, list, team.value_or(false), before);
        });
    dispatch::bind<"site_manage_member">(
        bindings,
        [](SiteClient& client, const std::string& id,
           const MemberAction& action) -> std::expected<MemberResult, SiteError> {
            return manage_member_job(client, id, action);
        });
}

} // namespace zuv::site::manage
