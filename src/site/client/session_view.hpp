#pragma once
// Who is signed in to the site, as the interface is told: the site's account record and the
// public view of the stored session (the answer of site_session and the payload of the
// "site-session" event). Both are written with every key, a none value as null.
//
// SiteUser reads from an object or from an array of at most its six fields in order; a key
// that names no field is skipped, a repeated one fails; an absent `name` or `email` is the
// empty text and an absent `emailVerified` false, but null there fails; `id`, `joined` and
// `locale` take null as none.

#include <cstdint>
#include <optional>
#include <string>

#include "json/schema.hpp"

namespace zuv::site {

struct SiteUser {
    std::optional<std::string> id;
    std::string name;
    std::string email;
    std::optional<std::int64_t> joined; // the site's own unit, passed on unchanged
    bool emailVerified = false;
    std::optional<std::string> locale;

    bool operator==(const SiteUser&) const = default;
};

constexpr auto json_schema(json::tag<SiteUser>) {
    using namespace json;
    return record<SiteUser>(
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
    using namespace json;
    return record<SessionView>("SessionView", required("signedIn", &SessionView::signedIn),
                               optional("user", &SessionView::user),
                               required("protected", &SessionView::isProtected));
}

} // namespace zuv::site
