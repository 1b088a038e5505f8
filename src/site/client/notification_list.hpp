#pragma once
// The signed-in user's notifications: the site's reply to api/notifications (RawNotifications
// with its rows), and the answer to the interface (NotificationList), each row with the in-app
// route of its link.
//
// The reply is one JSON object (or an array of its members in order) and nothing after it but
// white space; every key may be absent, unknown keys are skipped and a key given twice fails.
// The three counts are read leniently (an integer as it is, clamped to 64 bits; a fraction
// truncated toward zero; a text holding a decimal integer after trimming; anything else 0).
// The rows are strict: a value of the wrong type (null included, but for `link`) fails the
// whole reply.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/lenient.hpp"
#include "json/schema.hpp"
#include "site/client/site_route.hpp"

namespace zuv::site {

struct RawNotification {
    std::int64_t id = 0;
    std::string kind;
    std::string text; // in Turkish, as the site writes it
    std::optional<std::string> link;
    std::string at; // the site's time stamp, passed on unchanged
    bool read = false;
};

constexpr auto json_schema(json::tag<RawNotification>) {
    using namespace json;
    using N = RawNotification;
    return record<N>("RawNotification", defaulted("id", &N::id), defaulted("kind", &N::kind),
                     defaulted("text", &N::text), defaulted("link", &N::link),
                     defaulted("at", &N::at), defaulted("read", &N::read))
        .allow_array();
}

struct RawNotifications {
    std::int64_t unread = 0;
    std::int64_t dm = 0;
    std::int64_t topluluk = 0;
    std::vector<RawNotification> items;
};

constexpr auto json_schema(json::tag<RawNotifications>) {
    using namespace json;
    using R = RawNotifications;
    return record<R>("RawNotifications", with_reader("unread", &R::unread, lenient_integer),
                     with_reader("dm", &R::dm, lenient_integer),
                     with_reader("topluluk", &R::topluluk, lenient_integer),
                     defaulted("items", &R::items))
        .allow_array();
}

struct Notification {
    std::int64_t id = 0;
    std::string kind;
    std::string text;
    std::optional<std::string> link;
    std::optional<SiteRoute> route; // none exactly when the row has no link
    std::string at;
    bool read = false;

    bool operator==(const Notification&) const = default;
};

// Written with every key in this order, a none value as null.
constexpr auto json_schema(json::tag<Notification>) {
    using namespace json;
    using N = Notification;
    return record<N>("Notification", required("id", &N::id), required("kind", &N::kind),
                     required("text", &N::text), optional("link", &N::link),
                     optional("route", &N::route), required("at", &N::at),
                     required("read", &N::read));
}

struct NotificationList {
    std::int64_t unread = 0;
    std::int64_t dm = 0;
    std::int64_t communities = 0; // the reply's "topluluk"
    std::vector<Notification> items;

    bool operator==(const NotificationList&) const = default;
};

constexpr auto json_schema(json::tag<NotificationList>) {
    using namespace json;
    using L = NotificationList;
    return record<L>("NotificationList", required("unread", &L::unread), required("dm", &L::dm),
                     required("communities", &L::communities), required("items", &L::items));
}

// Every row in order, none dropped or merged; a row with a link (an empty one included) gets
// its route against the site's base URL.
std::vector<Notification> collect_notifications(std::vector<RawNotification> rows,
                                                std::string_view base_url);

// The answer: the three counts and the converted rows.
NotificationList make_notification_list(RawNotifications raw, std::string_view base_url);

} // namespace zuv::site
