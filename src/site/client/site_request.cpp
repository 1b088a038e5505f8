/*
 * Turns a command's call into one exchange with the site and sorts the outcome into a reply or a
 * SiteError. send_site_request and upload_site_bytes differ in how they prepare headers and body;
 * both end in exchange, which adds the cookie, sends, applies the reply's cookies and then judges
 * the status. The SiteClient holds what calls share: the base URL, the HTTP client and the session
 * token.
 */
#include "site/client/site_request.hpp"

#include <utility>
#include <vector>

#include "site/client/error_reply.hpp"
#include "site/client/session_cookie.hpp"
#include "site/client/site_http.hpp"

namespace zuv::site {
namespace {

constexpr std::string_view json_media_type = "application/json";
constexpr CodeField upload_fields[] = {{"gorsel", "image"}};

bool is_success(std::uint16_t status) {
    return status >= 200 && status <= 299;
}

// The shared second half: the cookie, the one exchange, the reply's cookies and the status.
std::expected<SiteResponse, SiteError> exchange(SiteClient& client, RequestMethod method,
                                                std::string_view path,
                                                std::vector<HeaderPair> headers,
                                                std::optional<std::string> body,
                                                CodeFieldTable table, std::size_t reply_limit) {
    // Read once and kept, so that the token sent and the token named when forgetting a session are
    // the same, even if the client's stored one changes during the exchange.
    const std::optional<std::string> token = client.read_session_token();
    if (token) {
        headers.push_back({"Cookie", std::string(session_cookie_name) + "=" + *token});
    }
    SiteRequest request{
        .method = method,
        .url = client.base_url() + "/" + std::string(path),
        .headers = std::move(headers),
        .body = std::move(body),
        .reply_limit = reply_limit,
    };
    auto reply = perform_site_request(client.http(), request);
    if (!reply) {
        return std::unexpected(
            site_error(reply.error().timedOut ? SiteErrorKind::timeout : SiteErrorKind::offline));
    }
    // Comes before the forgetting below, so that step meets the session as this reply's cookies
    // left it.
    client.apply_set_cookie(*reply);
    if (is_success(reply->status)) {
        return std::move(*reply);
    }
    SiteError error = map_error_reply(*reply, table);
    // A request sent without a token has no session to drop.
    if (error.kind == SiteErrorKind::unauthenticated && token) {
        client.forget_session_if_current(*token);
    }
    return std::unexpected(std::move(error));
}

} // namespace

std::expected<SiteResponse, SiteError>
send_site_request(SiteClient& client, RequestMethod method, std::string_view path,
                  const JsonBody& body, std::size_t body_limit, CodeFieldTable table,
                  std::size_t reply_limit) {
    std::vector<HeaderPair> headers{{"Accept", std::string(json_media_type)}};
    std::optional<std::string> encoded;
    // An absent body skips the limit check and the Content-Type, which is why get_site_record can
    // pass a limit of 0.
    if (body.present()) {
        if (!body.text()) {
            return std::unexpected(wrap_json_error("encode", body.text().error()));
        }
        // The limit itself still passes: with 16384, a text of 16384 bytes is sent and one of
        // 16385 is refused.
        if (body.text()->size() > body_limit) {
            return std::unexpected(site_error(SiteErrorKind::tooLarge));
        }
        encoded = *body.text();
        headers.push_back({"Content-Type", std::string(json_media_type)});
    }
    if (method != RequestMethod::Get) {
        headers.push_back({"Origin", client.base_url()});
    }
    return exchange(client, method, path, std::move(headers), std::move(encoded), table,
                    reply_limit);
}

std::expected<SiteResponse, SiteError> upload_site_bytes(SiteClient& client, std::string_view path,
                                                         std::string_view content_type,
                                                         std::string bytes) {
    std::vector<HeaderPair> headers{{"Accept", std::string(json_media_type)},
                                    {"Content-Type", std::string(content_type)},
                                    {"Origin", client.base_url()}};
    // Empty bytes still count as a body here, because the optional is set.
    return exchange(client, RequestMethod::Post, path, std::move(headers), std::move(bytes),
                    upload_fields, reply_body_limit);
}

} // namespace zuv::site
