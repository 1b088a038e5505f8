#include "support/fake_site/store/commerce_site.hpp"

#include <algorithm>

namespace zuv::testing::fake_site {

bool CommerceAccount::spend(std::int64_t cost) {
    if (total() < cost) {
        return false;
    }
    const std::int64_t from_monthly = std::min(cost, monthly.value_or(0));
    if (monthly) {
        *monthly -= from_monthly;
    }
    wallet -= cost - from_monthly;
    return true;
}

} // namespace zuv::testing::fake_site
