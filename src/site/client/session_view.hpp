#pragma once
// Who is signed in to the site, as the interface is told: the site's account record and the
// public view of the stored session (the answer of site_session and the payload of the
// "site-session" event).
//
// Both are written compactly with their members in declaration order: a SiteUser with all six
// keys, none as null; a SessionView as `signedIn`, `user` (null when none), `protected`.
// A SiteUser is read from an object (unknown keys skipped, every key may be missing, null
// refused for the three texts and the boolean) or from an array of its fields.

#include <cstdint>
#include <optional>
#include <string>

#include "json/schema.hpp"

namespace zuv::site {

struct SiteUser {
    std::optional<std::string> id;
    std::string name;
    std::string email;
    std::optional<std::int64_t> joined;
    bool emailVerified = false;
    std::optional<std::string> locale;

    bool operator==(const SiteUser&) const = default;
};

constexpr auto json_schema(json::tag<SiteUser>) {
    using json::defaulted;
    using json::optional;
    return json::record<SiteUser>(
               "SiteUser", optional("id", &SiteUser::id), defaulted("name", &SiteUser::name),
               defaulted("email", &SiteUser::email), optional("joined", &SiteUser::joined),
               defaulted("emailVerified", &SiteUser::emailVerified),
               optional("locale", &SiteUser::locale))
        .allow_array();
}

struct SessionView {
    bool signedIn = false;
    std::optional<SiteUser> user;
    bool isProtected = true; // written as "protected"; always true

    bool operator==(const SessionView&) const = default;
};

constexpr auto json_schema(json::tag<SessionView>) {
    using json::defaulted;
    using json::optional;
    return json::record<SessionView>("SessionView", defaulted("signedIn", &SessionView::signedIn),
                                     optional("user", &SessionView::user),
                                     defaulted("protected", &SessionView::isProtected));
}

} // namespace zuv::site
