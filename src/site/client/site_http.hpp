#pragma once
// The one HTTP client of the site and its single sending step: the request sent as assembled,
// once, and the reply read as the request core hands it on. No status is judged here, nothing
// is retried and no redirect is followed.

#include <chrono>
#include <expected>
#include <optional>
#include <string>

#include "http/client.hpp"
#include "site/client/site_response.hpp"

namespace zuv::site {

struct SiteHttpSettings {
    std::chrono::milliseconds connect_timeout{6'000};
    std::chrono::milliseconds total_timeout{60'000};
    // Plain http besides https: only for a test build's loopback site.
    bool allow_plain_http = false;
};

// The program's user agent, the time-outs above, no redirects followed; the library's text
// when it cannot be built.
[[nodiscard]] std::expected<http::HttpClient, std::string>
build_site_http_client(const SiteHttpSettings& settings);

// Sends the request and reads the reply: its status, the headers read_reply_header keeps and
// at most the request's reply_limit bytes of the body (the rest unread, no error). A header value
// of the request outside visible ASCII and tabs fails the request before it is sent.
[[nodiscard]] std::expected<SiteResponse, TransportFailure>
perform_site_request(const http::HttpClient& client, const SiteRequest& request);

// The header as the reply keeps it: the name in ASCII lower case, the value unchanged; none
// when the value holds a byte other than a tab or " " to "~".
std::optional<HeaderPair> read_reply_header(const http::Header& header);

} // namespace zuv::site
