#pragma once
// What the fake site keeps of its commerce: each account's credits (the wallet and the plan's
// monthly grant), its plan, the bundles and products it owns and its payment-platform link. In
// memory only, under its own lock, taken after the account store's.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_site/store/locked_state.hpp"

namespace zuv::testing::fake_site {

struct CommerceAccount {
    std::int64_t wallet = 0;
    std::optional<std::int64_t> monthly = {};
    std::optional<std::string> plan = {};
    std::vector<std::string> bundles = {};
    std::vector<std::string> products = {};
    bool whop_linked = false;

    std::int64_t total() const { return wallet + monthly.value_or(0); }
    // Takes `cost` from the monthly grant first, then from the wallet; false when short.
    bool spend(std::int64_t cost);
};

struct CommerceState {
    std::map<std::string, CommerceAccount> accounts; // by account id

    CommerceAccount& of(const std::string& account) { return accounts[account]; }
};

using CommerceSite = LockedState<CommerceState>;

} // namespace zuv::testing::fake_site
