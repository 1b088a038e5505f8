// The program's self-update on the site: "app/latest.json", the release manifest, answers what
// the test last set, with any method and query; "app/download/{name}" serves the program file
// the test set under that name, a piece at a time ("yok" for another name).

#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
namespace {

SiteReply app_release_manifest(SiteStore& site, const SiteRequest&) {
    ReleaseAnswer release = site.app_release.release();
    return SiteReply{.status = release.status, .headers = {}, .body = std::move(release.manifest)};
}

SiteReply app_program_file(SiteStore& site, const SiteRequest& request) {
    auto download = site.app_release.download(request.param("name"));
    if (download == nullptr) {
        return error_reply(404, "yok");
    }
    return SiteReply{.status = 200,
                     .headers = {},
                     .body = {},
                     .content_type = "application/octet-stream",
                     .paced_body = std::move(download)};
}

constexpr Route app_release_routes_table[] = {
    {any_method, "/app/latest.json", &app_release_manifest},
    {any_method, "/app/download/{name*}", &app_program_file},
};

} // namespace

RouteTable app_release_routes() {
    return app_release_routes_table;
}

} // namespace zuv::testing::fake_site
