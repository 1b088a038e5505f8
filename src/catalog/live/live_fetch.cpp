/*
 * Reads one public page with a single GET and gives back its body or an error text. The same head
 * check goes to the client and is run again on the finished answer, so a refused head gets its own
 * text.
 */
#include "catalog/live/live_fetch.hpp"

namespace zuv::catalog {
namespace {

bool success_status(long status) {
    return status >= 200 && status <= 299;
}

// A missing length passes here, which leaves body_limit as the only bound. A declared 2097152
// bytes pass, 2097153 do not.
bool acceptable_head(const http::ResponseHead& head) {
    const auto declared = head.content_length();
    return success_status(head.status) && (!declared || *declared <= live_body_limit);
}

} // namespace

std::expected<std::string, std::string>
fetch_live_resource(const LiveCatalog& live, const std::string& url, std::string_view accept) {
    auto answer = live.client.send(http::Request{
        .method = http::Method::get,
        .url = url,
        .headers = {{"Accept", std::string(accept)}},
        .body_limit = live_body_limit,
        .accept_head = acceptable_head,
    });
    if (!answer) {
        return std::unexpected(std::move(answer.error().text));
    }
    if (!acceptable_head(answer->head)) {
        return std::unexpected(std::string(invalid_catalog_response_text));
    }
    if (answer->body_state == http::BodyState::over_limit) {
        return std::unexpected(std::string(catalog_response_too_large_text));
    }
    return std::move(answer->body);
}

} // namespace zuv::catalog
