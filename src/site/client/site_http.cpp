/*
 * Translates between the site's own request and reply types and those of the HTTP library.
 * perform_site_request copies a SiteRequest into an http::Request, sends it on the client it is
 * given and copies the answer into a SiteResponse. Time-outs and allowed schemes are not part of a
 * request: they are fixed once, when build_site_http_client makes the client.
 */
#include "site/client/site_http.hpp"

#include <algorithm>
#include <utility>

#include "http/user_agents.hpp"
#include "site/client/header_text.hpp"

namespace zuv::site {
namespace {

http::Method http_method(RequestMethod method) {
    switch (method) {
    case RequestMethod::Get:
        return http::Method::get;
    case RequestMethod::Post:
        return http::Method::post;
    case RequestMethod::Delete:
        return http::Method::del;
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return http::Method::get;
}

} // namespace

std::expected<http::HttpClient, std::string>
build_site_http_client(const SiteHttpSettings& settings) {
    return http::HttpClient::build({
        .user_agent = std::string(http::program_user_agent()),
        .connect_timeout = settings.connect_timeout,
        .total_timeout = settings.total_timeout,
        .redirects = {},
        .clock = {},
        .protocols = settings.allow_plain_http ? "http,https" : "https",
    });
}

std::optional<HeaderPair> read_reply_header(const http::Header& header) {
    if (!is_header_text(header.value)) {
        return std::nullopt;
    }
    std::string name = header.name;
    // Compares bytes rather than asking the locale: "Set-Cookie" becomes "set-cookie", and bytes
    // outside A to Z stay as they are.
    std::ranges::transform(name, name.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return HeaderPair{std::move(name), header.value};
}

std::expected<SiteResponse, TransportFailure> perform_site_request(const http::HttpClient& client,
                                                                   const SiteRequest& request) {
    // The smaller body limit wins: a request that asks for 8 MiB still reads at most 4 MiB.
    http::Request outgoing{
        .method = http_method(request.method),
        .url = request.url,
        .headers = {},
        .body = request.body,
        .body_limit = std::min(request.reply_limit, reply_body_limit),
        .accept_head = {},
    };
    for (const HeaderPair& header : request.headers) {
        if (!is_header_text(header.value)) {
            // The false says that no time-out was involved, so the request core reports this as
            // offline although nothing was sent.
            return std::unexpected(TransportFailure{false});
        }
        outgoing.headers.push_back({header.name, header.value});
    }
    auto answer = client.send(outgoing);
    if (!answer) {
        return std::unexpected(TransportFailure{answer.error().kind == http::FailureKind::timeout});
    }
    // A body beyond the limit is cut there: the first bytes up to the limit are the body, and
    // the reply says so.
    SiteResponse reply;
    reply.status = static_cast<std::uint16_t>(answer->head.status);
    // A header that is refused is dropped alone; the rest of the reply still counts.
    for (const http::Header& header : answer->head.headers) {
        if (auto kept = read_reply_header(header)) {
            reply.headers.push_back(std::move(*kept));
        }
    }
    reply.body = std::move(answer->body);
    reply.body_cut = answer->body_state == http::BodyState::over_limit;
    return reply;
}

} // namespace zuv::site
