#pragma once
// The jobs of a community's moderation: a topic pinned, locked or deleted, and a chat message
// deleted. Neither checks the session: the request goes out with the cookie when one is stored,
// and the site decides who may act (the owner, or a moderator with the bit 4 for topics and
// 8 for other people's chat messages). Pinning and locking switch: the same action undoes them.

#include <cstdint>
#include <expected>
#include <string>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"

namespace zuv::site::manage {

// The topic trimmed (1 to 120 of [A-Za-z0-9_-], case kept; else "gecersiz" on "topic"), then
// `action` exactly "pin", "lock" or "delete" (else "gecersiz" on "action"); POST
// {"action": "sabitle" | "kilit" | "sil", "id": topic} to "api/konular".
[[nodiscard]] std::expected<void, SiteError>
manage_topic_job(SiteClient& client, const std::string& topic, const std::string& action);

// The community id, then the message (1 or more, else "gecersiz" on "message"); POST
// {"action": "sil", "id": message} to ".../chat".
[[nodiscard]] std::expected<void, SiteError>
manage_chat_delete_job(SiteClient& client, const std::string& id, std::int64_t message);

} // namespace zuv::site::manage
