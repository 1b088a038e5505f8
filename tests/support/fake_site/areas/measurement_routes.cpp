// The measurement on the site: "api/olcum/kayit" registers an installation, answering 201 with
// its new identity; "api/olcum" takes an event batch, "benchmarkresults" a batch of task
// reports and "api/olcum/sil" forgets the installation, all three only as JSON signed by a
// known installation ("x-zuv-install", and "x-zuv-imza" the HMAC-SHA256 of the raw body under
// its secret): 415 for another content type, 401 {"error":"imza"} for an unknown installation
// or a wrong signature. Every other answer a test wants comes through the forced answers.

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"
#include "support/fake_site/store/site_tokens.hpp"

namespace zuv::testing::fake_site {
namespace {

std::optional<std::string> measurement_header_value(const SiteRequest& request,
                                                    std::string_view name) {
    for (const auto& [key, value] : request.headers) {
        if (same_header_name(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

bool is_measurement_json(const SiteRequest& request) {
    const std::string type = measurement_header_value(request, "content-type").value_or("");
    return type == "application/json" || type.starts_with("application/json;");
}

// The install id of a request signed by a known installation.
std::optional<std::string> measurement_signed_install(SiteStore& site, const SiteRequest& request) {
    const auto install = measurement_header_value(request, "x-zuv-install");
    const auto signature = measurement_header_value(request, "x-zuv-imza");
    if (!install || !signature) {
        return std::nullopt;
    }
    const auto secret = site.measurement.secret_of(*install);
    if (!secret || hmac_sha256_hex(*secret, request.body) != *signature) {
        return std::nullopt;
    }
    return install;
}

// The install id of a JSON request that a known installation signed, or the site's refusal.
std::expected<std::string, SiteReply> measurement_signed_json_install(SiteStore& site,
                                                                      const SiteRequest& request) {
    if (!is_measurement_json(request)) {
        return std::unexpected(error_reply(415, "tur"));
    }
    auto install = measurement_signed_install(site, request);
    if (!install) {
        return std::unexpected(error_reply(401, "imza"));
    }
    return std::move(*install);
}

// The body's member `key` when the body is an object and the member a list.
std::optional<nlohmann::json> measurement_list_member(const SiteRequest& request,
                                                      std::string_view key) {
    auto body = request.json_object();
    if (!body || !body->contains(key) || !(*body)[key].is_array()) {
        return std::nullopt;
    }
    return std::move((*body)[key]);
}

SiteReply register_install(SiteStore& site, const SiteRequest&) {
    const MeasurementInstall issued = site.measurement.issue();
    return json_reply({{"install", issued.install}, {"secret", issued.secret}}, 201);
}

SiteReply take_measurement_events(SiteStore& site, const SiteRequest& request) {
    const auto install = measurement_signed_json_install(site, request);
    if (!install) {
        return install.error();
    }
    const auto events = measurement_list_member(request, "events");
    if (!events) {
        return error_reply(400, "govde");
    }
    site.measurement.receive({.install = *install, .events = events->dump()});
    return json_reply({{"ok", true}});
}

// {"reports":[...],"schema":"zuv.benchmark-result/1"}, each report an object with a text `id`
// (else 400 "govde"): 200 {"accepted":n,"duplicate":m} by the ids the site already holds.
SiteReply take_benchmark_results(SiteStore& site, const SiteRequest& request) {
    const auto install = measurement_signed_json_install(site, request);
    if (!install) {
        return install.error();
    }
    const auto reports = measurement_list_member(request, "reports");
    const auto body = request.json_object();
    if (!reports || body->value("schema", nlohmann::json()) != "zuv.benchmark-result/1") {
        return error_reply(400, "govde");
    }
    std::vector<std::string> ids;
    for (const nlohmann::json& report : *reports) {
        if (!report.is_object() || !report.contains("id") || !report["id"].is_string()) {
            return error_reply(400, "govde");
        }
        ids.push_back(report["id"].get<std::string>());
    }
    const BenchmarkResultBatch batch =
        site.measurement.receive_results(*install, reports->dump(), ids);
    return json_reply({{"accepted", batch.accepted}, {"duplicate", batch.duplicate}});
}

SiteReply forget_install(SiteStore& site, const SiteRequest& request) {
    const auto install = measurement_signed_json_install(site, request);
    if (!install) {
        return install.error();
    }
    site.measurement.forget(*install);
    return json_reply({{"ok", true}});
}

constexpr Route measurement_routes_table[] = {
    {"POST", "/api/olcum/kayit", &register_install},
    {"POST", "/api/olcum/sil", &forget_install},
    {"POST", "/api/olcum", &take_measurement_events},
    {"POST", "/benchmarkresults", &take_benchmark_results},
};

} // namespace

RouteTable measurement_routes() {
    return measurement_routes_table;
}

} // namespace zuv::testing::fake_site
