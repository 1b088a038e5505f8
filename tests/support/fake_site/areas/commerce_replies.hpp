#pragma once
// The fake site's commerce settings (api/me's `config`: plans, packs, payouts), and its control
// routes: POST "/__fake/credits" {"email", "wallet"?, "monthly"?, "plan"?} sets that account's
// balance and plan (null: none); POST "/__fake/checkout" {"reads"} sets how many of an account's
// api/me reads pass before a payment made after it shows.

#include <string>

#include <nlohmann/json.hpp>

#include "support/fake_site/site_exchange.hpp"

namespace zuv::testing::fake_site {

struct SiteStore;

// Where a checkout's payment page is on the payment host: this, then its token.
inline constexpr char payment_page_prefix[] = "/pay/";

nlohmann::json commerce_config();

SiteReply set_commerce_credits(SiteStore& site, const SiteRequest& request);
SiteReply set_payment_delay(SiteStore& site, const SiteRequest& request);

// The commerce members of the account's api/me reply: plan, credits, wallet, owned, bundles;
// the read brings the account's pending payments one read nearer first.
void add_commerce_to_me(SiteStore& site, const std::string& account, nlohmann::json& body);

} // namespace zuv::testing::fake_site
