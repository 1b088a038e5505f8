/*
 * Turns a buyer's choice of one plan or one pack into a checkout address that may be opened.
 * checkout_url_job reduces the item to a one-member body, posts it to the site and passes the
 * `url` text of the reply through accept_checkout_url. A bad item returns before the post, and an
 * error of the post itself is passed on as it is.
 */
#include "site/commands/checkout.hpp"

#include <utility>

#include <nlohmann/json.hpp>

#include "base/try.hpp"
#include "site/client/site_json.hpp"
#include "url/transport_scheme.hpp"
#include "url/url.hpp"

namespace zuv::site::commands {
namespace {

constexpr std::size_t offer_id_limit = 20;
constexpr std::uint16_t checkout_reply_status = 200;

// 1 to 20 bytes of "a" to "z" and "0" to "9", as it came.
bool is_offer_id(std::string_view id) {
    if (id.empty() || id.size() > offer_id_limit) {
        return false;
    }
    for (const char c : id) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

// The body's one member, or "gecersiz" for "item".
std::expected<nlohmann::json, SiteError> checkout_body(const CheckoutItem& item) {
    const SiteError invalid = make_validation_error("gecersiz", "item");
    // Equal has_value() results mean both or neither is set, so one test refuses both cases. After
    // it exactly one is engaged, which the dereference of `pack` below relies on.
    if (item.plan.has_value() == item.pack.has_value()) {
        return std::unexpected(invalid);
    }
    const bool plan = item.plan.has_value();
    const std::string& id = plan ? *item.plan : *item.pack;
    if (!is_offer_id(id)) {
        return std::unexpected(invalid);
    }
    return nlohmann::json{{plan ? "plan" : "pack", id}};
}

} // namespace

std::optional<std::string> accept_checkout_url(std::string_view text, const CheckoutHosts& hosts) {
    const auto parsed = url::parse_url(text);
    // Without the empty-host test, an address with no host would match a configured host that is
    // itself empty.
    if (!parsed || !url::transport_allowed(*parsed) || parsed->host.empty()) {
        return std::nullopt;
    }
    if (parsed->host != hosts.checkout && parsed->host != hosts.sandbox) {
        return std::nullopt;
    }
    // Answers the parser's own writing and not `text`, so the caller opens the same address whose
    // host was compared.
    return parsed->serialize();
}

std::expected<std::string, SiteError> checkout_url_job(SiteClient& client, const CheckoutItem& item,
                                                       const CheckoutHosts& hosts) {
    const nlohmann::json body = ZUV_TRY(checkout_body(item));
    const nlohmann::json reply = ZUV_TRY(post_site_json(client, "api/checkout", body, {}));
    if (reply.is_object()) {
        if (auto found = reply.find("url"); found != reply.end() && found->is_string()) {
            if (auto accepted = accept_checkout_url(found->get_ref<const std::string&>(), hosts)) {
                return std::move(*accepted);
            }
        }
    }
    // A reply that is no object, a missing or non-text `url` and a refused address all end here.
    return std::unexpected(make_bad_response_error(checkout_reply_status));
}

} // namespace zuv::site::commands
