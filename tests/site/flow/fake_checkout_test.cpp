// A checkout against the fake site's own payment host, nothing forced: the program signed up,
// the flow window (scripted) on the payment page, the test playing the page's part as a browser
// would (the page read, "Pay" sent, the redirect followed), and the balance that api/me shows
// once the payment is through.

#include <optional>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "checkout_harness.hpp"

namespace zuv::site::flow {
namespace {

using nlohmann::json;

constexpr char fake_checkout_label[] = "site-flow";

struct PaymentPage {
    std::string origin; // the payment host's
    std::string path;   // the page's, with its token
};

class FakeCheckout : public CheckoutHarness {
protected:
    FakeCheckout() { set_up_with(site.checkout_origin()); }

    void sign_up() {
        const shell::Answer answer = app.call("site_register", {{"name", "Ada Lovelace"},
                                                                {"email", "ada@example.com"},
                                                                {"password", "a quiet harbour"},
                                                                {"locale", "en"}});
        ASSERT_TRUE(answer.ok) << answer.text;
    }

    std::int64_t credits_total() {
        const shell::Answer answer = app.call("site_credits");
        EXPECT_TRUE(answer.ok) << answer.text;
        return answer.ok ? answer.value().at("total").get<std::int64_t>() : -1;
    }

    // Starts a checkout of `item`: its flow id; the window is then on the payment page.
    std::string start(const json& item) {
        const shell::Answer answer = app.call("site_checkout_start", {{"item", item}});
        EXPECT_TRUE(answer.ok) << answer.text;
        return answer.ok ? answer.value().get<std::string>() : std::string();
    }

    std::optional<PaymentPage> payment_page() {
        const auto window = windows->window(fake_checkout_label);
        if (!window || !window->page) {
            return std::nullopt;
        }
        std::smatch parts;
        if (!std::regex_match(*window->page, parts, std::regex("(http://[^/]+)(/pay/[0-9a-f]+)"))) {
            ADD_FAILURE() << *window->page;
            return std::nullopt;
        }
        return PaymentPage{parts[1].str(), parts[2].str()};
    }

    // Presses "Pay" as the page's form does; the address the payment host sends the window to.
    std::string pay(const PaymentPage& page) {
        httplib::Client client(page.origin);
        const auto shown = client.Get(page.path);
        EXPECT_TRUE(shown && shown->status == 200);
        EXPECT_NE(shown ? shown->body.find(">Pay</button>") : std::string::npos, std::string::npos);
        const auto paid = client.Post(page.path);
        EXPECT_TRUE(paid && paid->status == 302);
        return paid ? paid->get_header_value("Location") : std::string();
    }
};

TEST_F(FakeCheckout, APaidPackCompletesTheFlowAndRaisesTheBalance) {
    ASSERT_NO_FATAL_FAILURE(sign_up());
    ASSERT_EQ(credits_total(), 0);
    const std::string id = start({{"pack", "k100"}});
    const auto page = payment_page();
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->origin, site.checkout_origin());

    const std::string back = pay(*page);
    EXPECT_EQ(back, site.origin() + "/panel.html?kredi=tamam");
    EXPECT_FALSE(windows->follow(fake_checkout_label, back));
    const auto ending = ending_of(id);
    ASSERT_TRUE(ending.has_value());
    EXPECT_EQ(ending->at("status"), "completed");
    EXPECT_EQ(credits_total(), 100);

    // A page paid once is gone.
    httplib::Client client(page->origin);
    const auto again = client.Post(page->path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 404);
    EXPECT_EQ(credits_total(), 100);
}

TEST_F(FakeCheckout, APlanSetsItsMonthlyCreditsAndAPaymentCanBeHeldBackForReads) {
    ASSERT_NO_FATAL_FAILURE(sign_up());
    ASSERT_EQ(site.control("/__fake/checkout", json{{"reads", 2}}), 200);
    start({{"plan", "max"}});
    const auto page = payment_page();
    ASSERT_TRUE(page.has_value());
    pay(*page);
    EXPECT_EQ(credits_total(), 0);
    EXPECT_EQ(credits_total(), 0);
    const json shown = app.call("site_credits").value();
    EXPECT_EQ(shown.at("total"), 300) << shown;
    EXPECT_EQ(shown.at("monthly"), 300) << shown;
    EXPECT_EQ(shown.at("plan"), "max") << shown;
}

TEST_F(FakeCheckout, TheSiteRefusesAnOfferItDoesNotSell) {
    ASSERT_NO_FATAL_FAILURE(sign_up());
    for (const json& item : {json{{"pack", "k200"}}, json{{"plan", "gold"}}}) {
        const shell::Answer answer = app.call("site_checkout_start", {{"item", item}});
        EXPECT_FALSE(answer.ok) << item;
        EXPECT_EQ(answer.value().at("code"), "gecersiz") << answer.text;
    }
    EXPECT_FALSE(windows->window(fake_checkout_label).has_value());
    httplib::Client client(site.checkout_origin());
    const auto unknown = client.Post("/pay/0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
}

} // namespace
} // namespace zuv::site::flow
