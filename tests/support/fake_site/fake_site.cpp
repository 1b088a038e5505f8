/*
 * Ties two servers to one store and gives tests direct access to it. The site and the payment host
 * each have their own dispatch function but are started on the same store, so what one records the
 * other can see. The methods that set answers or read records go straight to the store, while the
 * control calls run through the site's dispatch as a request would.
 */
#include "support/fake_site/fake_site.hpp"

#include <utility>

#include "support/fake_site/areas/notifications.hpp"
#include "support/fake_site/site_dispatch.hpp"
#include "support/fake_site/site_server.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing {
namespace {

constexpr char app_release_path[] = "/app/latest.json";
constexpr char app_download_prefix[] = "/app/download/";
// Used both to bind the payment server and to build checkout_origin(), so the two stay in step.
constexpr char payment_host_address[] = "127.0.0.2";

} // namespace

// Members are built in the order the class declares them, and this relies on it: origin() needs
// port_, checkout_origin() needs payment_server_, and the store takes both origins. Moving store_
// ahead of them in the class would read members not yet built.
FakeSite::FakeSite(FakeSiteOptions options)
    : server_(
          std::make_unique<fake_site::SiteServer>("127.0.0.1", options.port, &fake_site::dispatch)),
      port_(server_->port()),
      payment_server_(std::make_unique<fake_site::SiteServer>(
          payment_host_address, options.checkout_port, &fake_site::dispatch_payment_host)),
      store_(std::make_unique<fake_site::SiteStore>(
          std::move(options.state_file), fake_site::SiteOrigins{.site = origin(),
                                                                .github = github_web_origin(),
                                                                .checkout = checkout_origin()})) {
    // Started only now because both servers answer from the store, which did not exist when they
    // were constructed.
    server_->start(*store_);
    payment_server_->start(*store_);
}

// store_ is declared last and so destroyed first. Without these stops the servers would still be
// running while their store goes.
FakeSite::~FakeSite() {
    payment_server_->stop();
    server_->stop();
}

std::string FakeSite::checkout_origin() const {
    return std::string("http://") + payment_host_address + ":" +
           std::to_string(payment_server_->port());
}

void FakeSite::force(std::string path, ForcedAnswer answer, unsigned times) {
    store_->forced.force(std::move(path), std::move(answer), times);
}

void FakeSite::release_delays() {
    store_->forced.release();
}

void FakeSite::advance_clock(std::chrono::milliseconds step) {
    store_->clock.advance(step);
}

// Returned by value, so callers loop over their own copy and requests logged later do not appear
// in it.
std::vector<LoggedRequest> FakeSite::requests() const {
    return store_->log.all();
}

std::vector<std::string> FakeSite::targets() const {
    std::vector<std::string> targets;
    for (const LoggedRequest& request : requests()) {
        targets.push_back(request.target);
    }
    return targets;
}

// Compares path() rather than the target, so requests that differ only in their query count
// together; targets() keeps them apart.
std::size_t FakeSite::count_of(std::string_view path) const {
    std::size_t n = 0;
    for (const LoggedRequest& request : requests()) {
        n += request.path() == path ? 1 : 0;
    }
    return n;
}

// Calls the dispatch function directly on the caller's thread, with no connection made. The query
// is left empty and not parsed from `path`, so a control route gets its input from the JSON body.
// Only the status is kept.
int FakeSite::control_text(const std::string& path, std::string body) {
    fake_site::SiteRequest request{.method = "POST",
                                   .target = path,
                                   .path = path,
                                   .query = {},
                                   .headers = {{"Content-Type", "application/json"}},
                                   .body = std::move(body)};
    return fake_site::dispatch(*store_, std::move(request)).status;
}

// The set_app_release overloads all end here; nullopt stands for an answer without a manifest.
void FakeSite::set_app_release_text(int status, std::optional<std::string> manifest) {
    store_->app_release.set_release(status, std::move(manifest));
}

std::vector<std::string> FakeSite::app_release_targets() const {
    std::vector<std::string> targets;
    for (const LoggedRequest& logged : requests()) {
        if (logged.path() == app_release_path) {
            targets.push_back(logged.target);
        }
    }
    return targets;
}

void FakeSite::set_app_download(const std::string& name, AppDownload download) {
    store_->app_release.set_download(name, std::move(download));
}

// The name is appended as it is, without percent-encoding: "a.zip" gives the origin followed by
// "/app/download/a.zip".
std::string FakeSite::app_download_url(const std::string& name) const {
    return origin() + app_download_prefix + name;
}

std::vector<MeasurementInstall> FakeSite::measurement_installs() const {
    return store_->measurement.issued();
}

std::vector<MeasurementBatch> FakeSite::measurement_batches() const {
    return store_->measurement.batches();
}

std::vector<BenchmarkResultBatch> FakeSite::benchmark_results() const {
    return store_->measurement.results();
}

std::vector<std::string> FakeSite::measurement_deletions() const {
    return store_->measurement.forgotten();
}

// The lines are built inside the callback because `found` points into the state it is lent. An
// unknown community gives an empty list, the same as one with no entries.
std::vector<std::string> FakeSite::community_audit(const std::string& community) const {
    return store_->communities.with_state([&](fake_site::CommunityState& state) {
        std::vector<std::string> lines;
        if (const fake_site::SiteCommunity* found = state.find(community)) {
            for (const fake_site::AuditEntry& entry : found->audit) {
                // The user goes before the part acted on, and "-" stands in when neither is set,
                // so a line has a target in each case.
                lines.push_back(entry.action + " " + entry.actor + " " +
                                entry.target_user.value_or(entry.target.value_or("-")));
            }
        }
        return lines;
    });
}

std::vector<SentMail> FakeSite::outbox() const {
    // The lambda's deduced return type is a plain value, so a copy of the mails leaves the
    // callback, not a reference into the state.
    return store_->accounts.with_state([](fake_site::AccountState& state) { return state.outbox; });
}

std::optional<std::int64_t> FakeSite::notify(const std::string& email, const std::string& kind,
                                             const std::string& text,
                                             const std::optional<std::string>& link) {
    return fake_site::add_notification(*store_, email, kind, text, link);
}

} // namespace zuv::testing
