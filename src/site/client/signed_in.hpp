#pragma once
// The first step of a command that needs a session: without a stored session it answers
// `unauthenticated` before any check or request. The token only tells that there is one; the
// request core attaches the cookie itself.

#include <expected>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"

namespace zuv::site {

[[nodiscard]] std::expected<void, SiteError> require_signed_in(const SiteClient& client);

} // namespace zuv::site
