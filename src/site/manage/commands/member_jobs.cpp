/*
 * Fetches one page of a community's member list and sends one action on a member. Each job goes
 * from argument checks to one request and then to a typed record, stopping at the first error. The
 * list demands a signed-in session before anything else, while the action makes no such check
 * itself and leaves the decision to the site.
 */
#include "site/manage/commands/member_jobs.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/try.hpp"
#include "site/client/list_query.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_request.hpp"
#include "site/client/text_checks.hpp"
#include "site/manage/commands/community_path.hpp"
#include "site/manage/member_action_body.hpp"

namespace zuv::site::manage {
namespace {

// These words are compared exactly and then sent unchanged as the "state" value, so they must stay
// the site's own spelling.
constexpr std::array<std::string_view, 4> member_lists = {"uye", "istek", "davet", "yasakli"};

} // namespace

std::expected<AnsweredMemberPage, SiteError>
manage_members_job(SiteClient& client, const std::string& id, const std::string& list, bool team,
                   const std::optional<std::string>& before) {
    ZUV_TRY(require_signed_in(client));
    const std::string checked = ZUV_TRY(check_community_id(id));
    if (std::ranges::find(member_lists, list) == member_lists.end()) {
        return std::unexpected(make_validation_error("gecersiz", "list"));
    }
    const std::string cursor = ZUV_TRY(check_before_cursor(before));
    // Without the team flag "rol" is empty and drops out: list "uye" with no cursor leaves only
    // the "state" pair.
    const std::string query =
        build_list_query({{"state", list}, {"rol", team ? "ekip" : ""}, {"before", cursor}});
    const SiteResponse reply =
        ZUV_TRY(send_site_request(client, RequestMethod::Get,
                                  community_path(checked) + "/members" + query, JsonBody(), 0, {}));
    auto page = deserialize_manage_member_page(reply.body);
    if (!page || reply.body_cut) {
        return std::unexpected(make_bad_response_error(reply.status));
    }
    // The page is converted before it is returned, so callers get the answered form and not the
    // record read from the site.
    return answered_member_page(std::move(*page));
}

std::expected<MemberResult, SiteError> manage_member_job(SiteClient& client, const std::string& id,
                                                         const MemberAction& action) {
    const std::string checked = ZUV_TRY(check_community_id(id));
    // The body is built before sending, so an action it refuses costs no request.
    const nlohmann::json body = ZUV_TRY(build_member_action_body(action));
    const SiteResponse reply =
        ZUV_TRY(send_site_request(client, RequestMethod::Post, community_path(checked) + "/members",
                                  body, standard_body_limit, {}));
    auto result = deserialize_member_result(reply.body);
    // An error here does not mean the action failed: the POST has already been answered, only its
    // result could not be read.
    if (!result || reply.body_cut) {
        return std::unexpected(make_bad_response_error(reply.status));
    }
    return std::move(*result);
}

} // namespace zuv::site::manage
