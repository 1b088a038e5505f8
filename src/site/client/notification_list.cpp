/*
 * Converts the site's notification rows into the interface's, adding a route to each row that has
 * a link, and puts them beside the three counts.
 */
#include "site/client/notification_list.hpp"

#include <utility>

namespace zuv::site {

std::vector<Notification> collect_notifications(std::vector<RawNotification> rows,
                                                std::string_view base_url) {
    std::vector<Notification> notifications;
    notifications.reserve(rows.size());
    for (RawNotification& row : rows) {
        std::optional<SiteRoute> route;
        // The route must be worked out before the link is moved into the result below. A missing
        // link leaves it none.
        if (row.link) {
            route = route_site_link(*row.link, base_url);
        }
        // The texts are moved out of the row, which is why the loop takes rows by non-const
        // reference.
        notifications.push_back(Notification{.id = row.id,
                                             .kind = std::move(row.kind),
                                             .text = std::move(row.text),
                                             .link = std::move(row.link),
                                             .route = std::move(route),
                                             .at = std::move(row.at),
                                             .read = row.read});
    }
    return notifications;
}

NotificationList make_notification_list(RawNotifications raw, std::string_view base_url) {
    // The counts are copied, and only the rows are moved out of the reply.
    return NotificationList{.unread = raw.unread,
                            .dm = raw.dm,
                            .communities = raw.topluluk,
                            .items = collect_notifications(std::move(raw.items), base_url)};
}

} // namespace zuv::site
