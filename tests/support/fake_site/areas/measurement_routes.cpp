// The measurement on the site: "api/olcum/kayit" registers an installation, answering 201 with
// its new identity; "api/olcum" takes an event batch and "api/olcum/sil" forgets the
// installation, both only as JSON signed by a known installation ("x-zuv-install", and
// "x-zuv-imza" the HMAC-SHA256 of the raw body under its secret): 415 for another content
// type, 401 {"error":"imza"} for an unknown installation or a wrong signature. Every other
// answer a test wants comes through the forced answers.

#include <optional>
#include <string>

#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"
#include "support/fake_site/store/site_tokens.hpp"

namespace zuv::testing::fake_site {
namespace {

std::optional<std::string> header_value(const SiteRequest& request, std::string_view name) {
    for (const auto& [key, value] : request.headers) {
        if (same_header_name(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

bool is_json(const SiteRequest& request) {
    const std::string type = header_value(request, "content-type").value_or("");
    return type == "application/json" || type.starts_with("application/json;");
}

// The install id of a request signed by a known installation.
std::optional<std::string> signed_install(SiteStore& site, const SiteRequest& request) {
    const auto install = header_value(request, "x-zuv-install");
    const auto signature = header_value(request, "x-zuv-imza");
    if (!install || !signature) {
        return std::nullopt;
    }
    const auto secret = site.measurement.secret_of(*install);
    if (!secret || hmac_sha256_hex(*secret, request.body) != *signature) {
        return std::nullopt;
    }
    return install;
}

SiteReply register_install(SiteStore& site, const SiteRequest&) {
    const MeasurementInstall issued = site.measurement.issue();
    return json_reply({{"install", issued.install}, {"secret", issued.secret}}, 201);
}

SiteReply take_events(SiteStore& site, const SiteRequest& request) {
    if (!is_json(request)) {
        return error_reply(415, "tur");
    }
    const auto install = signed_install(site, request);
    if (!install) {
        return error_reply(401, "imza");
    }
    const auto body = request.json_object();
    if (!body || !body->contains("events") || !(*body)["events"].is_array()) {
        return error_reply(400, "govde");
    }
    site.measurement.receive({.install = *install, .events = (*body)["events"].dump()});
    return json_reply({{"ok", true}});
}

SiteReply forget_install(SiteStore& site, const SiteRequest& request) {
    if (!is_json(request)) {
        return error_reply(415, "tur");
    }
    const auto install = signed_install(site, request);
    if (!install) {
        return error_reply(401, "imza");
    }
    site.measurement.forget(*install);
    return json_reply({{"ok", true}});
}

constexpr Route routes[] = {
    {"POST", "/api/olcum/kayit", &register_install},
    {"POST", "/api/olcum/sil", &forget_install},
    {"POST", "/api/olcum", &take_events},
};

} // namespace

RouteTable measurement_routes() {
    return routes;
}

} // namespace zuv::testing::fake_site
