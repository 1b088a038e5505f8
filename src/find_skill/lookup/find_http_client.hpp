#pragma once
// The HTTP client of Find Skill (the lookup and the inspection's fetches from the site) and
// the one way it reads an answer body: whole, up to a limit.

#include <cstddef>
#include <expected>
#include <functional>
#include <string>

#include "http/client.hpp"

namespace zuv::find_skill {

// 12 seconds for the whole request, the body included; redirects are never followed (a 3xx
// is an answer like any other); the Find Skill user agent; the client's defaults otherwise.
[[nodiscard]] std::expected<http::HttpClient, std::string> build_find_http_client();

enum class LimitedReadFailure {
    transport, // no connection, the time limit, or the body could not be read
    too_long,  // more than the limit arrived; the rest was not read
};

struct LimitedAnswer {
    http::ResponseHead head;
    std::string body; // empty when `accept_head` refused the head
    bool body_read = true;
};

// GETs `url` and reads its body to the end, refusing one longer than `limit` bytes (at most
// limit + 1 are read; exactly `limit` passes). A head that `accept_head` refuses leaves the
// body unread and is answered as it came.
[[nodiscard]] std::expected<LimitedAnswer, LimitedReadFailure>
read_to_end_limited(const http::HttpClient& client, const std::string& url, std::size_t limit,
                    const std::function<bool(const http::ResponseHead&)>& accept_head = {});

} // namespace zuv::find_skill
