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

// Success reply for the control routes that have nothing to report back. The doubled braces make a
// one-member object, {"ok": true}; with a single pair the JSON library would build the array
// ["ok", true] instead.
SiteReply control_ok() {
    return json_reply({{"ok", true}});
}

// Shared 404 for a request without a usable JSON object and for a lookup that found nothing. A
// test that gets "yok" has to consider both causes.
SiteReply control_no_route() {
    return error_reply(404, "yok");
}

// Writes headers as an array of [name, value] pairs rather than an object, so repeated names and
// their order survive. Starting from json::array() makes an empty list come out as [] and not
// null.
nlohmann::json control_headers_json(const HeaderList& headers) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [name, value] : headers) {
        out.push_back({name, value});
    }
    return out;
}

// A forced answer and its path and times as the control API gives them; none when a member has
// the wrong type.
struct ControlForcedRequest {
    std::string path;
    ForcedAnswer answer;
    unsigned times = 1;
};

// Lets the JSON library do the type checks: at() throws when "path" is missing, get() and value()
// throw on a wrong type, and the one catch turns each of these into nullopt. value() falls back to
// its default only when the member is absent, so {"path": "/x"} gives status 200, an empty body
// and times 1, while "status": null is refused.
std::optional<ControlForcedRequest> control_forced_from(const nlohmann::json& body) {
    try {
        ControlForcedRequest forced{
            .path = body.at("path").get<std::string>(), .answer = {}, .times = 1};
        ForcedAnswer& answer = forced.answer;
        answer.status = body.value("status", 200);
        answer.body = body.value("body", "");
        answer.content_type = body.value("contentType", "application/json");
        answer.delay = std::chrono::milliseconds(body.value("delayMs", 0));
        answer.declare_length = body.value("declareLength", true);
        // Each entry must hold a name and a value, both strings; a shorter array makes at(1)
        // throw. Headers gathered before the throw are dropped with the local object, so a
        // half-read answer never reaches the caller.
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

// Replays the request log as JSON in the order in which the log returns it, with each body as a
// string and the headers in pair form.
SiteReply control_requests(SiteStore& site, const SiteRequest&) {
    nlohmann::json out = nlohmann::json::array();
    for (const LoggedRequest& logged : site.log.all()) {
        out.push_back({{"method", logged.method},
                       {"target", logged.target},
                       {"headers", control_headers_json(logged.headers)},
                       {"body", logged.body}});
    }
    return json_reply(out);
}

SiteReply control_outbox(SiteStore& site, const SiteRequest&) {
    nlohmann::json out = nlohmann::json::array();
    // The lambda returns the outbox by value, so the loop works on a copy and the accounts' lock
    // is not held while the JSON is built.
    for (const SentMail& mail :
         site.accounts.with_state([](AccountState& s) { return s.outbox; })) {
        out.push_back(mail_json(mail));
    }
    return json_reply(out);
}

SiteReply control_release(SiteStore& site, const SiteRequest&) {
    site.forced.release();
    return control_ok();
}

SiteReply control_notify(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    if (!body) {
        return control_no_route();
    }
    const auto email = body->find("email");
    const auto kind = body->find("kind");
    const auto text = body->find("text");
    // The three types are checked before use because converting a JSON value of another type to a
    // string throws, and nothing here catches it.
    if (email == body->end() || !email->is_string() || kind == body->end() || !kind->is_string() ||
        text == body->end() || !text->is_string()) {
        return error_reply(400, "gecersiz");
    }
    const auto link = body->find("link");
    // An optional "link" that is not a string counts as no link and is not refused, unlike the
    // three required members. If add_notification returns no id, the reply is the 404 "yok".
    const auto id = add_notification(site, *email, *kind, *text,
                                     link != body->end() && link->is_string()
                                         ? std::optional<std::string>(link->get<std::string>())
                                         : std::nullopt);
    return id ? json_reply({{"id", *id}}) : control_no_route();
}

// Sets status and manifest together on each call. With {"status": 503} the release gets 503 and no
// manifest, so a test that wants to keep a manifest has to send it again.
SiteReply control_set_app_release(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    if (!body) {
        return control_no_route();
    }
    const auto status = body->find("status");
    if (status != body->end() && !status->is_number_integer()) {
        return error_reply(400, "gecersiz");
    }
    const auto manifest = body->find("manifest");
    // The manifest may be any JSON value and is passed on as its dumped text. A null manifest
    // therefore becomes the text "null", which is different from leaving the member out.
    site.app_release.set_release(
        status != body->end() ? status->get<int>() : 200,
        manifest != body->end() ? std::optional<std::string>(manifest->dump()) : std::nullopt);
    return control_ok();
}

SiteReply control_force(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    if (!body) {
        return control_no_route();
    }
    auto forced = control_forced_from(*body);
    if (!forced) {
        return error_reply(400, "gecersiz");
    }
    // The path, the answer and the count are handed over in one call, and only after the whole
    // body was read, so a refused body leaves the forced answers as they were.
    site.forced.force(std::move(forced->path), std::move(forced->answer), forced->times);
    return control_ok();
}

SiteReply control_advance_clock(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    if (!body) {
        return control_no_route();
    }
    const auto step = body->find("advanceMs");
    // The order of the tests matters: the number is read only once the member is known to exist
    // and to be an integer. Zero passes, which lets a test read the site's time without moving it;
    // negative steps are refused, so this route cannot turn the clock back.
    if (step == body->end() || !step->is_number_integer() || step->get<std::int64_t>() < 0) {
        return error_reply(400, "gecersiz");
    }
    site.clock.advance(std::chrono::milliseconds(step->get<std::int64_t>()));
    // The time is read after the step, so the reply holds the new time that later requests start
    // from.
    return json_reply({{"now", site.clock.now_ms()}});
}

// {"official": value}: the "official" entry of every api/me reply from now on (null: none).
SiteReply control_set_official(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    // Only presence is tested, since null is a valid value here. A missing member is answered with
    // 404, not with "gecersiz".
    if (!body || !body->contains("official")) {
        return control_no_route();
    }
    site.communities.with_state(
        [&](CommunityState& state) { state.official = body->at("official"); });
    return control_ok();
}

// {"page", "body"}: the text of an official page from now on ("yenilikler-1", "onerilenler",
// "yayincilar-hepsi-1", ...); the text as it is, readable or not.
SiteReply control_set_official_content(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    // A request without a JSON object gets the same 400 as a wrong member here, not the 404 of the
    // neighbouring routes.
    if (!body || !body->contains("page") || !body->at("page").is_string() ||
        !body->contains("body") || !body->at("body").is_string()) {
        return error_reply(400, "gecersiz");
    }
    site.official.with_state([&](OfficialState& state) {
        // insert_or_assign makes a second call for the same page replace the text; a plain insert
        // would keep the first one.
        state.pages.insert_or_assign(body->at("page").get<std::string>(),
                                     body->at("body").get<std::string>());
    });
    return control_ok();
}

// {"community", "email"}: what the community's owner does for that account: an invitation
// ("invite") or the acceptance of its join request ("accept").
SiteReply control_owner_step(SiteStore& site, const SiteRequest& request, const std::string& step) {
    const auto body = request.json_object();
    if (!body) {
        return control_no_route();
    }
    const auto key = text_member(*body, "community");
    const auto email = text_member(*body, "email");
    if (!key || !email) {
        return error_reply(400, "gecersiz");
    }
    const std::int64_t now = site.clock.now_ms();
    // Takes the accounts' lock before the communities', the same order as with_communities.
    // Nesting them the other way round could deadlock against a request that holds the first and
    // waits for the second. The account pointer is used only while both are held.
    return site.accounts.with_state([&](AccountState& accounts) {
        const Account* account = accounts.find_by_email(*email);
        return site.communities.with_state([&](CommunityState& state) {
            SiteCommunity* community = state.find(*key);
            if (account == nullptr || community == nullptr) {
                return control_no_route();
            }
            const CommunityMembership* membership = community->membership_of(account->id);
            // Accepting needs a membership in state "istek"; inviting needs no membership at all,
            // whatever its state. For an account that has asked to join, an invitation gives 409
            // and an acceptance makes it "uye"; a second acceptance then gives 409 too.
            if (step == "accept" ? membership == nullptr || membership->state != "istek"
                                 : membership != nullptr) {
                return error_reply(409, "durum");
            }
            // The whole record is replaced, not just its state, so an accepted account starts with
            // an empty role, no permission bits, unmuted and with the present time.
            community->members[account->id] =
                CommunityMembership{.state = step == "accept" ? "uye" : "davet",
                                    .role = {},
                                    .muted = false,
                                    .at = now,
                                    .perms = 0};
            return control_ok();
        });
    });
}

// The route table holds plain handlers taking a site and a request, so this thin wrapper supplies
// the step name that control_owner_step needs.
SiteReply control_invite_to_community(SiteStore& site, const SiteRequest& request) {
    return control_owner_step(site, request, "invite");
}

SiteReply control_accept_into_community(SiteStore& site, const SiteRequest& request) {
    return control_owner_step(site, request, "accept");
}

// {"community", "slow"?, "closed"?}: the chat's slow mode in seconds (0 off) and whether it is
// closed, as its moderators would set them.
SiteReply control_set_community_chat(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    if (!body) {
        return control_no_route();
    }
    const auto key = text_member(*body, "community");
    const auto slow = body->find("slow");
    const auto closed = body->find("closed");
    // Both optional members are checked before the lock is taken and anything is written, so a
    // wrong "closed" cannot leave a new "slow" behind.
    if (!key || (slow != body->end() && !slow->is_number_integer()) ||
        (closed != body->end() && !closed->is_boolean())) {
        return error_reply(400, "gecersiz");
    }
    return site.communities.with_state([&](CommunityState& state) {
        SiteCommunity* community = state.find(*key);
        if (community == nullptr) {
            return control_no_route();
        }
        // A member left out keeps its present value: {"community": "x", "closed": true} closes the
        // chat and leaves its slow mode alone.
        if (slow != body->end()) {
            community->chat.slow = slow->get<std::int64_t>();
        }
        if (closed != body->end()) {
            community->chat.closed = closed->get<bool>();
        }
        return control_ok();
    });
}

// The last six handlers come from the reply headers of other areas and are only given their
// control path here. A new control route needs a row in this table to be reachable.
constexpr Route control_routes_table[] = {
    {"GET", "/__fake/requests", &control_requests},
    {"GET", "/__fake/outbox", &control_outbox},
    {"POST", "/__fake/release", &control_release},
    {"POST", "/__fake/notifications", &control_notify},
    {"POST", "/__fake/app-release", &control_set_app_release},
    {"POST", "/__fake/force", &control_force},
    {"POST", "/__fake/clock", &control_advance_clock},
    {"POST", "/__fake/official", &control_set_official},
    {"POST", "/__fake/official-content", &control_set_official_content},
    {"POST", "/__fake/community-invite", &control_invite_to_community},
    {"POST", "/__fake/community-accept", &control_accept_into_community},
    {"POST", "/__fake/community-chat", &control_set_community_chat},
    {"POST", "/__fake/support", &support_staff_step},
    {"POST", "/__fake/updates", &update_review_step},
    {"POST", "/__fake/developer", &set_seller_status},
    {"POST", "/__fake/product", &set_product_status},
    {"POST", "/__fake/credits", &set_commerce_credits},
    {"POST", "/__fake/checkout", &set_payment_delay},
};

} // namespace

// The table is a namespace-scope constant, so it exists for the whole run and the result may refer
// to it at any time.
RouteTable control_routes() {
    return control_routes_table;
}

} // namespace zuv::testing::fake_site
