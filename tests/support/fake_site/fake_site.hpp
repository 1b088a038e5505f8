#pragma once
// The fake site: one server on 127.0.0.1 (a free port or the one given) that speaks the site
// API the client uses, with the site's own behaviour, and shows the pages of the flow window
// with a stand-in GitHub, for every site test and for development (tools/fake-site); and a
// second one on 127.0.0.2, the payment host of its checkouts (checkout_origin()). Its
// routes are tables, one per area of the site (site_areas.hpp), over one store of what the site
// keeps (store/site_store.hpp).
//
// Besides the site's routes it keeps a log of every request (method, target, headers in the
// order sent, body) and can be told to answer a path otherwise for a while. Both, and the
// outbox and the notifications, are reachable from the test's code and over HTTP under
// "/__fake/" (never logged):
//   GET  /__fake/requests       the log: [{"method","target","headers":[[name,value]...],"body"}]
//   GET  /__fake/outbox         the mails sent: [{"to","kind","locale","link","at"}]
//   POST /__fake/notifications  {"email","kind","text","link"?}: a notification; {"id"}
//   POST /__fake/force          {"path","status"?,"body"?,"headers"?,"contentType"?,
//                                "delayMs"?,"declareLength"?,"times"?}: the next answers of
//                                that path (declareLength false: chunked, no Content-Length)
//   POST /__fake/release        ends every delay now
//   POST /__fake/app-release    {"status"?, "manifest"?}: the answer of "app/latest.json"
//   POST /__fake/clock          {"advanceMs"}: moves the site's clock forward; {"now"}
//   POST /__fake/official       {"official"}: the "official" entry of api/me (null: none)
//   POST /__fake/official-content  {"page","body"}: the text of an official page (news,
//                                  picks, publishers: store/official_site.hpp)
//   POST /__fake/community-invite  {"community","email"}: the owner invites that account
//   POST /__fake/community-accept  {"community","email"}: the owner accepts its join request
//   POST /__fake/community-chat    {"community","slow"?,"closed"?}: the chat's slow mode (s)
//                                  and whether it is closed
//   POST /__fake/support        {"ticket","reply"?,"status"?,"topic"?}: the support staff
//                                  answers a ticket, changes its status, or makes a topic of a
//                                  public suggestion in the community `topic`
//   POST /__fake/updates        {"skill","version","status"?,"state"?,...}: the review and
//                                  measurement of an announced skill version
//   POST /__fake/developer      {"email","status"}: that account's seller status ("onayli", ...)
//   POST /__fake/product        {"id" or "repo","status","note"?}: a product's or a free
//                                  submission's review status and the reviewers' note
//   POST /__fake/credits        {"email","wallet"?,"monthly"?,"plan"?}: that account's balance
//   POST /__fake/checkout       {"reads"}: how many of the account's api/me reads pass before a
//                                  payment made from now on shows in its balance (at first 0)
//
// The checkout: "api/checkout" {"plan"} or {"pack"} of the settings' offers answers the `url` of
// a payment page on the payment host; its "Pay" button credits the pack or sets the plan and
// goes back to the site's "/panel.html?kredi=tamam". The payment host's requests are in the log.
//
// "api/olcum/kayit" registers an installation for the measurement: 201 with a new
// {"install","secret"} (32 and 64 hex digits), kept for the checks of the signed uploads.
// "api/olcum" keeps the event batches, "benchmarkresults" the task report batches (200
// {"accepted","duplicate"}, counted by the report ids it already holds) and "api/olcum/sil"
// forgets the installation (200 {"ok":true}), all only for JSON bodies (else 415) that a
// known installation signed (else 401 {"error":"imza"}).
//
// "app/latest.json", the program's release manifest, answers what the test last set (at
// first 204, no update), with any query; the queries asked stay in the log. Under
// "app/download/" the site serves the program files the test set (set_app_download), a piece
// at a time, with or without a declared length; the requests stay in the log.
//
// The people area: "people" is the site's people page, HTML in its card markup, 20 cards a
// page of the other accounts (oldest first) with the next page's cursor in
// `data-people-more`, 204 when signed out; "api/search?tur=people" finds names holding `q`.
// "api/connections", "api/blocks" and "api/reports" keep the ties between the accounts in
// memory (store/people_ties.hpp): a block hides the two from each other's lists and steps.
//
// The messages area: "api/messages" and "api/messages/{id}" keep conversations between the
// accounts in memory (store/direct_messages.hpp, the rules in areas/message_routes.cpp). A
// first message from someone not connected waits in the request box until accepted; nobody
// writes across a block (403 "engelli"); a text with a word of the site's short list is 400
// "icerik"; an own message can be taken back for 120 s of the site clock; `dm` of
// "api/notifications" counts the conversations with unread messages.
// The communities: "api/communities" and the pages, members and membership actions under it
// keep the communities in memory (store/community_site.hpp); "gizli" ones are not there for
// anyone but their members and the invited. Each has a chat for its members
// (areas/community_chat_routes.cpp: pages, sending under slow mode on the site clock, read
// markers, deleting and reports), whose unread ones `topluluk` of "api/notifications" counts.
// Badges are worked out from what the site keeps (store/community_badges.hpp) for a community
// ("rozetler"), its signed-in member ("rozetler?ben=1") and a person ("api/rozetler?user=");
// the visits a page records ("iz") are kept as sent.
// The pictures that "m/avatar" and "m/cover" kept are served under "m/u/{id}/".
// The owner and the moderators edit, picture and delete a community and act on its people
// (areas/community_manage_routes.cpp, by role and permission bits, an ownership offer lapsing
// on the site clock); each step writes an entry of the community's audit log.
// The discussions: "api/konular" and "api/comments" keep topics, comments and their votes beside
// the accounts (and in the state file): a community's pages, one topic, the user's own pages
// and comments, the public list and latest comments (which read no session), new topics and
// comments, and the votes, solving, deleting, pinning and locking (areas/discussion_routes.cpp).
//
// The help desk: "api/destek" and "api/destek/{id}" keep each account's support tickets in
// memory (store/support_site.hpp, the rules in areas/support_routes.cpp): at most five open,
// five new ones and thirty messages a day of the site clock (409 "acik-sinir", 429), and no
// text with a card number (400 "kart"). "api/guncellemeler" keeps skill update announcements
// (store/update_site.hpp, areas/update_routes.cpp): a version announced twice is 409 "var".
//
//   zuv::testing::FakeSite site;
//   site.force("/api/me", {.status = 503, .body = R"({"error":"bakim"})"});
//   ... site.origin() ... site.requests() ... site.outbox()

#include <chrono>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/fake_site/site_records.hpp"

namespace zuv::testing {

namespace fake_site {
class SiteServer;
struct SiteStore;
} // namespace fake_site

// A JSON document the test hands over (a value of the test's JSON library): what it writes.
template <class Document>
concept JsonDocument = requires(const Document& document) {
    { document.dump() } -> std::convertible_to<std::string>;
};

struct FakeSiteOptions {
    int port = 0;                     // 0: a free one
    int checkout_port = 0;            // the payment host's; 0: a free one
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
    // The payment host's origin, on 127.0.0.2: a host of its own, so no cookie of the site's
    // reaches it.
    std::string checkout_origin() const;

    // The next `times` requests of `path` (the target without its query) get this answer in
    // place of the site's; a later force of the same path replaces it. A path with its query
    // ("/api/x?page=3") is forced for that target alone, before a force of the bare path.
    void force(std::string path, ForcedAnswer answer, unsigned times = 1);
    // Every answer held back by a delay goes now.
    void release_delays();
    // Moves the site's clock forward.
    void advance_clock(std::chrono::milliseconds step);

    std::vector<LoggedRequest> requests() const;
    std::vector<std::string> targets() const;
    std::size_t count_of(std::string_view path) const;

    // The answer of "app/latest.json": a status and, for a manifest, its document.
    void set_app_release(int status) { set_app_release_text(status, std::nullopt); }
    template <JsonDocument Document>
    void set_app_release(int status, const Document& manifest) {
        set_app_release_text(status, manifest.dump());
    }
    template <JsonDocument Document>
    void set_app_release(int status, const std::optional<Document>& manifest) {
        set_app_release_text(status, manifest ? std::optional<std::string>(manifest->dump())
                                              : std::nullopt);
    }
    // The targets (path and query) of every "app/latest.json" request, in order.
    std::vector<std::string> app_release_targets() const;
    // What "app/download/{name}" serves, and its address.
    void set_app_download(const std::string& name, AppDownload download);
    std::string app_download_url(const std::string& name) const;

    // Every identity "api/olcum/kayit" issued, oldest first.
    std::vector<MeasurementInstall> measurement_installs() const;
    // The event batches "api/olcum" took from installations it still knows, oldest first.
    std::vector<MeasurementBatch> measurement_batches() const;
    // The report batches "benchmarkresults" took, oldest first.
    std::vector<BenchmarkResultBatch> benchmark_results() const;
    // The install ids "api/olcum/sil" forgot, in order.
    std::vector<std::string> measurement_deletions() const;

    std::vector<SentMail> outbox() const;
    // A community's audit log (by id or slug), oldest first, one line an entry:
    // "action actor target" with the target user's id, else the part acted on, else "-".
    std::vector<std::string> community_audit(const std::string& community) const;
    // A notification for the account of this address; its id, or none without an account.
    std::optional<std::int64_t> notify(const std::string& email, const std::string& kind,
                                       const std::string& text,
                                       const std::optional<std::string>& link = std::nullopt);

    // A POST of the body to a control route under "/__fake/", as over HTTP; the reply's status.
    template <JsonDocument Document>
    int control(const std::string& path, const Document& body) {
        return control_text(path, body.dump());
    }

private:
    void set_app_release_text(int status, std::optional<std::string> manifest);
    int control_text(const std::string& path, std::string body);

    // The server is stopped (in the destructor) before the store it answers from goes.
    std::unique_ptr<fake_site::SiteServer> server_;
    int port_ = 0;
    std::unique_ptr<fake_site::SiteServer> payment_server_;
    std::unique_ptr<fake_site::SiteStore> store_;
};

} // namespace zuv::testing
