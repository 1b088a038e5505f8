#pragma once
// The jobs that write direct messages: a message to a person by user id, and a reply into a
// conversation. They make no sign-in check of their own: without a session the request goes
// out without the cookie and the site's refusal is the answer.

#include <cstdint>
#include <expected>
#include <string>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/messages/records/message_records.hpp"

namespace zuv::site::messages {

// `to` a user id, `text` 1 to 2000 UTF-16 units once trimmed.
[[nodiscard]] std::expected<SentMessage, SiteError>
send_job(SiteClient& client, const std::string& to, const std::string& text);

// Into the conversation `id` (below 1 sent as 0); the text as for send_job.
[[nodiscard]] std::expected<SentMessage, SiteError> reply_job(SiteClient& client, std::int64_t id,
                                                              const std::string& text);

} // namespace zuv::site::messages
