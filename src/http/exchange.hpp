#pragma once
// One exchange over an easy handle: a request sent, the head judged, the body read up to its
// cap. Redirects are the client's business; here a redirect only stops the exchange at the head.

#include <chrono>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "http/client.hpp"

namespace zuv::http {

struct Exchange {
    Method method = Method::get;
    std::string url;
    const std::vector<Header>* headers = nullptr;
    const std::optional<std::string>* body = nullptr;
    std::size_t body_limit = 0;
    const std::string* user_agent = nullptr;
    const std::string* protocols = nullptr;
    std::optional<std::chrono::milliseconds> connect_timeout;
    std::optional<std::chrono::milliseconds> timeout; // for this exchange
    // The target of a redirect to follow, given the head; empty or none: no redirect.
    std::function<std::optional<std::string>(const ResponseHead&)> redirect_target;
    const std::function<bool(const ResponseHead&)>* accept_head = nullptr;
    const std::function<void(std::size_t, const ResponseHead&)>* on_body_piece = nullptr;
};

struct ExchangeResult {
    Response response;
    std::optional<std::string> redirect; // set: the body was left unread, follow this target
};

[[nodiscard]] std::expected<ExchangeResult, Failure> run_exchange(CURL* easy,
                                                                  const Exchange& exchange);

} // namespace zuv::http
