// The tests' own routes under "/__fake/" (fake_site.hpp lists them): the request log, the
// outbox, notifications, forced answers and their delays, and the release manifest. A body
// that is not a JSON object finds no route ("yok"); one with a member of the wrong type is
// "gecersiz".

#include <utility>

#include "support/fake_site/areas/notifications.hpp"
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

constexpr Route routes[] = {
    {"GET", "/__fake/requests", &requests},
    {"GET", "/__fake/outbox", &outbox},
    {"POST", "/__fake/release", &release},
    {"POST", "/__fake/notifications", &notify},
    {"POST", "/__fake/app-release", &set_app_release},
    {"POST", "/__fake/force", &force},
};

} // namespace

RouteTable control_routes() {
    return routes;
}

} // namespace zuv::testing::fake_site
