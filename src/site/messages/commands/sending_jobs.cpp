/*
 * Sends message texts to the site. Both jobs post the text as check_message_text returns it, not
 * as the caller gave it, and read the reply into a SentMessage. They differ in the address:
 * send_job names a person in the body, reply_job names a conversation in the path.
 */
#include "site/messages/commands/sending_jobs.hpp"

#include <array>
#include <cstddef>

#include <nlohmann/json.hpp>

#include "base/try.hpp"
#include "site/client/site_json.hpp"
#include "site/client/text_checks.hpp"
#include "site/messages/commands/message_path.hpp"
#include "site/people/checks.hpp"

namespace zuv::site::messages {
namespace {

// Characters outside the basic plane take two units, so 1000 such emoji just fit.
constexpr std::size_t text_maximum = 2000; // UTF-16 units
// The site refuses a text it does not allow with "icerik"; that error belongs to the text.
constexpr std::array<CodeField, 1> message_fields = {{{"icerik", "text"}}};

std::expected<std::string, SiteError> check_message_text(const std::string& text) {
    return check_text_length(text, 1, text_maximum, "text");
}

} // namespace

std::expected<SentMessage, SiteError> send_job(SiteClient& client, const std::string& to,
                                               const std::string& text) {
    // The recipient is checked first, so when both arguments are wrong the error is about the
    // recipient.
    const std::string user = ZUV_TRY(people::check_user_id(to));
    const std::string kept = ZUV_TRY(check_message_text(text));
    return post_site_record<SentMessage>(
        client, messages_path, nlohmann::json{{"text", kept}, {"to", user}}, message_fields);
}

std::expected<SentMessage, SiteError> reply_job(SiteClient& client, std::int64_t id,
                                                const std::string& text) {
    const std::string kept = ZUV_TRY(check_message_text(text));
    // The conversation path also takes other actions, so a reply must name its own, "gonder"; a
    // first message posts none.
    return post_site_record<SentMessage>(client, conversation_path(id),
                                         nlohmann::json{{"action", "gonder"}, {"text", kept}},
                                         message_fields);
}

} // namespace zuv::site::messages
