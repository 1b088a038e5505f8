#pragma once
// The control route of the fake site's commerce: POST "/__fake/credits" {"email", "wallet"?,
// "monthly"?, "plan"?} sets that account's balance and plan (null: none).

#include <string>

#include <nlohmann/json.hpp>

#include "support/fake_site/site_exchange.hpp"

namespace zuv::testing::fake_site {

struct SiteStore;

SiteReply set_commerce_credits(SiteStore& site, const SiteRequest& request);

// The commerce members of the account's api/me reply: plan, credits, wallet, owned, bundles.
void add_commerce_to_me(SiteStore& site, const std::string& account, nlohmann::json& body);

} // namespace zuv::testing::fake_site
