/*
 * Turns a request into a reply through a fixed order of sources: control routes, then forced
 * answers, then the area tables, then a 404. The log, the forced answers and the data behind the
 * handlers all live in the one SiteStore passed in. The payment host has a shorter path that
 * writes to the same log but does not look at forced answers.
 */
#include "support/fake_site/site_dispatch.hpp"

#include <chrono>
#include <memory>
#include <string_view>

#include "support/fake_site/areas/payment_host.hpp"
#include "support/fake_site/site_areas.hpp"

namespace zuv::testing::fake_site {
namespace {

constexpr std::string_view site_control_prefix = "/__fake/";

SiteReply site_not_found() {
    return error_reply(404, "yok");
}

void log_site_request(SiteStore& site, const SiteRequest& request) {
    site.log.add(LoggedRequest{.method = request.method,
                               .target = request.target,
                               .headers = request.headers,
                               .body = request.body});
}

} // namespace

SiteReply dispatch(SiteStore& site, SiteRequest request) {
    // This comes before logging and forcing, so a test's own control calls neither show up in the
    // log nor use up a forced answer.
    if (request.path.starts_with(site_control_prefix)) {
        return answer_from(control_routes(), site, request).value_or(site_not_found());
    }
    log_site_request(site, request);
    // A force on the whole target (path and query) comes before one on the path.
    auto forced = site.forced.take(request.target);
    if (!forced) {
        forced = site.forced.take(request.path);
    }
    if (forced) {
        site.forced.hold(forced->delay);
        SiteReply reply{.status = forced->status,
                        .headers = std::move(forced->headers),
                        .body = std::move(forced->body),
                        .content_type = std::move(forced->content_type)};
        // Only a paced body can go out without a length, so the text moves from the reply into
        // one. With no pause, 100,000 bytes go as pieces of 65,536 and 34,464.
        if (!forced->declare_length) {
            reply.paced_body = std::make_shared<const AppDownload>(
                AppDownload{.bytes = std::move(reply.body),
                            .piece = 64 * 1024,
                            .declare_length = false,
                            .pause = std::chrono::milliseconds(0)});
        }
        return reply;
    }
    // The first area with a fitting route ends the search, so where patterns overlap the order of
    // site_areas decides.
    for (const AreaRoutes area : site_areas) {
        if (auto reply = answer_from(area(), site, request)) {
            return std::move(*reply);
        }
    }
    return site_not_found();
}

SiteReply dispatch_payment_host(SiteStore& site, SiteRequest request) {
    log_site_request(site, request);
    return answer_from(payment_host_routes(), site, request).value_or(site_not_found());
}

} // namespace zuv::testing::fake_site
