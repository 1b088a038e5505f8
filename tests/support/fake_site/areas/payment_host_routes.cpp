// The payment host's side of a checkout, served on a loopback address of its own: the payment
// page of a checkout that api/checkout started, with one "Pay" button, and the payment it sends,
// which goes back to the site's panel as the payment platform's return does. Once the page has
// loaded and drawn a frame it asks for "/pay/{token}/shown" (204), so that a test knows when a
// click reaches the button.

#include "support/fake_site/areas/commerce_replies.hpp"
#include "support/fake_site/areas/payment_host.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
namespace {

// The button fills the page's top, so that a click at the window's top left reaches it.
constexpr char payment_pay_button_style[] =
    "display:block;width:100%;height:240px;margin:0;font:48px sans-serif;cursor:pointer";

SiteReply payment_unknown_checkout() {
    SiteReply reply = html_page("Checkout", "<p>This checkout has ended.</p>");
    reply.status = 404;
    return reply;
}

SiteReply payment_page(SiteStore& site, const SiteRequest& request) {
    // The token is the site's own hexadecimal text, and only a known one is written back.
    const std::string token = request.param("token");
    const std::optional<CheckoutOffer> offer =
        site.commerce.with_state([&](CommerceState& state) -> std::optional<CheckoutOffer> {
            const auto found = state.checkouts.find(token);
            return found == state.checkouts.end() ? std::nullopt : std::optional(found->second);
        });
    if (!offer) {
        return payment_unknown_checkout();
    }
    const std::string what = offer->plan ? "Plan " + *offer->plan + ": " : std::string("Pack: ");
    const std::string page = std::string(payment_page_prefix) + token;
    return html_page("Checkout", "<form method=\"post\" action=\"" + page +
                                     "\"><button type=\"submit\" style=\"" +
                                     payment_pay_button_style + "\">Pay</button></form><p>" + what +
                                     std::to_string(offer->credits) +
                                     " credits</p><script>addEventListener('load', () => "
                                     "requestAnimationFrame(() => { new Image().src = '" +
                                     page + "/shown'; }));</script>");
}

SiteReply payment_page_shown(SiteStore&, const SiteRequest&) {
    return SiteReply{.status = 204, .headers = {}, .body = {}, .content_type = "text/plain"};
}

SiteReply payment_host_pay(SiteStore& site, const SiteRequest& request) {
    const std::string token = request.param("token");
    if (!site.commerce.with_state([&](CommerceState& state) { return state.pay(token); })) {
        return payment_unknown_checkout();
    }
    return redirect(site.origins.site + "/panel.html?kredi=tamam");
}

constexpr Route payment_host_routes_table[] = {
    {"GET", "/pay/{token}", &payment_page},
    {"GET", "/pay/{token}/shown", &payment_page_shown},
    {"POST", "/pay/{token}", &payment_host_pay},
};

} // namespace

RouteTable payment_host_routes() {
    return payment_host_routes_table;
}

} // namespace zuv::testing::fake_site
