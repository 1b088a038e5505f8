/*
 * Ties the direct-message command names to the jobs that carry them out. Each lambda spells out
 * its command's argument and result types, receives the client as an argument, captures nothing
 * and passes everything on unchanged, so the checks and their errors come from the jobs.
 */
#include "site/messages/commands/message_bindings.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "dispatch/bind.hpp"
#include "site/messages/commands/action_jobs.hpp"
#include "site/messages/commands/reading_jobs.hpp"
#include "site/messages/commands/sending_jobs.hpp"

namespace zuv::site::messages {

using OptionalText = std::optional<std::string>;

void bind_message_commands(dispatch::CommandBindings& bindings) {
    dispatch::bind<"site_messages_inbox">(
        bindings,
        [](SiteClient& client, bool requests, const OptionalText& before)
            -> std::expected<Inbox, SiteError> { return inbox_job(client, requests, before); });
    // `after` and `before` share one type, so swapping them would still compile and would ask for
    // older messages where newer ones were wanted.
    dispatch::bind<"site_messages_thread">(
        bindings,
        [](SiteClient& client, std::int64_t id, NumberArgument after, NumberArgument before)
            -> std::expected<Thread, SiteError> { return thread_job(client, id, after, before); });
    // Recipient and text are both strings here; only their order tells them apart.
    dispatch::bind<"site_messages_send">(
        bindings,
        [](SiteClient& client, const std::string& to, const std::string& text)
            -> std::expected<SentMessage, SiteError> { return send_job(client, to, text); });
    dispatch::bind<"site_messages_reply">(
        bindings,
        [](SiteClient& client, std::int64_t id, const std::string& text)
            -> std::expected<SentMessage, SiteError> { return reply_job(client, id, text); });
    dispatch::bind<"site_messages_act">(
        bindings,
        [](SiteClient& client, std::int64_t id, const std::string& action)
            -> std::expected<void, SiteError> { return act_job(client, id, action); });
    // The word "geri" is refused by act_job, so an undo goes through this command. Conversation id
    // comes first, message id second.
    dispatch::bind<"site_messages_undo">(
        bindings,
        [](SiteClient& client, std::int64_t id, std::int64_t message)
            -> std::expected<void, SiteError> { return undo_job(client, id, message); });
    // An absent message and an absent note stay absent up to report_job, which decides what each
    // means.
    dispatch::bind<"site_messages_report">(
        bindings,
        [](SiteClient& client, std::int64_t id, NumberArgument message, const std::string& reason,
           const OptionalText& note) -> std::expected<void, SiteError> {
            return report_job(client, id, message, reason, note);
        });
}

} // namespace zuv::site::messages
