#pragma once
// The signed-in user's privacy and notification settings, as the site stores them. Ranges are
// not checked here: the patch check (checks.hpp) limits what may be sent.

#include <cstdint>

#include "json/lenient.hpp"
#include "json/schema.hpp"

namespace zuv::site::people {

struct Settings {
    std::int64_t profile_public = 0; // 1 everyone, 0 only the user
    std::int64_t discoverable = 0;   // 1 listed in search and the directory
    std::int64_t allow_connect = 0;  // 2 everyone, 0 no one
    std::int64_t allow_message = 0;  // 2 everyone, 1 connections, 0 no one
    std::int64_t show_activity =
        0;                        // bits: 1 comments and topics, 2 showcase, 4 trail, 8 communities
    std::int64_t notify_app = 0;  // bits of the notified events (1 to 64)
    std::int64_t notify_mail = 0; // the same events by e-mail
    std::int64_t mail_news = 0;   // 1 news and suggestions by e-mail
    bool verified = false;        // set by the site
    bool publisher = false;       // set by the site
};

constexpr auto json_schema(json::tag<Settings>) {
    using namespace zuv::json;
    using S = Settings;
    return record<S>("Settings", with_reader("profile_public", &S::profile_public, lenient_integer),
                     with_reader("discoverable", &S::discoverable, lenient_integer),
                     with_reader("allow_connect", &S::allow_connect, lenient_integer),
                     with_reader("allow_message", &S::allow_message, lenient_integer),
                     with_reader("show_activity", &S::show_activity, lenient_integer),
                     with_reader("notify_app", &S::notify_app, lenient_integer),
                     with_reader("notify_mail", &S::notify_mail, lenient_integer),
                     with_reader("mail_news", &S::mail_news, lenient_integer),
                     with_reader("verified", &S::verified, lenient_flag),
                     with_reader("publisher", &S::publisher, lenient_flag))
        .allow_array();
}

} // namespace zuv::site::people
