#pragma once
// The jobs that change one conversation: an action ("sil" deletes it from the user's boxes,
// "kabul" accepts a request, "okundu" marks it read, "engelle" blocks the other person), the
// undo of an own message and a report. Each posts {"action", ...} to the conversation's path
// (an id below 1 as 0), discards the site's reply and makes no sign-in check of its own.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "site/client/command_arguments.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"

namespace zuv::site::messages {

// `action` exactly one of the four words; else validation "gecersiz" on "action".
[[nodiscard]] std::expected<void, SiteError> act_job(SiteClient& client, std::int64_t id,
                                                     const std::string& action);

// Takes back the message `message`; nothing is checked here, the site decides.
[[nodiscard]] std::expected<void, SiteError> undo_job(SiteClient& client, std::int64_t id,
                                                      std::int64_t message);

// Reports the conversation, or its message `message` when that is at least 1, with a reason
// and an optional note (checked as a person's report is).
[[nodiscard]] std::expected<void, SiteError> report_job(SiteClient& client, std::int64_t id,
                                                        NumberArgument message,
                                                        const std::string& reason,
                                                        const std::optional<std::string>& note);

} // namespace zuv::site::messages
