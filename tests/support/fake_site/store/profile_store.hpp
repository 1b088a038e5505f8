#pragma once
// The people's profiles, kept in memory only (profile_replies.hpp takes the accounts' lock and
// this one inside it).

#include "support/fake_site/store/locked_state.hpp"
#include "support/fake_site/store/profile_state.hpp"

namespace zuv::testing::fake_site {

using ProfileStore = LockedState<ProfileState>;

} // namespace zuv::testing::fake_site
