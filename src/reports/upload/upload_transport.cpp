/*
 * Posts a JSON body to the site and reduces the outcome to a status, an optional wait and a
 * bounded body, or to a failure text. The HTTP client's callbacks store the head and body pieces
 * in a shared record as they arrive, so that post_upload_request can still build an answer when
 * the exchange breaks off after the head. build_upload_client derives the client's settings, base
 * URL and host from one site setting.
 */
#include "reports/upload/upload_transport.hpp"

#include <chrono>
#include <limits>
#include <memory>

#include "site/client/site_address.hpp"
#include "site/client/site_http.hpp"
#include "url/url.hpp"

namespace zuv::reports {
namespace {

// The measurement events path: its answers keep whatever body arrived, even a broken one.
constexpr std::string_view events_path = "/api/olcum";

bool is_success(long status) {
    return status >= 200 && status <= 299;
}

std::string without_query(std::string_view url) {
    return std::string(url.substr(0, url.find_first_of("?#")));
}

// What the client saw of an answer before the exchange ended, kept also when it failed.
struct Received {
    std::optional<http::ResponseHead> head;
    std::string body;
};

} // namespace

std::optional<std::uint64_t> read_retry_after(std::string_view value) {
    for (const char c : value) {
        if (c < '!' || c > '~') {
            return std::nullopt;
        }
    }
    if (value.starts_with('+')) {
        value.remove_prefix(1);
    }
    // Comes after the sign is removed, so a lone "+" is none as well as an empty value.
    if (value.empty()) {
        return std::nullopt;
    }
    std::uint64_t seconds = 0;
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    for (const char c : value) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Asks whether seconds * 10 + digit would pass the maximum without computing it. After
        // 1844674407370955161 a 5 still fits and gives exactly the maximum; a 6 is refused.
        if (seconds > (max - digit) / 10) {
            return std::nullopt;
        }
        seconds = seconds * 10 + digit;
    }
    return seconds;
}

std::string site_host_of(std::string_view base_url) {
    auto parsed = url::parse_url(base_url);
    return parsed ? parsed->host : std::string();
}

UploadClient::UploadClient(http::HttpClient client, std::string base_url, std::string host)
    : client_(std::move(client)), base_url_(std::move(base_url)), host_(std::move(host)) {}

std::expected<UploadResponse, std::string>
UploadClient::post_upload_request(std::string_view url, std::string_view body,
                                  const UploadHeaders& headers) {
    // perform_site_request drops what it read when the body fails half-way, and the events
    // path keeps those bytes, so the exchange is made here on the HTTP client itself.
    auto received = std::make_shared<Received>();
    http::Request request{
        .method = http::Method::post,
        .url = std::string(url),
        .headers = {{"Content-Type", "application/json"}},
        .body = std::string(body),
        .body_limit = upload_body_limit,
        .accept_head =
            [received](const http::ResponseHead& head) {
                received->head = head;
                // Accepts the head whatever its status, so the bodies of error answers are read
                // too.
                return true;
            },
        .on_body_piece = [received](std::string_view piece,
                                    std::size_t) { received->body.append(piece); },
    };
    for (const auto& [name, value] : headers) {
        request.headers.push_back({name, value});
    }
    auto answer = client_.send(request);
    if (!answer) {
        // An answer can be rebuilt only if its head came and the failure was in reading the body
        // or a timeout. Any other failure is reported as the site not being reached.
        const bool body_failed =
            received->head.has_value() && (answer.error().kind == http::FailureKind::body_read ||
                                           answer.error().kind == http::FailureKind::timeout);
        if (!body_failed) {
            return std::unexpected(host_ + " could not be reached.");
        }
        const long status = received->head->status;
        // A success with a broken body counts as a failure except on the events path. An error
        // status is kept on every path: a 500 whose body breaks off still returns as a 500, so the
        // caller can act on it. The query is cut off so that it does not affect the path
        // comparison.
        if (is_success(status) && without_query(url) != base_url_ + std::string(events_path)) {
            return std::unexpected(answer.error().text);
        }
        // The callback appends pieces without checking the total, so the limit is enforced here.
        if (received->body.size() > upload_body_limit) {
            received->body.resize(upload_body_limit);
        }
        // Marked complete so that the rebuilt answer goes through the same conversion below as one
        // that arrived whole, including its retry-after header.
        answer = http::Response{.head = std::move(*received->head),
                                .url = std::string(url),
                                .body = std::move(received->body),
                                .body_state = http::BodyState::complete};
    }
    UploadResponse response{.status = static_cast<std::uint16_t>(answer->head.status),
                            .retryAfter = std::nullopt,
                            .body = std::move(answer->body)};
    if (auto retry = answer->head.header("retry-after")) {
        response.retryAfter = read_retry_after(*retry);
    }
    return response;
}

std::expected<UploadClient, std::string> build_upload_client(std::string_view site_setting) {
    const site::SiteAddress address = site::read_site_address(site_setting);
    auto client = site::build_site_http_client({.connect_timeout = std::chrono::seconds(5),
                                                .total_timeout = std::chrono::seconds(20),
                                                .allow_plain_http = address.plain_http});
    if (!client) {
        return std::unexpected(client.error());
    }
    return UploadClient(std::move(*client), address.base_url, site_host_of(address.base_url));
}

} // namespace zuv::reports
