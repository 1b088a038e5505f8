/*
 * Answers the community commands by building paths under "api/communities" and decoding the site's
 * replies into records. Arguments are checked before they enter a path, query or body. Lists carry
 * their filters and cursor in a query from build_list_query, while membership actions and creation
 * are POSTs with JSON bodies. The replies for a community's page and its members are decoded raw
 * and then converted. The official community comes from the account reply of fetch_me instead.
 */
#include "site/communities/commands/community_jobs.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "base/try.hpp"
#include "site/client/fetch_me.hpp"
#include "site/client/list_query.hpp"
#include "site/client/signed_in.hpp"
#include "site/client/site_json.hpp"
#include "site/client/text_checks.hpp"
#include "site/communities/community_checks.hpp"

namespace zuv::site::communities {
namespace {

constexpr std::string_view communities_path = "api/communities";
constexpr std::array<std::string_view, 3> my_lists = {"uye", "istek", "davet"};
// Ties the site's codes for a refused creation to the argument each concerns: "alinmis" to the
// slug, "ayrilmis" to the name.
constexpr CodeField creation_fields[] = {{"alinmis", "slug"}, {"ayrilmis", "name"}};

// Joins the id without escaping, so callers pass one that check_community_id has returned.
std::string community_path(const std::string& id) {
    return std::string(communities_path) + "/" + id;
}

// Picks the body at compile time for each alternative; the visit goes through the variant base
// that MembershipAction is cast to.
nlohmann::json action_body(const MembershipAction& action) {
    return std::visit(
        [](const auto& variant) -> nlohmann::json {
            using A = std::decay_t<decltype(variant)>;
            if constexpr (std::is_same_v<A, JoinAction>) {
                return {{"action", "katil"}};
            } else if constexpr (std::is_same_v<A, RequestAction>) {
                return {{"action", "istek"}};
            } else if constexpr (std::is_same_v<A, CancelRequestAction>) {
                return {{"action", "istek-iptal"}};
            } else if constexpr (std::is_same_v<A, LeaveAction>) {
                return {{"action", "ayril"}};
            } else {
                // This branch takes whatever alternative is not named above and reads its on
                // member. A new alternative without that member fails to compile here; one that
                // has it would be sent as "sessiz" unless it gets its own branch.
                return {{"action", "sessiz"}, {"on", variant.on}};
            }
        },
        static_cast<const MembershipAction::variant&>(action));
}

} // namespace

std::expected<CommunityList, SiteError> directory_job(SiteClient& client,
                                                      const std::optional<std::string>& q,
                                                      const std::optional<std::string>& category,
                                                      std::optional<bool> newest,
                                                      const std::optional<std::string>& before) {
    const std::string search = directory_search_text(q.value_or(""));
    const std::string field = ZUV_TRY(check_directory_category(category.value_or("")));
    std::string cursor;
    // A blank but present before still goes to the identifier check here, unlike in the other two
    // lists, where check_before_cursor lets a blank one pass as no cursor.
    if (before) {
        cursor = ZUV_TRY(check_community_identifier(*before, "before"));
    }
    // Filters that were not given are passed as empty values. The order is "yeni" only for an
    // explicit true; false and absent both give the empty value.
    const std::string query = build_list_query({{"q", search},
                                                {"category", field},
                                                {"sira", newest.value_or(false) ? "yeni" : ""},
                                                {"before", cursor}});
    return get_site_record<CommunityList>(client, std::string(communities_path) + query);
}

std::expected<CommunityList, SiteError>
my_communities_job(SiteClient& client, const std::string& list,
                   const std::optional<std::string>& before) {
    ZUV_TRY(require_signed_in(client));
    // The match is exact, so "UYE" is refused, and the error names "state".
    if (std::ranges::find(my_lists, list) == my_lists.end()) {
        return std::unexpected(make_validation_error("gecersiz", "state"));
    }
    const std::string cursor = ZUV_TRY(check_before_cursor(before));
    return get_site_record<CommunityList>(
        client,
        std::string(communities_path) + build_list_query({{"mine", list}, {"before", cursor}}));
}

std::expected<CommunityDetail, SiteError> community_job(SiteClient& client, const std::string& id) {
    const std::string checked = ZUV_TRY(check_community_id(id));
    RawCommunity raw = ZUV_TRY(get_site_record<RawCommunity>(client, community_path(checked)));
    return community_detail(std::move(raw));
}

std::expected<Membership, SiteError> membership_job(SiteClient& client, const std::string& id,
                                                    const MembershipAction& action) {
    const std::string checked = ZUV_TRY(check_community_id(id));
    // The empty last argument ties no refusal code to an argument, unlike in the creation request.
    return post_site_record<Membership>(client, community_path(checked) + "/members",
                                        action_body(action), {});
}

std::expected<CommunityMemberPage, SiteError>
members_job(SiteClient& client, const std::string& id, const std::optional<std::string>& before) {
    ZUV_TRY(require_signed_in(client));
    const std::string checked = ZUV_TRY(check_community_id(id));
    const std::string cursor = ZUV_TRY(check_before_cursor(before));
    // The state is fixed to "uye", so this job asks for no other state, and paging moves by the
    // cursor alone.
    RawMemberPage raw = ZUV_TRY(get_site_record<RawMemberPage>(
        client, community_path(checked) + "/members" +
                    build_list_query({{"state", "uye"}, {"before", cursor}})));
    return community_member_page(std::move(raw));
}

std::expected<std::optional<OfficialCommunity>, SiteError> official_job(SiteClient& client) {
    Me me = ZUV_TRY(fetch_me(client));
    // An account without an official community gives an empty optional, passed on as success.
    return std::move(me.official);
}

std::expected<CreatedCommunity, SiteError> create_job(SiteClient& client,
                                                      const NewCommunity& community) {
    // The body is built from the checked copy, not from the argument, so whatever form the check
    // returns is what the site gets.
    CheckedCommunity checked = ZUV_TRY(check_new_community(community));
    // A missing category is sent as an explicit null rather than left out. The agents list is
    // written with json::array() because a default nlohmann::json value is null, not an empty
    // array.
    const nlohmann::json body = {
        {"about", checked.about},
        {"agents", nlohmann::json::array()},
        {"category", checked.category ? nlohmann::json(*checked.category) : nlohmann::json()},
        {"name", checked.name},
        {"slug", checked.slug},
        {"visibility", checked.visibility}};
    return post_site_record<CreatedCommunity>(client, communities_path, body, creation_fields);
}

} // namespace zuv::site::communities
