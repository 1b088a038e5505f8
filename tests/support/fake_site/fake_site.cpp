#include "support/fake_site/fake_site.hpp"

#include <algorithm>
#include <stdexcept>

#include "support/fake_site/account_site.hpp"
#include "support/fake_site/catalog_site.hpp"
#include "support/fake_site/find_site.hpp"
#include "support/fake_site/flow_pages.hpp"

namespace zuv::testing {
namespace {

using fake_site::error_reply;
using fake_site::json_reply;
using fake_site::SiteReply;
using fake_site::SiteRequest;

constexpr std::string_view control_prefix = "/__fake/";
constexpr std::string_view app_release_path = "/app/latest.json";
constexpr std::string_view app_download_prefix = "/app/download/";

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

nlohmann::json headers_json(const HeaderList& headers) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [name, value] : headers) {
        out.push_back({name, value});
    }
    return out;
}

// A forced answer as the control API gives it; none when a member has the wrong type.
std::optional<std::pair<std::string, ForcedAnswer>> forced_from(const nlohmann::json& body,
                                                                unsigned& times) {
    try {
        ForcedAnswer answer;
        const std::string path = body.at("path");
        answer.status = body.value("status", 200);
        answer.body = body.value("body", "");
        answer.content_type = body.value("contentType", "application/json");
        answer.delay = std::chrono::milliseconds(body.value("delayMs", 0));
        for (const nlohmann::json& pair : body.value("headers", nlohmann::json::array())) {
            answer.headers.emplace_back(pair.at(0).get<std::string>(),
                                        pair.at(1).get<std::string>());
        }
        times = body.value("times", 1U);
        return std::pair{path, std::move(answer)};
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<std::string> LoggedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (same_name(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

FakeSite::FakeSite(FakeSiteOptions options) {
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    server_.Put(".*", handler);
    server_.Delete(".*", handler);
    if (options.port == 0) {
        port_ = server_.bind_to_any_port("127.0.0.1");
    } else if (server_.bind_to_port("127.0.0.1", options.port)) {
        port_ = options.port;
    }
    if (port_ <= 0) {
        throw std::runtime_error("the fake site cannot listen on port " +
                                 std::to_string(options.port));
    }
    accounts_ = std::make_unique<fake_site::AccountSite>(options.state_file, origin());
    flow_pages_ = std::make_unique<fake_site::FlowPages>(*accounts_, origin(), github_web_origin());
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is lost on a server whose loop has not started yet.
    while (!server_.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

FakeSite::~FakeSite() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
}

void FakeSite::force(std::string path, ForcedAnswer answer, unsigned times) {
    std::lock_guard lock(mutex_);
    forced_[std::move(path)] = Forced{.answer = std::move(answer), .left = times};
}

void FakeSite::release_delays() {
    {
        std::lock_guard lock(mutex_);
        ++releases_;
    }
    released_.notify_all();
}

std::vector<LoggedRequest> FakeSite::requests() const {
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<std::string> FakeSite::targets() const {
    std::vector<std::string> targets;
    for (const LoggedRequest& request : requests()) {
        targets.push_back(request.target);
    }
    return targets;
}

std::size_t FakeSite::count_of(std::string_view path) const {
    std::size_t n = 0;
    for (const LoggedRequest& request : requests()) {
        n += request.path() == path ? 1 : 0;
    }
    return n;
}

std::vector<nlohmann::json> FakeSite::outbox() {
    return accounts_->outbox();
}

std::optional<std::int64_t> FakeSite::notify(const std::string& email, const std::string& kind,
                                             const std::string& text,
                                             const std::optional<std::string>& link) {
    return accounts_->notify(email, kind, text, link);
}

void FakeSite::handle(const httplib::Request& request, httplib::Response& response) {
    SiteRequest site_request{.method = request.method,
                             .target = request.target,
                             .path = request.target.substr(0, request.target.find('?')),
                             .query = {},
                             .headers = WireOrderServer::current_headers(),
                             .body = request.body};
    for (const auto& [key, value] : request.params) {
        site_request.query.try_emplace(key, value);
    }
    if (site_request.path.starts_with(app_download_prefix) && !is_forced(site_request.path)) {
        {
            std::lock_guard lock(mutex_);
            log_.push_back(LoggedRequest{.method = request.method,
                                         .target = request.target,
                                         .headers = site_request.headers,
                                         .body = request.body});
        }
        if (serve_download(site_request.path, response)) {
            return;
        }
    }
    const SiteReply reply = site_request.path.starts_with(control_prefix)
                                ? answer_control(site_request)
                                : answer_site(site_request);
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) {
        response.set_header(name, value);
    }
    response.set_content(reply.body, reply.content_type);
}

void FakeSite::set_app_download(const std::string& name, AppDownload download) {
    std::lock_guard lock(mutex_);
    app_downloads_[std::string(app_download_prefix) + name] =
        std::make_shared<const AppDownload>(std::move(download));
}

std::string FakeSite::app_download_url(const std::string& name) const {
    return origin() + std::string(app_download_prefix) + name;
}

bool FakeSite::is_forced(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return forced_.contains(path);
}

bool FakeSite::serve_download(const std::string& path, httplib::Response& response) {
    std::shared_ptr<const AppDownload> download;
    {
        std::lock_guard lock(mutex_);
        const auto found = app_downloads_.find(path);
        if (found == app_downloads_.end()) {
            return false;
        }
        download = found->second;
    }
    const std::size_t piece = std::max<std::size_t>(1, download->piece);
    const auto send_from = [download, piece](std::size_t offset, httplib::DataSink& sink) {
        // The head goes alone, then each piece after a pause of its own.
        std::this_thread::sleep_for(offset == 0 ? 10 * download->pause : download->pause);
        const std::size_t size = std::min(piece, download->bytes.size() - offset);
        return sink.write(download->bytes.data() + offset, size);
    };
    response.status = 200;
    if (download->declare_length) {
        response.set_content_provider(
            download->bytes.size(), "application/octet-stream",
            [send_from](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                return send_from(offset, sink);
            });
    } else {
        response.set_chunked_content_provider(
            "application/octet-stream",
            [download, send_from](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= download->bytes.size()) {
                    sink.done();
                    return true;
                }
                return send_from(offset, sink);
            });
    }
    return true;
}

SiteReply FakeSite::answer_site(const SiteRequest& request) {
    {
        std::lock_guard lock(mutex_);
        log_.push_back(LoggedRequest{.method = request.method,
                                     .target = request.target,
                                     .headers = request.headers,
                                     .body = request.body});
    }
    if (auto forced = take_forced(request.path)) {
        hold(forced->delay);
        return SiteReply{.status = forced->status,
                         .headers = std::move(forced->headers),
                         .body = std::move(forced->body),
                         .content_type = std::move(forced->content_type)};
    }
    if (request.path == app_release_path) {
        std::lock_guard lock(mutex_);
        return app_release_;
    }
    if (auto reply = accounts_->answer(request)) {
        return std::move(*reply);
    }
    if (auto reply = flow_pages_->answer(request)) {
        return std::move(*reply);
    }
    if (auto reply = fake_site::answer_catalog_route(request)) {
        return std::move(*reply);
    }
    if (auto reply = fake_site::answer_find_route(request)) {
        return std::move(*reply);
    }
    return error_reply(404, "yok");
}

SiteReply FakeSite::answer_control(const SiteRequest& request) {
    const std::string_view what = std::string_view(request.path).substr(control_prefix.size());
    if (request.method == "GET" && what == "requests") {
        nlohmann::json out = nlohmann::json::array();
        for (const LoggedRequest& logged : requests()) {
            out.push_back({{"method", logged.method},
                           {"target", logged.target},
                           {"headers", headers_json(logged.headers)},
                           {"body", logged.body}});
        }
        return json_reply(out);
    }
    if (request.method == "GET" && what == "outbox") {
        return json_reply(outbox());
    }
    if (request.method == "POST" && what == "release") {
        release_delays();
        return json_reply({{"ok", true}});
    }
    const auto body = request.json_object();
    if (request.method == "POST" && what == "notifications" && body) {
        const auto email = body->find("email");
        const auto kind = body->find("kind");
        const auto text = body->find("text");
        if (email == body->end() || !email->is_string() || kind == body->end() ||
            !kind->is_string() || text == body->end() || !text->is_string()) {
            return error_reply(400, "gecersiz");
        }
        const auto link = body->find("link");
        const auto id = notify(*email, *kind, *text,
                               link != body->end() && link->is_string()
                                   ? std::optional<std::string>(link->get<std::string>())
                                   : std::nullopt);
        return id ? json_reply({{"id", *id}}) : error_reply(404, "yok");
    }
    if (request.method == "POST" && what == "app-release" && body) {
        const auto status = body->find("status");
        if (status != body->end() && !status->is_number_integer()) {
            return error_reply(400, "gecersiz");
        }
        const auto manifest = body->find("manifest");
        set_app_release(status != body->end() ? status->get<int>() : 200,
                        manifest != body->end() ? std::optional<nlohmann::json>(*manifest)
                                                : std::nullopt);
        return json_reply({{"ok", true}});
    }
    if (request.method == "POST" && what == "force" && body) {
        unsigned times = 1;
        auto forced = forced_from(*body, times);
        if (!forced) {
            return error_reply(400, "gecersiz");
        }
        force(std::move(forced->first), std::move(forced->second), times);
        return json_reply({{"ok", true}});
    }
    return error_reply(404, "yok");
}

void FakeSite::set_app_release(int status, const std::optional<nlohmann::json>& manifest) {
    std::lock_guard lock(mutex_);
    app_release_ = SiteReply{
        .status = status, .headers = {}, .body = manifest ? manifest->dump() : std::string()};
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

std::optional<ForcedAnswer> FakeSite::take_forced(const std::string& path) {
    std::lock_guard lock(mutex_);
    const auto found = forced_.find(path);
    if (found == forced_.end()) {
        return std::nullopt;
    }
    ForcedAnswer answer = found->second.answer;
    if (found->second.left != every_answer && --found->second.left == 0) {
        forced_.erase(found);
    }
    return answer;
}

void FakeSite::hold(std::chrono::milliseconds delay) {
    if (delay.count() <= 0) {
        return;
    }
    std::unique_lock lock(mutex_);
    const std::uint64_t noted = releases_;
    released_.wait_for(lock, delay, [&] { return stopping_ || releases_ != noted; });
}

} // namespace zuv::testing
