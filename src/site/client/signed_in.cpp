/*
 * Turns an absent session token into an `unauthenticated` error; an expired token still passes.
 */
#include "site/client/signed_in.hpp"

namespace zuv::site {

std::expected<void, SiteError> require_signed_in(const SiteClient& client) {
    if (!client.read_session_token()) {
        return std::unexpected(site_error(SiteErrorKind::unauthenticated));
    }
    return {};
}

} // namespace zuv::site
