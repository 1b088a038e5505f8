#pragma once
// The accounts and the communities under their locks (the accounts' first), with the request's
// viewer: what the routes of the community area answer from.

#include <array>
#include <cstdint>
#include <string_view>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/site_exchange.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {

// The visibilities a community may have (SiteCommunity::visibility).
inline constexpr std::array<std::string_view, 3> community_visibilities = {"acik", "onayli",
                                                                           "gizli"};

struct CommunityView {
    AccountState& accounts;
    CommunityState& communities;
    Account* viewer;
};

template <class Answer>
SiteReply with_communities(SiteStore& site, const SiteRequest& request, Answer&& answer) {
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& accounts) {
        Account* viewer = accounts.session_account(request.session_cookie(), now);
        return site.communities.with_state([&](CommunityState& communities) {
            return answer(CommunityView{accounts, communities, viewer});
        });
    });
}

// Whether the viewer (none when signed out) may see the community: any but a "gizli" one, and
// that one by its members and the invited.
bool may_see(const SiteCommunity& community, const Account* viewer);

// Runs `answer(view, community)` for the community of the path's `{id}` when the signed-in
// viewer may see it: 401 for a visitor, 404 "yok" for a community not there for them.
template <class Answer>
SiteReply with_visible_community(SiteStore& site, const SiteRequest& request, Answer&& answer) {
    return with_communities(site, request, [&](CommunityView view) {
        if (view.viewer == nullptr) {
            return signed_out_reply();
        }
        SiteCommunity* community = view.communities.find(request.param("id"));
        if (community == nullptr || !may_see(*community, view.viewer)) {
            return error_reply(404, "yok");
        }
        return answer(view, *community);
    });
}

// The person brief of an account as community records carry it.
nlohmann::json community_person_json(const CommunityView& view, const std::string& account);

// The open ownership offer as the site writes it, {"to", "until"}, or null.
nlohmann::json transfer_json(const SiteCommunity& community, std::int64_t now);

// The member actions of the owner and the moderators on ".../members" (the site's words
// "kabul", "reddet", "davet", "at", "yasakla", "yasak-kaldir", "rol", "izin", "devir",
// "devir-iptal", "devir-kabul"), beside the members' own (community_manage_routes.cpp).
bool is_management_action(std::string_view action);
SiteReply manage_member_action(SiteStore& site, const SiteRequest& request,
                               const nlohmann::json& body);

// DELETE "api/media?kind=<kind>&community=<id>": one of a community's pictures.
SiteReply remove_community_picture(SiteStore& site, const SiteRequest& request);

} // namespace zuv::testing::fake_site
