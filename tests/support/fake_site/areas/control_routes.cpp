// The tests' own routes under "/__fake/" (fake_site.hpp lists them): the request log, the
// outbox, notifications, forced answers and their delays, the release manifest and the site
// clock. A body
// that is not a JSON object finds no route ("yok"); one with a member of the wrong type is
// "gecersiz".

#include <utility>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/commerce_replies.hpp"
#include "support/fake_site/areas/notifications.hpp"
#include "support/fake_site/areas/publishing_replies.hpp"
#include "support/fake_site/areas/support_replies.hpp"
#include "support/fake_site/areas/update_replies.hpp"
#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/sent_mail_json.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
namespace {

SiteReply ok() {
    return json_reply({{"ok", true}});
}

SiteReply no_route() {
    return error_reply(404, "yok");
}

nlohmann::json headers_json(const HeaderList& headers) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [name, value] : headers) {
        out.push_back({name, value});
    }
    return out;
}

// A forced answer and its path and times as the control API gives them; none when a member has
// the wrong type.
struct ForcedRequest {
    std::string path;
    ForcedAnswer answer;
    unsigned times = 1;
};

std::optional<ForcedRequest> forced_from(const nlohmann::json& body) {
    try {
        ForcedRequest forced{.path = body.at("path").get<std::string>(), .answer = {}, .times = 1};
        ForcedAnswer& answer = forced.answer;
        answer.status = body.value("status", 200);
        answer.body = body.value("body", "");
        answer.content_type = body.value("contentType", "application/json");
        answer.delay = std::chrono::milliseconds(body.value("delayMs", 0));
        answer.declare_length = body.value("declareLength", true);
        for (const nlohmann::json& pair : body.value("headers", nlohmann::json::array())) {
            answer.headers.emplace_back(pair.at(0).get<std::string>(),
                                        pair.at(1).get<std::string>());
        }
        forced.times = body.value("times", 1U);
        return forced;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

SiteReply requests(SiteStore& site, const SiteRequest&) {
    nlohmann::json out = nlohmann::json::array();
    for (const LoggedRequest& logged : site.log.all()) {
        out.push_back({{"method", logged.method},
                       {"target", logged.target},
                       {"headers", headers_json(logged.headers)},
                       {"body", logged.body}});
    }
    return json_reply(out);
}

SiteReply outbox(SiteStore& site, const SiteRequest&) {
    nlohmann::json out = nlohmann::json::array();
    for (const SentMail& mail :
         site.accounts.with_state([](AccountState& s) { return s.outbox; })) {
        out.push_back(mail_json(mail));
    }
    return json_reply(out);
}

SiteReply release(SiteStore& site, const SiteRequest&) {
    site.forced.release();
    return ok();
}

SiteReply notify(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    if (!body) {
        return no_route();
    }
    const auto email = body->find("email");
    const auto kind = body->find("kind");
    const auto text = body->find("text");
    if (email == body->end() || !email->is_string() || kind == body->end() || !kind->is_string() ||
        text == body->end() || !text->is_string()) {
        return error_reply(400, "gecersiz");
    }
    const auto link = body->find("link");
    const auto id = add_notification(site, *email, *kind, *text,
                                     link != body->end() && link->is_string()
                                         ? std::optional<std::string>(link->get<std::string>())
                                         : std::nullopt);
    return id ? json_reply({{"id", *id}}) : no_route();
}

SiteReply set_app_release(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    if (!body) {
        return no_route();
    }
    const auto status = body->find("status");
    if (status != body->end() && !status->is_number_integer()) {
        return error_reply(400, "gecersiz");
    }
    const auto manifest = body->find("manifest");
    site.app_release.set_release(
        status != body->end() ? status->get<int>() : 200,
        manifest != body->end() ? std::optional<std::string>(manifest->dump()) : std::nullopt);
    return ok();
}

SiteReply force(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    if (!body) {
        return no_route();
    }
    auto forced = forced_from(*body);
    if (!forced) {
        return error_reply(400, "gecersiz");
    }
    site.forced.force(std::move(forced->path), std::move(forced->answer), forced->times);
    return ok();
}

SiteReply advance_clock(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    if (!body) {
        return no_route();
    }
    const auto step = body->find("advanceMs");
    if (step == body->end() || !step->is_number_integer() || step->get<std::int64_t>() < 0) {
        return error_reply(400, "gecersiz");
    }
    site.clock.advance(std::chrono::milliseconds(step->get<std::int64_t>()));
    return json_reply({{"now", site.clock.now_ms()}});
}

// {"official": value}: the "official" entry of every api/me reply from now on (null: none).
SiteReply set_official(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    if (!body || !body->contains("official")) {
        return no_route();
    }
    site.communities.with_state(
        [&](CommunityState& state) { state.official = body->at("official"); });
    return ok();
}

// {"page", "body"}: the text of an official page from now on ("yenilikler-1", "onerilenler",
// "yayincilar-hepsi-1", ...); the text as it is, readable or not.
SiteReply set_official_content(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    if (!body || !body->contains("page") || !body->at("page").is_string() ||
        !body->contains("body") || !body->at("body").is_string()) {
        return error_reply(400, "gecersiz");
    }
    site.official.with_state([&](OfficialState& state) {
        state.pages.insert_or_assign(body->at("page").get<std::string>(),
                                     body->at("body").get<std::string>());
    });
    return ok();
}

// {"community", "email"}: what the community's owner does for that account: an invitation
// ("invite") or the acceptance of its join request ("accept").
SiteReply owner_step(SiteStore& site, const SiteRequest& request, const std::string& step) {
    const auto body = request.json_object();
    if (!body) {
        return no_route();
    }
    const auto key = text_member(*body, "community");
    const auto email = text_member(*body, "email");
    if (!key || !email) {
        return error_reply(400, "gecersiz");
    }
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& accounts) {
        const Account* account = accounts.find_by_email(*email);
        return site.communities.with_state([&](CommunityState& state) {
            SiteCommunity* community = state.find(*key);
            if (account == nullptr || community == nullptr) {
                return no_route();
            }
            const CommunityMembership* membership = community->membership_of(account->id);
            if (step == "accept" ? membership == nullptr || membership->state != "istek"
                                 : membership != nullptr) {
                return error_reply(409, "durum");
            }
            community->members[account->id] =
                CommunityMembership{.state = step == "accept" ? "uye" : "davet",
                                    .role = {},
                                    .muted = false,
                                    .at = now,
                                    .perms = 0};
            return ok();
        });
    });
}

SiteReply invite_to_community(SiteStore& site, const SiteRequest& request) {
    return owner_step(site, request, "invite");
}

SiteReply accept_into_community(SiteStore& site, const SiteRequest& request) {
    return owner_step(site, request, "accept");
}

// {"community", "slow"?, "closed"?}: the chat's slow mode in seconds (0 off) and whether it is
// closed, as its moderators would set them.
SiteReply set_community_chat(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    if (!body) {
        return no_route();
    }
    const auto key = text_member(*body, "community");
    const auto slow = body->find("slow");
    const auto closed = body->find("closed");
    if (!key || (slow != body->end() && !slow->is_number_integer()) ||
        (closed != body->end() && !closed->is_boolean())) {
        return error_reply(400, "gecersiz");
    }
    return site.communities.with_state([&](CommunityState& state) {
        SiteCommunity* community = state.find(*key);
        if (community == nullptr) {
            return no_route();
        }
        if (slow != body->end()) {
            community->chat.slow = slow->get<std::int64_t>();
        }
        if (closed != body->end()) {
            community->chat.closed = closed->get<bool>();
        }
        return ok();
    });
}

constexpr Route routes[] = {
    {"GET", "/__fake/requests", &requests},
    {"GET", "/__fake/outbox", &outbox},
    {"POST", "/__fake/release", &release},
    {"POST", "/__fake/notifications", &notify},
    {"POST", "/__fake/app-release", &set_app_release},
    {"POST", "/__fake/force", &force},
    {"POST", "/__fake/clock", &advance_clock},
    {"POST", "/__fake/official", &set_official},
    {"POST", "/__fake/official-content", &set_official_content},
    {"POST", "/__fake/community-invite", &invite_to_community},
    {"POST", "/__fake/community-accept", &accept_into_community},
    {"POST", "/__fake/community-chat", &set_community_chat},
    {"POST", "/__fake/support", &support_staff_step},
    {"POST", "/__fake/updates", &update_review_step},
    {"POST", "/__fake/developer", &set_seller_status},
    {"POST", "/__fake/product", &set_product_status},
    {"POST", "/__fake/credits", &set_commerce_credits},
    {"POST", "/__fake/checkout", &set_payment_delay},
};

} // namespace

RouteTable control_routes() {
    return routes;
}

} // namespace zuv::testing::fake_site
