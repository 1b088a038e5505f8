/*
 * Fetches a release's program file over HTTP and hands back its bytes only once their signature
 * has been verified. One GET runs with three hooks: one judges redirects, one refuses a bad status
 * or an oversized declared length from the response head, and one reports progress. The outcome is
 * then judged in a fixed order: client error, status, size, signature.
 */
#include "app_update/release_download.hpp"

#include <fmt/format.h>

#include "app_update/update_signature.hpp"
#include "http/client.hpp"
#include "http/status_reason.hpp"
#include "http/user_agents.hpp"
#include "url/transport_scheme.hpp"
#include "url/url.hpp"

namespace zuv::app_update {
namespace {

// A limit of 536870912 divides evenly and reads "512 MiB"; 1000 does not and reads "1000 bytes",
// so the text never rounds the cap.
std::string too_large_text(std::uint64_t limit) {
    constexpr std::uint64_t mebibyte = 1024 * 1024;
    if (limit % mebibyte == 0) {
        return fmt::format("The update is larger than the limit of {} MiB.", limit / mebibyte);
    }
    return fmt::format("The update is larger than the limit of {} bytes.", limit);
}

// Release files are often handed on to a storage host; each hop keeps to the transport rule.
bool redirect_allowed(std::string_view target, std::span<const std::string>) {
    // A target that cannot be parsed is refused as well.
    const auto parsed = url::parse_url(std::string(target));
    return parsed && url::transport_allowed(*parsed);
}

} // namespace

std::expected<std::string, std::string> download_release(const UpdateHandle& handle,
                                                         std::string_view public_key,
                                                         const PieceHandler& on_piece,
                                                         std::uint64_t size_limit) {
    auto client = http::HttpClient::build({.user_agent = std::string(http::program_user_agent()),
                                           .connect_timeout = std::nullopt,
                                           .total_timeout = handle.timeout,
                                           .redirects = redirect_allowed,
                                           .clock = {},
                                           .protocols = "http,https"});
    if (!client) {
        return std::unexpected(std::move(client.error()));
    }
    // Both are set by the head hook and read after it: the piece hook passes `declared` on as the
    // total, and the size check after the send needs the flag.
    std::optional<std::uint64_t> declared;
    bool declared_too_large = false;
    auto response = client->send({
        .method = http::Method::get,
        .url = handle.url,
        .headers = {{"Accept", "application/octet-stream"}},
        .body = std::nullopt,
        .body_limit = static_cast<std::size_t>(size_limit),
        .accept_head =
            [&](const http::ResponseHead& head) {
                if (head.status < 200 || head.status > 299) {
                    return false;
                }
                declared = head.content_length();
                declared_too_large = declared && *declared > size_limit;
                return !declared_too_large;
            },
        .on_body_piece =
            [&](std::string_view piece, std::size_t) {
                if (on_piece) {
                    on_piece(piece.size(), declared);
                }
            },
    });
    if (!response) {
        return std::unexpected(std::move(response.error().text));
    }
    const long status = response->head.status;
    // The head hook refuses these answers too, but the text for the caller is made here, before
    // the body is looked at.
    if (status < 200 || status > 299) {
        return std::unexpected("Download request failed with status: " + http::status_text(status));
    }
    if (declared_too_large || response->body_state == http::BodyState::over_limit) {
        return std::unexpected(too_large_text(size_limit));
    }
    // The pieces have already been reported to `on_piece` by now, so a complete count there does
    // not mean that the release was accepted.
    if (auto verified =
            verify_update_signature(public_key, handle.signature, response->body, handle.version);
        !verified) {
        return std::unexpected(std::move(verified.error()));
    }
    return std::move(response->body);
}

} // namespace zuv::app_update
