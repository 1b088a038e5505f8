#pragma once
// The visit command's job: one visit of a community page told to the site, which keeps the
// counts as the community's visit statistics. No session is needed; the reply is not read.

#include <expected>
#include <string>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/communities/visit_body.hpp"

namespace zuv::site::communities {

// The community id first (nothing sent when it fails), then the body of build_visit_body
// POSTed to "api/communities/{id}/iz"; any success answers.
[[nodiscard]] std::expected<void, SiteError> visit_job(SiteClient& client, const std::string& id,
                                                       const Visit& visit);

} // namespace zuv::site::communities
