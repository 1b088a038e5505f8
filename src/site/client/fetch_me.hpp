#pragma once
// Reading the signed-in user's record from "api/me" and bringing the stored session up to date
// with it: the reply's user goes to the session the reply speaks for (the one its own cookie
// stored, else the one whose token the request carried) when that session is still the stored
// one; a session stored meanwhile under another token keeps its own user. A reply without a
// user forgets the session that was sent, unless another one was stored meanwhile.

#include <expected>

#include "site/client/me_record.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"

namespace zuv::site {

// A body that does not read as a RawMe is `server` "bad-response" and changes no session.
[[nodiscard]] std::expected<Me, SiteError> fetch_me(SiteClient& client);

// fetch_me, `unauthenticated` when the reply names no user.
[[nodiscard]] std::expected<Me, SiteError> fetch_signed_in_me(SiteClient& client);

} // namespace zuv::site
