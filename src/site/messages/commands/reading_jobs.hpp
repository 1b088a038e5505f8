#pragma once
// The jobs that read the signed-in user's direct messages: a page of the inbox or of the
// request box, and a page of one conversation. Both need a stored session and send nothing
// without one.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "site/client/command_arguments.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/messages/records/message_records.hpp"

namespace zuv::site::messages {

// The request box when `requests`, else the inbox; `before` is the previous page's `next`.
[[nodiscard]] std::expected<Inbox, SiteError> inbox_job(SiteClient& client, bool requests,
                                                        const std::optional<std::string>& before);

// The messages newer than `after`, else older than `before`, else the newest page. An id below
// 1 names no conversation: notFound "yok" without asking.
[[nodiscard]] std::expected<Thread, SiteError>
thread_job(SiteClient& client, std::int64_t id, NumberArgument after, NumberArgument before);

} // namespace zuv::site::messages
