/*
 * Checks the community id, then posts the visit to a path built from the checked text. A failure
 * of either step is returned as it is, and the reply of a successful request is dropped.
 */
#include "site/communities/commands/visit_job.hpp"

#include "base/try.hpp"
#include "site/client/site_request.hpp"
#include "site/client/text_checks.hpp"

namespace zuv::site::communities {
namespace {

// The largest body the words allow is 181 bytes.
constexpr std::size_t visit_body_limit = 1024;

} // namespace

std::expected<void, SiteError> visit_job(SiteClient& client, const std::string& id,
                                         const Visit& visit) {
    const std::string checked = ZUV_TRY(check_community_id(id));
    ZUV_TRY(send_site_request(client, RequestMethod::Post, "api/communities/" + checked + "/iz",
                              build_visit_body(visit), visit_body_limit, {}));
    return {};
}

} // namespace zuv::site::communities
