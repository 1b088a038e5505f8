#pragma once
// The accounts and the communities under their locks (the accounts' first), with the request's
// viewer: what the routes of the community area answer from.

#include <cstdint>

#include "support/fake_site/site_exchange.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {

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

// The person brief of an account as community records carry it.
nlohmann::json community_person_json(const CommunityView& view, const std::string& account);

} // namespace zuv::testing::fake_site
