#pragma once
// The commerce records that the signed-in user's record carries: the site's plans, credit
// packs and payout figures, the sign-in providers it offers, the user's subscription, link to
// the payment platform and credit balance. Each is read from an object or from an array of its
// fields in order (a key that names no field is skipped, a repeated one fails, null fails but
// where a field says otherwise) and written with every key, a none value as null.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "json/schema.hpp"

namespace zuv::site {

struct Plan {
    std::string name;
    std::optional<std::int64_t> credits; // null: none
    std::string price;
    std::int64_t rank = 0;
    std::int64_t freeUnlocks = 0;

    bool operator==(const Plan&) const = default;
};

constexpr auto json_schema(json::tag<Plan>) {
    using namespace json;
    return record<Plan>("Plan", defaulted("name", &Plan::name), optional("credits", &Plan::credits),
                        defaulted("price", &Plan::price), defaulted("rank", &Plan::rank),
                        defaulted("freeUnlocks", &Plan::freeUnlocks))
        .allow_array();
}

struct CreditPack {
    std::int64_t credits = 0;
    std::string price;

    bool operator==(const CreditPack&) const = default;
};

constexpr auto json_schema(json::tag<CreditPack>) {
    using namespace json;
    return record<CreditPack>("CreditPack", defaulted("credits", &CreditPack::credits),
                              defaulted("price", &CreditPack::price))
        .allow_array();
}

// The site's commerce settings. Its maps are answered in ascending byte order of their keys;
// in a reply a key given twice keeps its later value, which the toolkit's map reading refuses,
// so the signed-in user's reader reads this record itself (me_record.cpp). The declaration
// below serves the answer.
struct SiteConfig {
    std::map<std::string, Plan> plans;
    std::map<std::string, CreditPack> packs;
    double payoutPerCredit = 0; // written in the shortest form with a fraction, NaN as null
    double commissionRate = 0;
    std::int64_t minPayoutCredits = 0;
    std::int64_t freeViews = 0;

    bool operator==(const SiteConfig&) const = default;
};

constexpr auto json_schema(json::tag<SiteConfig>) {
    using namespace json;
    using C = SiteConfig;
    return record<C>("SiteConfig", defaulted("plans", &C::plans), defaulted("packs", &C::packs),
                     defaulted("payoutPerCredit", &C::payoutPerCredit),
                     defaulted("commissionRate", &C::commissionRate),
                     defaulted("minPayoutCredits", &C::minPayoutCredits),
                     defaulted("freeViews", &C::freeViews));
}

// The sign-in providers the site offers.
struct OAuthProviders {
    bool google = false;
    bool github = false;
    bool whop = false;

    bool operator==(const OAuthProviders&) const = default;
};

constexpr auto json_schema(json::tag<OAuthProviders>) {
    using namespace json;
    using O = OAuthProviders;
    return record<O>("OAuthProviders", defaulted("google", &O::google),
                     defaulted("github", &O::github), defaulted("whop", &O::whop))
        .allow_array();
}

struct Subscription {
    std::string provider;
    std::optional<std::string> manageUrl;

    bool operator==(const Subscription&) const = default;
};

constexpr auto json_schema(json::tag<Subscription>) {
    using namespace json;
    return record<Subscription>("Subscription", defaulted("provider", &Subscription::provider),
                                optional("manageUrl", &Subscription::manageUrl))
        .allow_array();
}

// The user's account at the payment platform.
struct WhopLink {
    bool connected = false;
    std::optional<std::string> username;
    std::optional<std::string> name;

    bool operator==(const WhopLink&) const = default;
};

constexpr auto json_schema(json::tag<WhopLink>) {
    using namespace json;
    return record<WhopLink>("WhopLink", defaulted("connected", &WhopLink::connected),
                            optional("username", &WhopLink::username),
                            optional("name", &WhopLink::name))
        .allow_array();
}

// The account's credit balance, as answered; `total` is `wallet` plus `monthly` (none counts
// as 0).
struct Credits {
    std::optional<std::string> plan;
    std::optional<std::int64_t> monthly;
    std::int64_t wallet = 0;
    std::int64_t freeLeft = 0;
    std::int64_t total = 0;
    std::optional<Subscription> subscription;

    bool operator==(const Credits&) const = default;
};

constexpr auto json_schema(json::tag<Credits>) {
    using namespace json;
    using C = Credits;
    return record<C>("Credits", optional("plan", &C::plan), optional("monthly", &C::monthly),
                     required("wallet", &C::wallet), required("freeLeft", &C::freeLeft),
                     required("total", &C::total), optional("subscription", &C::subscription));
}

} // namespace zuv::site
