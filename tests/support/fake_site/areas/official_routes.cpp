// The official content: the news pages (api/yenilikler?sayfa=), the staff picks
// (api/onerilenler) and the publisher pages (api/yayincilar?filtre=&sayfa=), served as the
// hand-made texts the site keeps (a page it does not have is an empty one); and the follows
// (api/follows), kept per account: GET ?users=a,b answers which of them the account follows
// and its own key, POST {"user","on"} follows or stops following and answers the state with
// the follower count, loosely typed as the site answers (a flag as a number, a count as text).

#include <algorithm>
#include <array>
#include <string_view>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
namespace {

// The filter is required: an empty or unlisted one is answered with 400, because its text becomes
// part of a page name.
constexpr std::array<std::string_view, 5> official_filters = {"yeni", "hepsi", "takip", "onayli",
                                                              "partner"};

// Compares against ASCII ranges directly, so the locale has no say. Whether an account with this
// key exists is not asked.
bool is_official_follow_key(std::string_view key) {
    return key.size() >= 6 && key.size() <= 64 && std::ranges::all_of(key, [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

// Accepts "1" to "999" without a leading zero, so "0" and "07" are refused. Each page thus has one
// spelling, which matters because the text goes straight into the page's name.
bool is_official_page_number(const std::string& text) {
    return !text.empty() && text.size() <= 3 &&
           std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }) && text[0] != '0';
}

// The kept text is passed on as the body without being parsed, so a test can serve content of any
// shape.
SiteReply official_page_text(SiteStore& site, const std::string& name) {
    const auto text =
        site.official.with_state([&](const OfficialState& state) { return state.page(name); });
    SiteReply reply;
    reply.body = text.value_or(R"({"items":[],"next":null})");
    return reply;
}

SiteReply official_news(SiteStore& site, const SiteRequest& request) {
    const std::string sayfa = request.query_value("sayfa");
    if (!is_official_page_number(sayfa)) {
        return error_reply(400, "sayfa");
    }
    // sayfa=2 asks for the page kept as "yenilikler-2".
    return official_page_text(site, "yenilikler-" + sayfa);
}

SiteReply official_picks(SiteStore& site, const SiteRequest&) {
    return official_page_text(site, "onerilenler");
}

SiteReply official_publishers(SiteStore& site, const SiteRequest& request) {
    const std::string filtre = request.query_value("filtre");
    const std::string sayfa = request.query_value("sayfa");
    if (std::ranges::find(official_filters, filtre) == official_filters.end() ||
        !is_official_page_number(sayfa)) {
        return error_reply(400, "gecersiz");
    }
    // filtre=takip with sayfa=3 asks for "yayincilar-takip-3"; texts must be stored under exactly
    // such names to be found.
    return official_page_text(site, "yayincilar-" + filtre + "-" + sayfa);
}

// Keeps empty pieces: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string> official_comma_separated(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further comma the find gives npos, which the minimum turns into the text's
        // end. `start` then becomes size + 1 and ends the loop. For "a," it equals the size once
        // more, which yields the last empty piece.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return pieces;
}

// The session is checked before the query, so a signed-out caller gets the signed-out reply
// whatever it asked. The official state is entered inside the accounts' one, here and in
// official_follow_change; keep that order.
SiteReply official_follow_state(SiteStore& site, const SiteRequest& request) {
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& state) {
        const Account* account = state.session_account(request.session_cookie(), now);
        if (account == nullptr) {
            return signed_out_reply();
        }
        const std::vector<std::string> asked =
            official_comma_separated(request.query_value("users"));
        // A missing or empty `users` arrives as one empty piece, which fails the key test and
        // gives 400. One bad key refuses the whole request.
        if (asked.size() > 50 || !std::ranges::all_of(asked, is_official_follow_key)) {
            return error_reply(400, "gecersiz");
        }
        const nlohmann::json following = site.official.with_state([&](const OfficialState& held) {
            nlohmann::json keys = nlohmann::json::array();
            // A lookup with find adds no entry for an account that follows nobody, and `held` is
            // const. The answer keeps the order of the question, and a key asked twice is listed
            // twice.
            const auto it = held.follows.find(account->id);
            for (const std::string& key : asked) {
                if (it != held.follows.end() && it->second.contains(key)) {
                    keys.push_back(key);
                }
            }
            return keys;
        });
        // The site writes the list as a text that holds it.
        return json_reply({{"following", following.dump()}, {"me", account->id}});
    });
}

SiteReply official_follow_change(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& state) {
        const Account* account = state.session_account(request.session_cookie(), now);
        if (account == nullptr) {
            return signed_out_reply();
        }
        // Presence and type are tested before the values are read, since at() and get() throw on a
        // missing or mistyped member.
        if (!body || !body->contains("user") || !body->at("user").is_string() ||
            !body->contains("on") || !body->at("on").is_boolean()) {
            return error_reply(400, "gecersiz");
        }
        const std::string user = body->at("user").get<std::string>();
        const bool on = body->at("on").get<bool>();
        // An account cannot follow itself.
        if (!is_official_follow_key(user) || user == account->id) {
            return error_reply(400, "gecersiz");
        }
        // The change and the count share one hold of the state, so the number includes this
        // change. Following twice, or stopping without having followed, leaves the count as it was
        // and is no error.
        const std::int64_t followers = site.official.with_state([&](OfficialState& held) {
            if (on) {
                held.follows[account->id].insert(user);
            } else {
                held.follows[account->id].erase(user);
            }
            return held.followers_of(user);
        });
        return json_reply({{"following", on ? 1 : 0}, {"followers", std::to_string(followers)}});
    });
}

constexpr Route official_routes_table[] = {
    {"GET", "/api/yenilikler", &official_news},
    {"GET", "/api/onerilenler", &official_picks},
    {"GET", "/api/yayincilar", &official_publishers},
    {"GET", "/api/follows", &official_follow_state},
    {"POST", "/api/follows", &official_follow_change},
};

} // namespace

RouteTable official_routes() {
    return official_routes_table;
}

} // namespace zuv::testing::fake_site
