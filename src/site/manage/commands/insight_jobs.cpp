/*
 * Reads a community's insights and its moderation log, one GET per call. Both jobs check their
 * arguments first, so a bad one returns its error before a request is made, then turn the reply
 * body into records. A body that does not deserialize becomes a bad-response error carrying the
 * reply's status.
 */
#include "site/manage/commands/insight_jobs.hpp"

#include <utility>

#include "base/try.hpp"
#include "site/client/list_query.hpp"
#include "site/client/site_request.hpp"
#include "site/client/text_checks.hpp"
#include "site/manage/commands/community_path.hpp"

namespace zuv::site::manage {
namespace {

// Sends an empty body with a limit of 0 and no code fields, as both reads need.
std::expected<SiteResponse, SiteError> get_management(SiteClient& client, const std::string& path) {
    return send_site_request(client, RequestMethod::Get, path, JsonBody(), 0, {});
}

} // namespace

std::expected<Insights, SiteError> manage_insights_job(SiteClient& client, const std::string& id,
                                                       std::uint32_t days) {
    const std::string checked = ZUV_TRY(check_community_id(id));
    // The number goes into the query as it stands, so only these three periods get through; 0 or
    // 31 is refused here.
    if (days != 7 && days != 30 && days != 90) {
        return std::unexpected(make_validation_error("gecersiz", "days"));
    }
    const SiteResponse reply = ZUV_TRY(
        get_management(client, community_path(checked) + "/icgoru?gun=" + std::to_string(days)));
    auto insights = deserialize_insights(reply.body);
    // A body marked as cut is refused even if it deserialized, so partial data is never returned
    // as whole.
    if (!insights || reply.body_cut) {
        return std::unexpected(make_bad_response_error(reply.status));
    }
    return std::move(*insights);
}

std::expected<RawAuditPage, SiteError> manage_audit_job(SiteClient& client, const std::string& id,
                                                        const std::optional<std::string>& before) {
    const std::string checked = ZUV_TRY(check_community_id(id));
    // With no cursor this is empty, and the query then disappears from the path.
    const std::string cursor = ZUV_TRY(check_before_cursor(before));
    const SiteResponse reply = ZUV_TRY(get_management(
        client, community_path(checked) + "/denetim" + build_list_query({{"before", cursor}})));
    auto page = deserialize_raw_audit_page(reply.body);
    if (!page || reply.body_cut) {
        return std::unexpected(make_bad_response_error(reply.status));
    }
    return std::move(*page);
}

} // namespace zuv::site::manage
