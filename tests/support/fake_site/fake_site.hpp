#pragma once
// The fake site: one cpp-httplib server on 127.0.0.1 (a free port or the one given) that
// speaks the site API the client uses, with the site's own behaviour (account_site.hpp,
// catalog_site.hpp), and shows the pages of the flow window with a stand-in GitHub
// (flow_pages.hpp), for every site test and for development (tools/fake-site).
//
// Besides the site's routes it keeps a log of every request (method, target, headers in the
// order sent, body) and can be told to answer a path otherwise for a while. Both, and the
// outbox and the notifications, are reachable from the test's code and over HTTP under
// "/__fake/" (never logged):
//   GET  /__fake/requests       the log: [{"method","target","headers":[[name,value]...],"body"}]
//   GET  /__fake/outbox         the mails sent: [{"to","kind","locale","link","at"}]
//   POST /__fake/notifications  {"email","kind","text","link"?}: a notification; {"id"}
//   POST /__fake/force          {"path","status"?,"body"?,"headers"?,"contentType"?,
//                                "delayMs"?,"times"?}: the next answers of that path
//   POST /__fake/release        ends every delay now
//   POST /__fake/app-release    {"status"?, "manifest"?}: the answer of "app/latest.json"
//
// "app/latest.json", the program's release manifest, answers what the test last set (at
// first 204, no update), with any query; the queries asked stay in the log. Under
// "app/download/" the site serves the program files the test set (set_app_download), a piece
// at a time, with or without a declared length; the requests stay in the log.
//
//   zuv::testing::FakeSite site;
//   site.force("/api/me", {.status = 503, .body = R"({"error":"bakim"})"});
//   ... site.origin() ... site.requests() ... site.outbox()

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_site/site_exchange.hpp"
#include "support/fake_site/wire_order_server.hpp"

namespace zuv::testing {

namespace fake_site {
class AccountSite;
class FlowPages;
} // namespace fake_site

struct LoggedRequest {
    std::string method;
    std::string target; // path and query as sent
    HeaderList headers; // in the order sent
    std::string body;

    // The path without the query.
    std::string path() const { return target.substr(0, target.find('?')); }
    // The first header of this name (ASCII case not counted).
    std::optional<std::string> header(std::string_view name) const;
};

struct ForcedAnswer {
    int status = 200;
    std::string body = {};
    HeaderList headers = {}; // besides Content-Type
    std::string content_type = "application/json";
    std::chrono::milliseconds delay{0}; // held this long (or until release_delays)
};

// A program file of "app/download/{name}": its bytes sent in pieces of `piece` bytes, a
// moment apart, so that each arrives on its own.
struct AppDownload {
    std::string bytes{};
    std::size_t piece = 16384;
    bool declare_length = true; // false: chunked, without Content-Length
    std::chrono::milliseconds pause{2};
};

// `times` of force(): every answer until the path is forced again.
inline constexpr unsigned every_answer = 0;

struct FakeSiteOptions {
    int port = 0;                     // 0: a free one
    std::filesystem::path state_file; // empty: the accounts live in memory only
};

class FakeSite {
public:
    // Throws when the port cannot be had.
    explicit FakeSite(FakeSiteOptions options = {});
    ~FakeSite();
    FakeSite(const FakeSite&) = delete;
    FakeSite& operator=(const FakeSite&) = delete;

    int port() const { return port_; }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The stand-in GitHub's web origin: the same server under a second loopback name.
    std::string github_web_origin() const { return "http://localhost:" + std::to_string(port_); }

    // The next `times` requests of `path` (the target without its query) get this answer in
    // place of the site's; a later force of the same path replaces it.
    void force(std::string path, ForcedAnswer answer, unsigned times = 1);
    // Every answer held back by a delay goes now.
    void release_delays();

    std::vector<LoggedRequest> requests() const;
    std::vector<std::string> targets() const;
    std::size_t count_of(std::string_view path) const;

    // The answer of "app/latest.json": a status and, for a manifest, its document.
    void set_app_release(int status, const std::optional<nlohmann::json>& manifest = std::nullopt);
    // The targets (path and query) of every "app/latest.json" request, in order.
    std::vector<std::string> app_release_targets() const;
    // What "app/download/{name}" serves, and its address.
    void set_app_download(const std::string& name, AppDownload download);
    std::string app_download_url(const std::string& name) const;

    std::vector<nlohmann::json> outbox();
    // A notification for the account of this address; its id, or none without an account.
    std::optional<std::int64_t> notify(const std::string& email, const std::string& kind,
                                       const std::string& text,
                                       const std::optional<std::string>& link = std::nullopt);

private:
    struct Forced {
        ForcedAnswer answer;
        unsigned left = 1; // every_answer: no end
    };

    void handle(const httplib::Request& request, httplib::Response& response);
    // Serves a program file of "app/download/"; false for another path.
    bool serve_download(const std::string& path, httplib::Response& response);
    bool is_forced(const std::string& path) const;
    fake_site::SiteReply answer_site(const fake_site::SiteRequest& request);
    fake_site::SiteReply answer_control(const fake_site::SiteRequest& request);
    std::optional<ForcedAnswer> take_forced(const std::string& path);
    void hold(std::chrono::milliseconds delay);

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::uint64_t releases_ = 0;
    std::vector<LoggedRequest> log_;
    std::map<std::string, Forced> forced_;
    fake_site::SiteReply app_release_{.status = 204, .headers = {}, .body = {}};
    std::map<std::string, std::shared_ptr<const AppDownload>> app_downloads_;

    WireOrderServer server_;
    int port_ = 0;
    std::unique_ptr<fake_site::AccountSite> accounts_;
    std::unique_ptr<fake_site::FlowPages> flow_pages_;
    std::thread thread_;
};

} // namespace zuv::testing
