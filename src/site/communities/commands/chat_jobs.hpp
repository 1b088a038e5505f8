#pragma once
// The jobs of a community's chat, all on "api/communities/{id}/chat": a GET reads a page, a
// POST names its action ("gonder", "okundu", "sil"). Reading a page and deleting a message need
// a stored session and send nothing without one; sending and marking read go out all the same,
// and the site's refusal comes back as the request core maps it. The community id is checked
// before any other argument.

#include <cstdint>
#include <expected>
#include <string>

#include "site/client/command_arguments.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/communities/records/chat_records.hpp"

namespace zuv::site::communities {

// The newest page, or the messages after `after` (which wins when both are given), or before
// `before`; a negative cursor is sent as 0.
[[nodiscard]] std::expected<ChatPage, SiteError> chat_page_job(SiteClient& client,
                                                               const std::string& id,
                                                               NumberArgument after,
                                                               NumberArgument before);

// The trimmed text, 1 to 1000 UTF-16 units; the stored message the site answers. A success
// without a message is server 201 "bad-response".
[[nodiscard]] std::expected<ChatMessage, SiteError>
chat_send_job(SiteClient& client, const std::string& id, const std::string& text);

// Moves the read marker to `last` (a negative one to 0).
[[nodiscard]] std::expected<void, SiteError>
chat_read_job(SiteClient& client, const std::string& id, std::int64_t last);

// Asks the site to delete the message; an id below 1 is validation "gecersiz" on "id".
[[nodiscard]] std::expected<void, SiteError>
chat_delete_job(SiteClient& client, const std::string& id, std::int64_t message);

} // namespace zuv::site::communities
