#pragma once
// What the fake site keeps of its commerce: each account's credits (the wallet and the plan's
// monthly grant), its plan, the bundles and products it owns and its payment-platform link, and
// the checkouts started on the payment host with the payments not yet shown. In memory only,
// under its own lock, taken after the account store's.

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

// What a checkout buys: a plan (its monthly credits) or a pack of credits for the wallet.
struct CheckoutOffer {
    std::string account; // the account id that started it
    std::optional<std::string> plan = {};
    std::int64_t credits = 0;
};

// A paid checkout that api/me shows once `reads_left` more of the account's reads have passed.
struct PendingPayment {
    CheckoutOffer offer;
    unsigned reads_left = 0;
};

struct CommerceState {
    std::map<std::string, CommerceAccount> accounts; // by account id
    std::map<std::string, CheckoutOffer> checkouts;  // by the payment page's token
    std::vector<PendingPayment> pending;
    unsigned payment_delay_reads = 0; // how many api/me reads a new payment stays unseen

    CommerceAccount& of(const std::string& account) { return accounts[account]; }
    // The payment of the checkout behind `token`, once: false when there is none.
    bool pay(const std::string& token);
    // One api/me read of the account: its pending payments come one read nearer, and those due
    // are added to its balance and plan.
    void read_by(const std::string& account);
};

using CommerceSite = LockedState<CommerceState>;

} // namespace zuv::testing::fake_site
