#pragma once
// The blocking HTTP client of every peer. A client is built once with its settings (user
// agent, time-outs, redirect policy) and may then send from many threads at once:
//
//   auto client = zuv::http::HttpClient::build({.user_agent = std::string(live_catalog_user_agent),
//                                                .connect_timeout = 3s, .total_timeout = 7s});
//   auto answer = client->send({.url = url, .headers = {{"Accept", "application/json"}},
//                               .body_limit = 2 * 1024 * 1024,
//                               .accept_head = [](const ResponseHead& head) { ... }});
//
// The head of the final answer (status and headers) is judged before any byte of its body is
// kept: `accept_head` may refuse it, and the body is then left unread. The body is read up to
// `body_limit` bytes; the first byte beyond stops the transfer and marks the answer over the
// limit. A body whose length the head declares (within the cap) is kept in one allocation of
// that size. Nothing is retried.

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zuv::http {

using Clock = std::function<std::chrono::steady_clock::time_point()>;

// Decides one redirect: its absolute target and the URLs asked for so far in this request (the
// first one and every target followed, the one that answered with the redirect last).
using RedirectPolicy =
    std::function<bool(std::string_view target, std::span<const std::string> visited)>;

struct ClientSettings {
    std::string user_agent{};
    std::optional<std::chrono::milliseconds> connect_timeout{};
    // The whole request, redirects included, from sending to the last byte of the body.
    std::optional<std::chrono::milliseconds> total_timeout{};
    // Empty: redirects are never followed, and a 3xx answer is the response like any other.
    RedirectPolicy redirects{};
    // How long a request may wait for its answer, or between two pieces of its body, before
    // it fails as timed out; there is no limit on the whole while data keeps arriving.
    std::optional<std::chrono::milliseconds> idle_timeout{};
    // The time the time-outs are counted on; empty: the steady clock.
    Clock clock{};
    // The schemes a request may use, as libcurl's CURLOPT_PROTOCOLS_STR takes them; a URL of
    // any other scheme fails as an invalid request.
    std::string protocols = "http,https";
};

struct Header {
    std::string name{};
    std::string value{};
    bool operator==(const Header&) const = default;
};

// The status and headers of an answer, before its body.
struct ResponseHead {
    long status = 0;
    std::vector<Header> headers{}; // in the order received

    // The first header of this name (compared without regard to ASCII case), trimmed.
    std::optional<std::string_view> header(std::string_view name) const;
    // The declared Content-Length, when one is given and readable.
    std::optional<std::uint64_t> content_length() const;
};

enum class Method { get, head, post, put, patch, del };

struct Request {
    Method method = Method::get;
    std::string url{}; // absolute, http or https
    std::vector<Header> headers{};
    std::optional<std::string> body{};
    // The largest body accepted. There is no default beyond none at all: every caller names
    // its own cap.
    std::size_t body_limit = 0;
    // Called once with the final answer's head; false leaves the body unread.
    std::function<bool(const ResponseHead&)> accept_head{};
    // Called after each piece of the body is kept (pieces of at most body_read_size bytes),
    // with the piece and the body's length so far.
    std::function<void(std::string_view piece, std::size_t received)> on_body_piece{};
};

// The largest piece of a body that one read hands over.
inline constexpr std::size_t body_read_size = 65'536;

enum class BodyState {
    complete,   // the whole body, at most `body_limit` bytes
    unread,     // `accept_head` refused the head
    over_limit, // more than `body_limit` bytes came; `body` holds the first `body_limit`
};

struct Response {
    ResponseHead head{};
    std::string url{}; // the URL that gave this answer (after any redirect followed)
    std::string body{};
    BodyState body_state = BodyState::complete;
};

enum class FailureKind {
    invalid_request, // the request could not be built (URL, header, protocol)
    connect,         // no connection: name resolution, refused, TLS handshake
    timeout,         // a time-out ran out, while connecting or later
    transfer,        // sending the request or receiving the head failed
    body_read,       // the head came, reading the body failed
};

struct Failure {
    FailureKind kind = FailureKind::transfer;
    std::string text{}; // the client's own description
};

class HttpClient {
public:
    // Fails with the client's text when libcurl cannot be set up.
    [[nodiscard]] static std::expected<HttpClient, std::string> build(ClientSettings settings);

    [[nodiscard]] std::expected<Response, Failure> send(const Request& request) const;

    const ClientSettings& settings() const;

private:
    struct Shared;
    explicit HttpClient(std::shared_ptr<Shared> shared);
    std::shared_ptr<Shared> shared_;
};

} // namespace zuv::http
