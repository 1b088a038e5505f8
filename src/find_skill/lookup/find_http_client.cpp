/*
 * Builds Find Skill's HTTP client and reads answers through it, turning the client's body states
 * into either an answer or one of two failures.
 */
#include "find_skill/lookup/find_http_client.hpp"

#include <chrono>
#include <utility>

#include "http/user_agents.hpp"

namespace zuv::find_skill {

std::expected<http::HttpClient, std::string> build_find_http_client() {
    using namespace std::chrono_literals;
    return http::HttpClient::build({.user_agent = std::string(http::find_skill_user_agent),
                                    .connect_timeout = std::nullopt,
                                    .total_timeout = 12s,
                                    .redirects = {}});
}

std::expected<LimitedAnswer, LimitedReadFailure>
read_to_end_limited(const http::HttpClient& client, const std::string& url, std::size_t limit,
                    const std::function<bool(const http::ResponseHead&)>& accept_head) {
    auto response = client.send({.method = http::Method::get,
                                 .url = url,
                                 .headers = {},
                                 .body = std::nullopt,
                                 .body_limit = limit,
                                 .accept_head = accept_head});
    // A failed send of whatever cause is reported as transport; an HTTP error status is not a
    // failure here, and callers must check the head themselves.
    if (!response) {
        return std::unexpected(LimitedReadFailure::transport);
    }
    switch (response->body_state) {
    case http::BodyState::over_limit:
        return std::unexpected(LimitedReadFailure::too_long);
    // A head refused by accept_head still counts as success. Callers that need the body must test
    // body_read, since an empty body alone could also be a complete answer of zero bytes.
    case http::BodyState::unread:
        return LimitedAnswer{.head = std::move(response->head), .body = {}, .body_read = false};
    case http::BodyState::complete:
        break;
    }
    return LimitedAnswer{
        .head = std::move(response->head), .body = std::move(response->body), .body_read = true};
}

} // namespace zuv::find_skill
