#pragma once
// The jobs of the notification commands, run on the blocking pool inside the site command
// frame.

#include <expected>

#include "site/client/notification_list.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"

namespace zuv::site::commands {

// Signed in only: api/notifications, its rows routed. A reply that does not decode is
// `server` "bad-response" with the reply's status, and no part of it is answered.
[[nodiscard]] std::expected<NotificationList, SiteError> notifications_job(SiteClient& client);

// Marks every notification read. It looks for no session first: without one the site's
// refusal comes back.
[[nodiscard]] std::expected<void, SiteError> notifications_read_job(SiteClient& client);

} // namespace zuv::site::commands
