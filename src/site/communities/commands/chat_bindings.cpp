// The chat commands of a community and the reports of its content.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "dispatch/bind.hpp"
#include "site/communities/commands/chat_jobs.hpp"
#include "site/communities/commands/command_groups.hpp"
#include "site/communities/commands/report_jobs.hpp"

namespace zuv::site::communities {

using OptionalText = std::optional<std::string>;

// Arguments are passed on unchanged; the chat jobs check or clamp the ids, cursors and text
// themselves, so a new limit belongs there and not in a lambda.
void bind_chat_commands(dispatch::CommandBindings& bindings) {
    // Both cursors may be absent, which asks for the newest page; when both are given,
    // chat_page_job uses after and ignores before.
    dispatch::bind<"site_community_chat">(
        bindings,
        [](SiteClient& client, const std::string& id, NumberArgument after,
           NumberArgument before) -> std::expected<ChatPage, SiteError> {
            return chat_page_job(client, id, after, before);
        });
    dispatch::bind<"site_community_chat_send">(
        bindings,
        [](SiteClient& client, const std::string& id, const std::string& text)
            -> std::expected<ChatMessage, SiteError> { return chat_send_job(client, id, text); });
    // The two number arguments are treated differently further down: chat_read_job raises a
    // negative last to 0, so -5 is sent as 0, while chat_delete_job refuses a message below 1.
    dispatch::bind<"site_community_chat_read">(
        bindings,
        [](SiteClient& client, const std::string& id, std::int64_t last)
            -> std::expected<void, SiteError> { return chat_read_job(client, id, last); });
    dispatch::bind<"site_community_chat_delete">(
        bindings,
        [](SiteClient& client, const std::string& id, std::int64_t message)
            -> std::expected<void, SiteError> { return chat_delete_job(client, id, message); });
    dispatch::bind<"site_community_report">(
        bindings,
        [](SiteClient& client, const std::string& kind, const std::string& id,
           const std::string& reason, const OptionalText& note) -> std::expected<void, SiteError> {
            return report_job(client, kind, id, reason, note);
        });
    // A chat message is addressed within its community, so this report takes the community id and
    // the message number, where the report above takes a kind and a single id.
    dispatch::bind<"site_community_chat_report">(
        bindings,
        [](SiteClient& client, const std::string& id, std::int64_t message,
           const std::string& reason, const OptionalText& note) -> std::expected<void, SiteError> {
            return chat_report_job(client, id, message, reason, note);
        });
}

} // namespace zuv::site::communities
