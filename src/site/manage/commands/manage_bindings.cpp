/*
 * Ties each management command name to the job that carries it out. The lambdas fix the argument
 * and result types of a command and pass the values on; the checks on those values and the
 * requests to the site are made in the jobs. Two commands do a little more: the member list fills
 * in a default, and the moderation log is serialized here.
 */
#include "site/manage/commands/manage_bindings.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <utility>

#include "dispatch/bind.hpp"
#include "json/raw_value.hpp"
#include "site/manage/commands/insight_jobs.hpp"
#include "site/manage/commands/member_jobs.hpp"
#include "site/manage/commands/moderation_jobs.hpp"
#include "site/manage/commands/settings_jobs.hpp"

namespace zuv::site::manage {

// The names are template arguments, fixed at compile time. Captureless lambdas hold no state
// between calls; the client arrives as an argument each time.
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
    // The kind and the data URL are both plain strings, so swapping them would still compile; keep
    // their order the same as in the job. The result is the picture's URL as the site gave it.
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
            // A missing team flag counts as false, which asks for the list without the team
            // filter.
            return manage_members_job(client, id, list, team.value_or(false), before);
        });
    dispatch::bind<"site_manage_member">(
        bindings,
        [](SiteClient& client, const std::string& id,
           const MemberAction& action) -> std::expected<MemberResult, SiteError> {
            return manage_member_job(client, id, action);
        });
    // Takes the topic's id and no community id, unlike the other commands here.
    dispatch::bind<"site_manage_topic">(
        bindings,
        [](SiteClient& client, const std::string& topic, const std::string& action)
            -> std::expected<void, SiteError> { return manage_topic_job(client, topic, action); });
    dispatch::bind<"site_manage_chat_delete">(
        bindings,
        [](SiteClient& client, const std::string& id,
           std::int64_t message) -> std::expected<void, SiteError> {
            // The message number is signed, so zero and negative values can reach the job, which
            // refuses them.
            return manage_chat_delete_job(client, id, message);
        });
    dispatch::bind<"site_manage_insights">(
        bindings,
        [](SiteClient& client, const std::string& id,
           std::uint32_t days) -> std::expected<Insights, SiteError> {
            return manage_insights_job(client, id, days);
        });
    dispatch::bind<"site_manage_audit">(
        bindings,
        [](SiteClient& client, const std::string& id,
           const std::optional<std::string>& before) -> std::expected<json::RawValue, SiteError> {
            // Written from the site's entries as they were read, without a second copy.
            auto page = manage_audit_job(client, id, before);
            // The error is passed on by hand because the success type changes from the page to raw
            // JSON, so the job's result cannot be returned directly.
            if (!page) {
                return std::unexpected(std::move(page.error()));
            }
            return json::RawValue{serialize_audit_page(*page)};
        });
}

} // namespace zuv::site::manage
