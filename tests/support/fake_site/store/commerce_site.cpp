/*
 * Moves credits for the fake site: spend() draws them down, pay() turns a checkout into a pending
 * payment, and read_by() later adds that payment to the account.
 */
#include "support/fake_site/store/commerce_site.hpp"

#include <algorithm>

namespace zuv::testing::fake_site {

bool CommerceAccount::spend(std::int64_t cost) {
    if (total() < cost) {
        return false;
    }
    // With a grant of 20, a wallet of 50 and a cost of 30, the grant gives 20 and the wallet 10,
    // leaving 0 and 40.
    const std::int64_t from_monthly = std::min(cost, monthly.value_or(0));
    if (monthly) {
        *monthly -= from_monthly;
    }
    wallet -= cost - from_monthly;
    return true;
}

bool CommerceState::pay(const std::string& token) {
    const auto found = checkouts.find(token);
    if (found == checkouts.end()) {
        return false;
    }
    pending.push_back({.offer = std::move(found->second), .reads_left = payment_delay_reads});
    checkouts.erase(found);
    return true;
}

void CommerceState::read_by(const std::string& account) {
    std::erase_if(pending, [&](PendingPayment& payment) {
        if (payment.offer.account != account) {
            return false;
        }
        // A delay of 2 hides the payment for two reads; the third applies it.
        if (payment.reads_left > 0) {
            --payment.reads_left;
            return false;
        }
        CommerceAccount& held = of(account);
        if (payment.offer.plan) {
            held.plan = payment.offer.plan;
            // A plan's credits replace what was left of the grant, while a pack adds to the
            // wallet.
            held.monthly = payment.offer.credits;
        } else {
            held.wallet += payment.offer.credits;
        }
        return true;
    });
}

} // namespace zuv::testing::fake_site
