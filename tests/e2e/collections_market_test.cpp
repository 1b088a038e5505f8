// The marketplace of the Collections page in the real program under a window manager, signed in
// against the fake site: a bundle unlocked with credits in its sheet, then a pack of 100 credits
// bought through the checkout window on the fake payment host, whose "Pay" is clicked there,
// while the site holds the payment back for two balance reads; the main window's balance line
// follows within its polling. Pictures in both themes go to ZUV_SCREENSHOT_DIR when it is set.

#include <algorithm>
#include <chrono>
#include <map>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "page_steps.hpp"
#include "page_waits.hpp"
#include "program_fixture.hpp"
#include "screen_picture.hpp"
#include "site_accounts.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/managed_display.hpp"
#include "support/webdriver.hpp"
#include "support/x_window.hpp"

namespace zuv::testing {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

constexpr char market_checkout_title[] = "ZUV skills · Secure checkout.*";
constexpr const char* market_balance = "document.querySelector('#collections-plans .co-balance')";
constexpr const char* market_sheet = "document.querySelector('dialog[open].co-sheet')";
constexpr const char* market_panel = "document.querySelector('#collections-plans .co-checkout')";

class CollectionsMarket : public ::testing::Test {
protected:
    std::map<std::string, std::string> market_environment() const {
        std::map<std::string, std::string> environment = folders.environment();
        environment["ZUV_PEERS_JSON"] =
            json{{"site", site.origin()}, {"checkout", site.checkout_origin()}}.dump();
        environment.merge(display.environment());
        return with_page_waits(environment, checkout_poll_waits);
    }

    bool payment_page_shown() const {
        return std::ranges::any_of(site.requests(), [](const LoggedRequest& request) {
            return request.path().starts_with("/pay/") && request.path().ends_with("/shown");
        });
    }

    bool checkout_window_shown() const {
        const std::regex pattern(market_checkout_title);
        return std::ranges::any_of(XWindow::visible_titles(display), [&](const std::string& title) {
            return std::regex_match(title, pattern);
        });
    }

    FakeSite site;
    ProgramFolders folders;
    ManagedDisplay display{{1920, 1080, 0}, folders.root()};
    WebDriverSession page{built_program("zuv-skills"), market_environment(), folders.root()};
};

TEST_F(CollectionsMarket, ABundleUnlockedAndAPackBoughtThroughTheCheckoutWindow) {
    ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Ada Lovelace", "ada@example.com"));
    ASSERT_EQ(site.control("/__fake/credits", json{{"email", "ada@example.com"}, {"wallet", 40}}),
              200);
    page.refresh();
    ASSERT_TRUE(page_says(page, main_frame_shown, 30s));
    ASSERT_NO_FATAL_FAILURE(click(page, "document.querySelector('[data-tab=\"explore\"]')"));
    ASSERT_TRUE(page_says(page, "document.querySelector('.co-screen')"));

    // The site's bundles, and the balance the signed-in account has.
    const std::string cards = "[...document.querySelectorAll('#collections-bundles .co-bundle')]";
    ASSERT_TRUE(page_says(page,
                          cards + ".map((c) => c.querySelector('.co-bundle-title')?.textContent)"
                                  ".join('|') === 'SEO pack|Writing kit|Data tools'",
                          20s))
        << page.execute("return document.querySelector('#collections-bundles')?.innerText;");
    ASSERT_TRUE(page_says(page, std::string(market_balance) +
                                    "?.textContent === 'Your balance 40 credits'"));
    page.execute("document.getElementById('collections-bundles').scrollIntoView({block: "
                 "'start', behavior: 'instant'});");
    settled_pictures_in_both_themes(page, "program-collections-bundles");

    // The SEO pack's sheet: its skills page by page, and the unlock for 30 credits.
    ASSERT_NO_FATAL_FAILURE(
        click(page, button_with_text("#collections-bundles .co-bundle", "See skills")));
    ASSERT_TRUE(page_says(page, std::string(market_sheet) + "?.querySelectorAll('.co-sheet-skill')"
                                                            ".length === 2"));
    ASSERT_NO_FATAL_FAILURE(
        click_enabled(page, button_with_text("dialog[open].co-sheet", "Show more skills")));
    ASSERT_TRUE(page_says(page, std::string(market_sheet) + "?.querySelectorAll('.co-sheet-skill')"
                                                            ".length === 3"));
    settled_pictures_in_both_themes(page, "program-bundle-sheet");
    ASSERT_NO_FATAL_FAILURE(
        click_enabled(page, button_with_text("dialog[open].co-sheet", "Unlock for 30 credits")));
    ASSERT_NO_FATAL_FAILURE(
        click_enabled(page, button_with_text("dialog[open].co-sheet", "Spend 30 credits")));
    ASSERT_TRUE(page_says(page,
                          std::string(market_sheet) +
                              "?.querySelector('.co-unlock-status')?.textContent.includes("
                              "'Unlocked for 30 credits. Your balance is 10 credits.')",
                          20s))
        << page.execute(std::string("return ") + market_sheet + "?.innerText;");
    EXPECT_EQ(invoke_in_page(page, "site_credits").at("value").at("total"), 10);
    page.execute(std::string(market_sheet) + ".querySelector('.ui-dialog-close').click();");
    ASSERT_TRUE(page_says(page, std::string("!") + market_sheet));
    ASSERT_TRUE(page_says(page, std::string(market_balance) +
                                    "?.textContent === 'Your balance 10 credits'"));

    // The pack of 100 credits, paid in the checkout window while the site shows the payment
    // only after two more balance reads.
    ASSERT_EQ(site.control("/__fake/checkout", json{{"reads", 2}}), 200);
    ASSERT_NO_FATAL_FAILURE(
        click(page, "document.querySelector('#collections-plans [data-pack=\"k100\"]')"));
    ASSERT_NO_FATAL_FAILURE(click_enabled(
        page, button_with_text("#collections-plans .co-credits", "Buy 100 credits for $10")));
    ASSERT_TRUE(eventually([&] { return checkout_window_shown(); }, 30s))
        << json(XWindow::visible_titles(display)).dump();
    ASSERT_TRUE(eventually([&] { return payment_page_shown(); }, 30s));
    ASSERT_TRUE(
        page_says(page, std::string(market_panel) +
                            "?.textContent.startsWith('Checkout is open in its own window.')"));
    page.execute("document.getElementById('collections-plans').scrollIntoView({block: 'start', "
                 "behavior: 'instant'});");
    settled_pictures_in_both_themes(page, "program-checkout-open");
    const XWindow checkout_window = XWindow::find(display, market_checkout_title);
    screen_picture(display, checkout_window.geometry(), "program-checkout-window");
    // The button fills the payment page's top below its heading.
    checkout_window.click(200, 200);
    EXPECT_TRUE(eventually([&] { return !checkout_window_shown(); }, 30s));
    // Two reads pass without the payment; the polling reaches the third.
    ASSERT_TRUE(page_says(page,
                          std::string(market_panel) +
                              "?.textContent === 'Payment received. Your balance updates in a few "
                              "seconds. Your balance is now 110 credits.'",
                          30s))
        << text_of(page, market_panel);
    EXPECT_TRUE(page_says(page, std::string(market_balance) +
                                    "?.textContent === 'Your balance 110 credits'"));
    EXPECT_EQ(invoke_in_page(page, "site_credits").at("value").at("total"), 110);
    settled_pictures_in_both_themes(page, "program-checkout-completed");
}

} // namespace
} // namespace zuv::testing
