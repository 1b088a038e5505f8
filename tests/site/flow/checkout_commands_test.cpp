// site_checkout_start through the dispatcher against the fake site, with scripted page windows:
// the item checks that send nothing, the exact bodies, the checkout address held to the two
// configured hosts, the window opened after the frame without the session cookie, and how the
// checkout ends.

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "checkout_harness.hpp"

namespace zuv::site::flow {
namespace {

using nlohmann::json;

// Drives the checkout command from the item to the end of its window. The harness supplies a fake
// site that answers api/checkout and records requests, the app whose commands are called, and page
// windows that are scripted and logged. A call passes through the item check, the request, the
// check of the returned address and the opening of a window, and each test stops at one of these
// stages. A flow's end is looked up by the id the command answered, while the window is found by
// this label, which the checkouts share.
constexpr char checkout_flow_label[] = "site-flow";
const std::string checkout_test_host = "https://pay.checkout.example";
// The answer for an item that could be read but does not name exactly one well-formed offer.
const json checkout_invalid = {{"kind", "validation"}, {"code", "gecersiz"}, {"field", "item"}};
// The status is 200 because the site did reply; it is the address in the reply that cannot be
// used.
const json checkout_bad_reply = {{"kind", "server"}, {"status", 200}, {"code", "bad-response"}};

class CheckoutCommands : public CheckoutHarness {
protected:
    // The second host is configured with a port, so the tests can show that the port plays no part
    // in the comparison.
    CheckoutCommands() { set_up_with(checkout_test_host, "https://sandbox.checkout.example:9443"); }

    // Starts a checkout of `item` with the site answering `reply` to api/checkout.
    shell::Answer start(const json& item, const std::string& reply) {
        // The forced reply is set before the call, since the command sends its request while it
        // runs.
        site.force("/api/checkout", {.status = 200, .body = reply});
        return app.call("site_checkout_start", {{"item", item}});
    }

    std::string reply_with(const std::string& url) { return json{{"url", url}}.dump(); }
};

TEST_F(CheckoutCommands, TheItemIsCheckedBeforeAnythingGoes) {
    // Exactly one of plan and pack must be given. An empty text counts as given, so an empty plan
    // next to a good pack is still refused, while null counts as absent. Capitals, a hyphen, a
    // trailing space, a character outside ASCII and 21 characters each fail; the body test below
    // shows 20 passing.
    const std::vector<json> invalid_items = {
        {{"plan", "pro"}, {"pack", "k100"}},
        {{"plan", ""}, {"pack", "k100"}},
        json::object(),
        {{"plan", nullptr}, {"pack", nullptr}},
        {{"plan", ""}},
        {{"plan", "Pro"}},
        {{"pack", "k-100"}},
        {{"pack", "k100 "}},
        {{"plan", std::string(21, 'a')}},
        {{"plan", "pr\xc3\xb6"}},
        json::array(),
        {nullptr, nullptr},
    };
    for (const json& item : invalid_items) {
        // The count of request targets before and after the call shows that the refusal came
        // without a request.
        const std::size_t before = site.targets().size();
        const shell::Answer answer = app.call("site_checkout_start", {{"item", item}});
        EXPECT_FALSE(answer.ok) << item;
        EXPECT_EQ(answer.value(), checkout_invalid) << item;
        EXPECT_EQ(site.targets().size(), before) << item;
    }
    // These do not read as an item at all: a number for a plan, an array with a third element, a
    // bare text and null. The refusal is then a plain text and not the error object with kind,
    // code and field.
    const std::vector<json> malformed = {
        {{"plan", 5}}, json::array({"pro", "k100", nullptr}), "pro", nullptr};
    for (const json& item : malformed) {
        const shell::Answer answer = app.call("site_checkout_start", {{"item", item}});
        EXPECT_FALSE(answer.ok) << item;
        EXPECT_TRUE(answer.value().is_string()) << item << " " << answer.text;
    }
    EXPECT_TRUE(windows->log().empty());
}

TEST_F(CheckoutCommands, TheBodyNamesTheOneChosenOffer) {
    // The offer that was not chosen is left out of the body and not sent as null. In the array
    // form plan comes first, so a pack needs a null before it.
    const std::vector<std::pair<json, std::string>> cases = {
        {{{"plan", "pro"}}, R"({"plan":"pro"})"},
        {{{"pack", "k300"}, {"plan", nullptr}}, R"({"pack":"k300"})"},
        {json::array({nullptr, "k700"}), R"({"pack":"k700"})"},
        {json::array({"max"}), R"({"plan":"max"})"},
        {{{"plan", "abcdefghij0123456789"}}, R"({"plan":"abcdefghij0123456789"})"},
    };
    for (const auto& [item, body] : cases) {
        // A reply without an address ends the call after the request, which keeps this test to
        // what was sent and opens no window.
        const shell::Answer answer = start(item, "{}");
        EXPECT_EQ(answer.value(), checkout_bad_reply) << item;
        const auto sent = site.requests().back();
        EXPECT_EQ(sent.target, "/api/checkout");
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.body, body) << item;
        EXPECT_EQ(sent.header("Content-Type"), "application/json");
    }
    EXPECT_TRUE(windows->log().empty());
}

TEST_F(CheckoutCommands, OnlyTheTwoCheckoutHostsOpenAWindow) {
    // The host must equal a configured one: a subdomain, the parent domain, a longer name that
    // begins with the host and a trailing dot are all refused, as are plain http and a relative
    // address.
    const std::vector<std::string> refused = {
        "null",
        "5",
        "{}",
        R"(["https://pay.checkout.example/c"])",
        reply_with("http://pay.checkout.example/c"),
        reply_with("https://shop.pay.checkout.example/c"),
        reply_with("https://checkout.example/c"),
        reply_with("https://pay.checkout.example.evil.example/c"),
        reply_with("https://sandbox.checkout.example.:9443/c"),
        reply_with("/c"),
        reply_with("not a url"),
    };
    for (const std::string& reply : refused) {
        // The first two entries are values for "url" and are wrapped here; the others are already
        // whole replies.
        const std::string body =
            reply == "null" || reply == "5" ? json{{"url", json::parse(reply)}}.dump() : reply;
        EXPECT_EQ(start({{"plan", "pro"}}, body).value(), checkout_bad_reply) << body;
    }
    EXPECT_TRUE(windows->log().empty());

    // Scheme and host are compared without regard to case and opened in lowercase, while path,
    // query and fragment stay as given. Port 8443 passes for a host configured without a port, and
    // the sandbox host passes without its configured 9443.
    const std::vector<std::pair<std::string, std::string>> accepted = {
        {"HTTPS://PAY.Checkout.EXAMPLE:8443/c/pl_1?plan=pro&x=%20#top",
         "https://pay.checkout.example:8443/c/pl_1?plan=pro&x=%20#top"},
        {"https://sandbox.checkout.example/c", "https://sandbox.checkout.example/c"},
    };
    for (const auto& [given, opened] : accepted) {
        const shell::Answer answer = start({{"pack", "k100"}}, reply_with(given));
        ASSERT_TRUE(answer.ok) << given << " " << answer.text;
        // The command answers the id of the flow as a text, the same id that later identifies how
        // the checkout ended.
        EXPECT_EQ(answer.value().get<std::string>().size(), 36U) << answer.text;
        const auto window = windows->window(checkout_flow_label);
        ASSERT_TRUE(window.has_value());
        EXPECT_EQ(window->page, opened);
        EXPECT_TRUE(window->cookies.empty());
    }
    // A user name passes the command's check, but the window's own rules never load it.
    ASSERT_TRUE(start({{"pack", "k100"}}, reply_with("https://user@pay.checkout.example/c")).ok);
    const auto window = windows->window(checkout_flow_label);
    ASSERT_TRUE(window.has_value());
    EXPECT_FALSE(window->page.has_value());
}

TEST_F(CheckoutCommands, TheWindowOpensAfterTheSessionIsAnnouncedAndEndsAsThePageDoes) {
    // The reply stores a session: "site-session" goes out before the window is opened.
    std::vector<std::size_t> windows_at_session;
    // Notes how many windows exist at the moment the session is announced, which turns the order
    // of the two steps into a number that can be compared.
    app.shell().set_event_listener([&](const shell::EmittedEvent& event) {
        if (event.event == "site-session") {
            windows_at_session.push_back(windows->all_windows().size());
        }
    });
    site.force("/api/checkout", {.status = 200,
                                 .body = reply_with(checkout_test_host + "/c/1"),
                                 .headers = {{"Set-Cookie", "zuv_session=" + std::string(64, 'a') +
                                                                "; Path=/; HttpOnly"}}});
    const shell::Answer first = app.call("site_checkout_start", {{"item", {{"plan", "pro"}}}});
    ASSERT_TRUE(first.ok) << first.text;
    // One entry of 0 means a single announcement, made while no window was open yet.
    EXPECT_EQ(windows_at_session, std::vector<std::size_t>{0});
    const std::string first_id = first.value().get<std::string>();
    EXPECT_EQ(windows->all_windows().size(), 1U);
    // The session was stored by this very reply, so this is where a cookie handed to the window
    // would show up in the log.
    for (const std::string& line : windows->log()) {
        EXPECT_FALSE(line.starts_with("cookie ")) << line;
    }

    // Another site page is refused; the panel's "kredi=tamam" completes the checkout.
    EXPECT_FALSE(windows->follow(checkout_flow_label, site.origin() + "/fiyatlar.html"));
    // The follow is refused here as well, because the panel page is not meant to load in this
    // window; the completion can be seen only in the flow's ending.
    EXPECT_FALSE(windows->follow(checkout_flow_label, site.origin() + "/panel.html?kredi=tamam"));
    const auto completed = ending_of(first_id);
    ASSERT_TRUE(completed.has_value());
    EXPECT_EQ(completed->at("status"), "completed");
    EXPECT_EQ(completed->at("flow"), "checkout");

    // Closed by the user, or by site_flow_close: cancelled.
    const std::string second_id =
        start({{"plan", "max"}}, reply_with(checkout_test_host + "/c/2")).value();
    windows->close_by_user(checkout_flow_label);
    // Looked up by the second id, so the first checkout's "completed" cannot be taken for this
    // one's result.
    const auto closed = ending_of(second_id);
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(closed->at("status"), "cancelled");
    const std::string third_id =
        start({{"plan", "max"}}, reply_with(checkout_test_host + "/c/3")).value();
    EXPECT_TRUE(app.call("site_flow_close").ok);
    const auto ended = ending_of(third_id);
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(ended->at("status"), "cancelled");

    // A failed checkout leaves an open window alone.
    const std::string fourth_id =
        start({{"plan", "max"}}, reply_with(checkout_test_host + "/c/4")).value();
    // The new call fails on its reply before it replaces anything, so the window of the fourth
    // checkout is still there under the shared label.
    EXPECT_EQ(start({{"plan", "max"}}, "{}").value(), checkout_bad_reply);
    EXPECT_TRUE(windows->window(checkout_flow_label).has_value());
    (void)fourth_id;
}

} // namespace
} // namespace zuv::site::flow
