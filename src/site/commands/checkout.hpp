#pragma once
// Buying a plan or a credit pack: the item named by the page, the checkout address the site
// gives for it and the check of that address against the payment platform's two hosts.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "json/schema.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"

namespace zuv::site::commands {

// What to buy: a plan or a pack, exactly one of them (null counts as absent). Also read from
// an array of at most the two, plan first.
struct CheckoutItem {
    std::optional<std::string> plan;
    std::optional<std::string> pack;
};

constexpr auto json_schema(json::tag<CheckoutItem>) {
    using namespace json;
    return record<CheckoutItem>("CheckoutItem", optional("plan", &CheckoutItem::plan),
                                optional("pack", &CheckoutItem::pack))
        .allow_array();
}

// The only hosts a checkout address may name, exactly (no subdomain).
struct CheckoutHosts {
    std::string checkout;
    std::string sandbox;
};

// The address as the parser writes it when its scheme is one the program speaks (https in the
// shipped build) and its host is one of the two; else none.
[[nodiscard]] std::optional<std::string> accept_checkout_url(std::string_view text,
                                                             const CheckoutHosts& hosts);

// Checks the item ("gecersiz" for "item" before anything is sent), asks the site for the
// checkout and answers its checked address; a reply without a good one is `server` 200
// "bad-response".
[[nodiscard]] std::expected<std::string, SiteError>
checkout_url_job(SiteClient& client, const CheckoutItem& item, const CheckoutHosts& hosts);

} // namespace zuv::site::commands
