#pragma once
// Who is signed in to the site, as the interface is told: the site's account record and the
// public view of the stored session (the answer of site_session and the payload of the
// "site-session" event).

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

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

struct SessionView {
    bool signedIn = false;
    std::optional<SiteUser> user;
    bool isProtected = true; // written as "protected"; always true

    bool operator==(const SessionView&) const = default;
};

// All six keys, a none value as null.
void to_json(nlohmann::json& out, const SiteUser& user);
// "signedIn", "user" (null when none) and "protected".
void to_json(nlohmann::json& out, const SessionView& view);

} // namespace zuv::site
