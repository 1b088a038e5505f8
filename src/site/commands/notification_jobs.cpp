/*
 * Fetches the notification list and marks notifications read, both over one path. The reading job
 * checks for a session, decodes the raw rows and converts them with the client's base address.
 */
#include "site/commands/notification_jobs.hpp"

#include <utility>

#include <nlohmann/json.hpp>

#include "base/try.hpp"
#include "site/client/json_body.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"

namespace zuv::site::commands {
namespace {

constexpr char notifications_path[] = "api/notifications";

} // namespace

std::expected<NotificationList, SiteError> notifications_job(SiteClient& client) {
    ZUV_TRY(require_signed_in(client));
    RawNotifications raw = ZUV_TRY(get_site_record<RawNotifications>(client, notifications_path));
    return make_notification_list(std::move(raw), client.base_url());
}

std::expected<void, SiteError> notifications_read_job(SiteClient& client) {
    // The body names no notification, and the reply's content is dropped.
    ZUV_TRY(post_site_json(client, notifications_path, nlohmann::json{{"okundu", true}}, {}));
    return {};
}

} // namespace zuv::site::commands
