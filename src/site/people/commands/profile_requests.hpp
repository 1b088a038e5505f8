#pragma once
// The profile's two requests to "api/profil", both answered as the site's profile reply.

#include <expected>
#include <string_view>

#include "site/client/json_body.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/client/site_response.hpp"
#include "site/people/records/profile.hpp"

namespace zuv::site::people {

// GET of the path ("api/profil" with its query, if any), without a body.
[[nodiscard]] std::expected<RawProfile, SiteError> get_raw_profile(SiteClient& client,
                                                                   std::string_view path);

// POST of the body to "api/profil" (at most 16 KiB encoded), the site's codes mapped by `table`.
[[nodiscard]] std::expected<RawProfile, SiteError>
post_profile(SiteClient& client, const JsonBody& body, CodeFieldTable table);

} // namespace zuv::site::people
