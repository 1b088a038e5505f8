// The marketplace's commerce, kept beside the accounts (store/commerce_site.hpp): the bundle
// list ("q" searched in the title, "ajan" narrowing to an agent, pages of two) and a bundle's
// page, the unlocks that spend credits (409 "sahip" when owned, 402 without a text when short),
// the removal of the payment-platform link, and the checkout that api/checkout starts on the
// payment host (areas/payment_host_routes.cpp); the control routes that set a balance and how
// long a payment stays unseen.

#include <algorithm>
#include <array>
#include <string_view>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/commerce_replies.hpp"
#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"
#include "support/fake_site/store/site_tokens.hpp"

namespace zuv::testing::fake_site {
namespace {

struct FakeBundle {
    std::string_view id;
    std::string_view title;
    std::string_view summary;
    std::string_view agent;
    std::int64_t cost;
    // The skills array has a fixed length of three, so a bundle with another number of skills
    // needs this type changed. With bundle_page_size at two, a bundle has two on its first page
    // and one on its second.
    std::array<std::string_view, 3> skills;
};

// The order here is the order of the list reply. find_fake_bundle stops at the first match, so ids
// must stay unique. The unlock stores the same id in the account's bundles, where bundle_page
// looks for it again.
constexpr std::array<FakeBundle, 3> fake_bundles = {{
    {"seo-pack",
     "SEO pack",
     "Audit a site, write its meta texts and check its links.",
     "codex",
     30,
     {"seo-audit", "meta-writer", "link-check"}},
    {"writing-kit",
     "Writing kit",
     "A style guide, proof-reading and outlines for long texts.",
     "claude",
     20,
     {"style-guide", "proof-read", "outline"}},
    {"data-tools",
     "Data tools",
     "Clean tables, explain queries and chart the results.",
     "codex",
     50,
     {"csv-clean", "sql-explain", "chart-maker"}},
}};
constexpr char fake_bundle_owner[] = "ZUV team";
// Used both as the price shown beside a skill on a bundle's page and as what product_unlock
// charges, so the two cannot drift apart.
constexpr std::int64_t commerce_product_cost = 10;
constexpr std::size_t bundle_page_size = 2;

// The pointer leads into the constant table above and stays valid for the whole run. Null means an
// unknown id, which the callers turn into a 404.
const FakeBundle* find_fake_bundle(std::string_view id) {
    const auto found = std::ranges::find(fake_bundles, id, &FakeBundle::id);
    return found == fake_bundles.end() ? nullptr : &*found;
}

// A list entry: what the interface reads (title, summary, owner, items, price, save) and the
// agent the list is narrowed by.
nlohmann::json bundle_row(const FakeBundle& bundle) {
    // "price" and "cost" start with the same number, as do "items" and "count". bundle_page later
    // replaces only "cost", so the list price stays visible for an owned bundle.
    return {{"id", bundle.id},           {"title", bundle.title},
            {"summary", bundle.summary}, {"owner", fake_bundle_owner},
            {"agent", bundle.agent},     {"items", bundle.skills.size()},
            {"price", bundle.cost},      {"save", 0},
            {"cost", bundle.cost},       {"count", bundle.skills.size()}};
}

// Turns unusable text into page 1 instead of an error: empty, longer than nine characters or
// holding anything but digits. The length limit keeps std::stoul from throwing, since 999999999
// fits an unsigned long, and leaves room for the multiplication by the page size.
std::size_t commerce_page_of(const SiteRequest& request, const char* key) {
    const std::string text = request.query_value(key);
    if (text.empty() || text.size() > 9 || !std::ranges::all_of(text, ::isdigit)) {
        return 1;
    }
    // "0" is raised to 1 here; otherwise page - 1 in bundle_page would wrap around to a huge
    // index.
    return std::max<std::size_t>(1, std::stoul(text));
}

// The session's account id, none without a live session.
std::optional<std::string> commerce_signed_in_id(SiteStore& site, const SiteRequest& request) {
    const std::int64_t now = site.clock.now_ms();
    // Returns the id by value, so nothing points into the accounts once the callback has ended.
    // The handlers open the commerce state only after this returns, which keeps the two with_state
    // calls from nesting.
    return site.accounts.with_state([&](AccountState& accounts) -> std::optional<std::string> {
        const Account* account = accounts.session_account(request.session_cookie(), now);
        return account == nullptr ? std::nullopt : std::optional(account->id);
    });
}

SiteReply bundle_list(SiteStore&, const SiteRequest& request) {
    const std::string q = request.query_value("q");
    const std::string agent = request.query_value("ajan");
    nlohmann::json items = nlohmann::json::array();
    for (const FakeBundle& bundle : fake_bundles) {
        // An empty filter lets a bundle through, and both filters must agree. The title search is
        // a case-sensitive substring match: "kit" finds "Writing kit", but "seo" does not find
        // "SEO pack". The agent must match in full, so "codex" keeps two of the three.
        if ((q.empty() || std::string_view(bundle.title).find(q) != std::string_view::npos) &&
            (agent.empty() || bundle.agent == agent)) {
            items.push_back(bundle_row(bundle));
        }
    }
    return json_reply({{"items", items}});
}

SiteReply bundle_page(SiteStore& site, const SiteRequest& request) {
    const FakeBundle* bundle = find_fake_bundle(request.param("id"));
    // The bundle is looked up before the session, so an unknown id gives 404 to signed-out
    // visitors too.
    if (bundle == nullptr) {
        return error_reply(404, "yok");
    }
    const std::size_t page = commerce_page_of(request, "sayfa");
    nlohmann::json skills = nlohmann::json::array();
    // Pages count from 1. For three skills, page 1 covers indexes 0 and 1 and page 2 covers index
    // 2; page 3 would start at 4, past the end, and gives an empty list rather than an error.
    for (std::size_t i = (page - 1) * bundle_page_size;
         i < std::min(bundle->skills.size(), page * bundle_page_size); ++i) {
        skills.push_back({{"id", bundle->skills[i]},
                          {"title", bundle->skills[i]},
                          {"owned", false},
                          {"price", commerce_product_cost},
                          {"agents", {bundle->agent}}});
    }
    nlohmann::json body = bundle_row(*bundle);
    body["skills"] = skills;
    body["page"] = page;
    // With three skills, page 1 gives 2 < 3, so there is more; page 2 gives 4 < 3, so there is
    // not.
    body["more"] = page * bundle_page_size < bundle->skills.size();
    const auto me = commerce_signed_in_id(site, request);
    // The page is readable without a session: `me` is tested first, so a signed-out visitor skips
    // the commerce state and simply owns nothing.
    const bool owned = me && site.commerce.with_state([&](CommerceState& state) {
        return std::ranges::count(state.of(*me).bundles, bundle->id) > 0;
    });
    body["owned"] = owned;
    body["mine"] = false;
    // Overwrites the value from bundle_row: for an owned "seo-pack" the cost becomes 0 while
    // "price" stays 30.
    body["cost"] = owned ? 0 : bundle->cost;
    return json_reply(body);
}

// Spends `cost` from the account for `id` in `owned`.
SiteReply commerce_unlock(SiteStore& site, const SiteRequest& request, std::int64_t cost,
                          std::vector<std::string> CommerceAccount::*owned) {
    const auto me = commerce_signed_in_id(site, request);
    if (!me) {
        return signed_out_reply();
    }
    const std::string id = request.param("id");
    return site.commerce.with_state([&](CommerceState& state) {
        CommerceAccount& account = state.of(*me);
        // The member pointer chooses the bundles or the products of the same account, so both
        // kinds of purchase share these checks and one balance.
        std::vector<std::string>& list = account.*owned;
        // Ownership is tested before any credits are spent, so buying twice costs nothing the
        // second time and an id is not listed twice by this path.
        if (std::ranges::count(list, id) > 0) {
            return error_reply(409, "sahip");
        }
        // A refused spend returns before the list is touched. Spending and adding the id happen in
        // one callback, so the balance and the ownership change together.
        if (!account.spend(cost)) {
            return json_reply(nlohmann::json::object(), 402);
        }
        list.push_back(id);
        return json_reply({{"status", "acildi"}, {"cost", cost}, {"free", false}});
    });
}

SiteReply bundle_unlock(SiteStore& site, const SiteRequest& request) {
    // The lookup supplies the cost as well as the 404, and it runs before commerce_unlock checks
    // the session.
    const FakeBundle* bundle = find_fake_bundle(request.param("id"));
    if (bundle == nullptr) {
        return error_reply(404, "yok");
    }
    return commerce_unlock(site, request, bundle->cost, &CommerceAccount::bundles);
}

SiteReply product_unlock(SiteStore& site, const SiteRequest& request) {
    // The id from the path is taken as it is and charged at the flat product cost; no table is
    // consulted.
    return commerce_unlock(site, request, commerce_product_cost, &CommerceAccount::products);
}

// A new checkout of one plan or pack of the site's settings: the payment page's address.
SiteReply checkout_start(SiteStore& site, const SiteRequest& request) {
    const auto me = commerce_signed_in_id(site, request);
    if (!me) {
        return signed_out_reply();
    }
    const auto body = request.json_object();
    const auto plan = body ? text_member(*body, "plan") : std::nullopt;
    const auto pack = body ? text_member(*body, "pack") : std::nullopt;
    // Exactly one of the two must be given. The values are equal when both are present or both
    // absent, and a body that is no object counts as both absent.
    if (plan.has_value() == pack.has_value()) {
        return error_reply(400, "gecersiz");
    }
    // Copies the offers into a local, because commerce_config returns a temporary and the iterator
    // `offer` below must point into something that still lives.
    const nlohmann::json offers = commerce_config().at(plan ? "plans" : "packs");
    const auto offer = offers.find(plan ? *plan : *pack);
    if (offer == offers.end()) {
        return error_reply(400, "gecersiz");
    }
    const std::string token = random_hex(16);
    site.commerce.with_state([&](CommerceState& state) {
        // Only records the offer under its token; no credits move here. {"plan": "pro"} stores
        // that plan with 100 credits, while {"pack": "k300"} stores no plan and 300 credits. It is
        // stored before the address is returned, so the token is known by the time a client can
        // open the page.
        state.checkouts[token] = CheckoutOffer{
            .account = *me, .plan = plan, .credits = offer->at("credits").get<std::int64_t>()};
    });
    return json_reply({{"url", site.origins.checkout + payment_page_prefix + token}});
}

SiteReply whop_disconnect(SiteStore& site, const SiteRequest& request) {
    const auto me = commerce_signed_in_id(site, request);
    if (!me) {
        return signed_out_reply();
    }
    // Sets the flag whatever it was, so repeating the request gives the same reply.
    // add_commerce_to_me reports it as "whop".
    site.commerce.with_state([&](CommerceState& state) { state.of(*me).whop_linked = false; });
    return json_reply({{"connected", false}});
}

} // namespace

nlohmann::json commerce_config() {
    // The keys under "plans" and "packs" are the names checkout_start accepts, and an entry there
    // needs a whole-number "credits", which it reads without a check. "price" is display text and
    // is not used for any sum here.
    return {
        {"plans",
         {{"pro",
           {{"name", "Pro"}, {"credits", 100}, {"price", "$9"}, {"rank", 2}, {"freeUnlocks", 3}}},
          {"max",
           {{"name", "Max"}, {"credits", 300}, {"price", "$19"}, {"rank", 3}, {"freeUnlocks", 10}}},
          {"plus",
           {{"name", "Plus"}, {"credits", 40}, {"price", "$4"}, {"rank", 1}, {"freeUnlocks", 1}}}}},
        {"packs",
         {{"small", {{"credits", 50}, {"price", "$5"}}},
          {"k100", {{"credits", 100}, {"price", "$10"}}},
          {"k300", {{"credits", 300}, {"price", "$27"}}},
          {"k700", {{"credits", 700}, {"price", "$59"}}}}},
        {"payoutPerCredit", 0.05},
        {"commissionRate", 0.2},
        {"minPayoutCredits", 500},
        {"freeViews", 3},
    };
}

SiteReply set_payment_delay(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    // `contains` comes first because `at` throws for a missing key. Parsed numbers below zero,
    // fractions and texts are refused; 0 is accepted.
    if (!body || !body->contains("reads") || !body->at("reads").is_number_unsigned()) {
        return error_reply(400, "gecersiz");
    }
    site.commerce.with_state([&](CommerceState& state) {
        // One value for the whole commerce state, not for a single account.
        state.payment_delay_reads = body->at("reads").get<unsigned>();
    });
    return ok_reply();
}

SiteReply set_commerce_credits(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const auto email = body ? text_member(*body, "email") : std::nullopt;
    if (!email) {
        return error_reply(400, "gecersiz");
    }
    // Commerce accounts are keyed by account id, so the email is resolved before that state is
    // opened.
    const std::optional<std::string> id = account_id_by_email(site, *email);
    if (!id) {
        return error_reply(404, "yok");
    }
    return site.commerce.with_state([&](CommerceState& state) {
        CommerceAccount& account = state.of(*id);
        // A missing "wallet" keeps the present balance, which lets a test change one member alone.
        account.wallet = body->value("wallet", account.wallet);
        // Three cases: a missing "monthly" keeps the value, null clears it and a number replaces
        // it. After null, api/me shows "credits" as null, which differs from 0.
        if (body->contains("monthly")) {
            const auto& monthly = body->at("monthly");
            account.monthly =
                monthly.is_null() ? std::nullopt : std::optional(monthly.get<std::int64_t>());
        }
        // Follows the same three cases. The name is stored without being compared with the plans
        // of commerce_config.
        if (body->contains("plan")) {
            const auto& plan = body->at("plan");
            account.plan = plan.is_null() ? std::nullopt : std::optional(plan.get<std::string>());
        }
        return ok_reply();
    });
}

namespace {

// The handlers read the {id} segment with request.param("id"), so renaming it here means renaming
// it there.
constexpr Route commerce_routes_table[] = {
    {"GET", "/api/bundles", &bundle_list},
    {"GET", "/api/bundles/{id}", &bundle_page},
    {"POST", "/api/bundles/{id}/buy", &bundle_unlock},
    {"POST", "/api/products/{id}/buy", &product_unlock},
    {"POST", "/api/checkout", &checkout_start},
    {"DELETE", "/api/whop/account", &whop_disconnect},
};

} // namespace

void add_commerce_to_me(SiteStore& site, const std::string& account, nlohmann::json& body) {
    site.commerce.with_state([&](CommerceState& state) {
        // Must come before the account is read below, so that a payment this read makes visible is
        // already part of this reply.
        state.read_by(account);
        const CommerceAccount& held = state.of(account);
        // An unset plan is written as null rather than left out, so the key is present in the
        // reply either way; "credits" does the same.
        body["plan"] = held.plan ? nlohmann::json(*held.plan) : nlohmann::json();
        body["credits"] = held.monthly ? nlohmann::json(*held.monthly) : nlohmann::json();
        body["wallet"] = held.wallet;
        body["owned"] = held.products;
        body["bundles"] = held.bundles;
        body["whop"] = {{"connected", held.whop_linked}};
    });
}

RouteTable commerce_routes() {
    // The table is a constant at namespace scope and so outlives the returned value.
    return commerce_routes_table;
}

} // namespace zuv::testing::fake_site
