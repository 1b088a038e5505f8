/*
 * Writes the user and the session view as JSON for the interface; the view's user passes through
 * `or_null` to the SiteUser conversion.
 */
#include "site/client/session_view.hpp"

namespace zuv::site {
namespace {

template <class T>
nlohmann::json or_null(const std::optional<T>& value) {
    // Both branches are made JSON values because the conditional needs one common type.
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

} // namespace

void to_json(nlohmann::json& out, const SiteUser& user) {
    out = nlohmann::json{
        {"id", or_null(user.id)},
        {"name", user.name},
        {"email", user.email},
        {"joined", or_null(user.joined)},
        {"emailVerified", user.emailVerified},
        {"locale", or_null(user.locale)},
    };
}

void to_json(nlohmann::json& out, const SessionView& view) {
    out = nlohmann::json{
        {"signedIn", view.signedIn},
        {"user", or_null(view.user)},
        {"protected", view.isProtected},
    };
}

} // namespace zuv::site
