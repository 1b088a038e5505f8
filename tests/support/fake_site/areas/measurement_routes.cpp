// The measurement on the site: "api/olcum/kayit" registers an installation, answering 201 with
// its new identity; every other answer a test wants comes through the forced answers.

#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
namespace {

SiteReply register_install(SiteStore& site, const SiteRequest&) {
    const MeasurementInstall issued = site.measurement.issue();
    return json_reply({{"install", issued.install}, {"secret", issued.secret}}, 201);
}

constexpr Route routes[] = {
    {"POST", "/api/olcum/kayit", &register_install},
};

} // namespace

RouteTable measurement_routes() {
    return routes;
}

} // namespace zuv::testing::fake_site
