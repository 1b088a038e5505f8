#pragma once
// The signed-in user's record: the site's reply to "api/me" (RawMe), how it is read, and the
// record answered to the interface (Me) with the conversion between the two.
//
// RawMe is read from one JSON object (or an array of its fields in order) and nothing after
// it but white space. No field is required; a key that names no field is skipped, a field's
// key given twice fails, each value must be of its field's type (texts only from strings,
// integers only from integers within 64 bits, numbers from any number). null is absent for
// `country`, `official`, `user`, `admin`, `plan`, `subscription`, `whop` and `credits` and
// fails everywhere else. `official` alone is read leniently: a well-formed value that is no
// OfficialCommunity leaves it absent. The maps of `config` keep the later of a repeated key.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/error.hpp"
#include "json/schema.hpp"
#include "site/client/commerce_records.hpp"
#include "site/client/official_community.hpp"
#include "site/client/session_view.hpp"

namespace zuv::site {

struct RawMe {
    SiteConfig config;
    OAuthProviders oauth;
    std::optional<std::string> country;
    std::optional<OfficialCommunity> official;
    std::optional<SiteUser> user;
    std::optional<std::string> admin; // only its presence counts
    std::optional<std::string> plan;
    std::optional<Subscription> subscription;
    std::optional<WhopLink> whop;
    std::optional<std::int64_t> credits; // the monthly credits
    std::int64_t wallet = 0;
    std::int64_t freeLeft = 0;
    std::vector<std::string> shelf;
    std::vector<std::string> owned;
    std::vector<std::string> bundles;
};

struct Me {
    std::optional<SiteUser> user;
    SiteConfig config;
    OAuthProviders oauth;
    std::optional<std::string> country;
    std::optional<OfficialCommunity> official;
    bool admin = false;
    Credits credits;
    WhopLink whop;
    std::vector<std::string> shelf;
    std::vector<std::string> owned;
    std::vector<std::string> bundles;

    bool operator==(const Me&) const = default;
};

// Written with every key in this order, a none value as null.
constexpr auto json_schema(json::tag<Me>) {
    using namespace json;
    return record<Me>("Me", optional("user", &Me::user), required("config", &Me::config),
                      required("oauth", &Me::oauth), optional("country", &Me::country),
                      optional("official", &Me::official), required("admin", &Me::admin),
                      required("credits", &Me::credits), required("whop", &Me::whop),
                      required("shelf", &Me::shelf), required("owned", &Me::owned),
                      required("bundles", &Me::bundles));
}

// The reply body as a RawMe; the reader's error when it is none.
[[nodiscard]] std::expected<RawMe, json::Error> deserialize_raw_me(std::string_view body);

// `admin` true when the reply held any text there; `plan`, `credits` (as `monthly`), `wallet`,
// `freeLeft` and `subscription` go into `credits` with `total` = wallet + monthly (held within
// 64 bits); no link to the payment platform reads as not connected.
Me convert_me(RawMe raw);

// The compact JSON of the answer.
std::string serialize_me(const Me& me);

} // namespace zuv::site
