#pragma once
// What the people areas share: both states under their locks with the request's viewer, the
// profile reply as a viewer sees it, and the site's own rules for the texts it takes.

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "support/fake_site/site_exchange.hpp"
#include "support/fake_site/store/account_state.hpp"
#include "support/fake_site/store/profile_state.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {

// The accounts, the profiles, the ties between the people, and the account of the request's
// live session (none for a visitor).
struct ProfileView {
    AccountState& accounts;
    ProfileState& people;
    const PeopleTies& ties;
    Account* viewer;
};

// Runs `answer` with the accounts' lock taken, then the profiles' inside it.
template <class Answer>
SiteReply with_people(SiteStore& site, const SiteRequest& request, Answer&& answer) {
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& accounts) {
        Account* viewer = accounts.session_account(request.session_cookie(), now);
        return site.profiles.with_state([&](ProfileState& people) {
            return answer(ProfileView{accounts, people, site.ties, viewer});
        });
    });
}

// The profile reply of the owner's profile as the viewer sees it: `me` for the owner, `rel` and
// `can` for a signed-in viewer who is someone else (their connection and the viewer's own block
// or mute of the owner), `can` all false for a visitor.
nlohmann::json profile_json(const Account& owner, const ProfileView& view);

// The site's own limits on what a profile holds.
inline constexpr std::size_t motto_limit = 80; // characters
inline constexpr std::size_t bio_limit = 280;  // characters
inline constexpr std::size_t link_limit = 3;
inline constexpr std::size_t agent_limit = 6;
inline constexpr std::size_t showcase_limit = 6; // pinned skills

// 1 to 40 bytes of a-z, 0-9 and "-".
bool is_agent_id(std::string_view text);
// 3 to 20 bytes of runs of a-z and 0-9 joined by single "_".
bool is_site_handle(std::string_view text);

} // namespace zuv::testing::fake_site
