#pragma once
// The GitHub REST API client of one pin check or one recipe derivation: 3 s to connect, 6 s
// per request, at most two redirects within the API host, answers of at most 4 MiB, and no
// request started later than 12 s after the client was built.
//
//   auto client = build_github_client(peers.githubApi);
//   if (!client) return unchecked;
//   auto answer = github_api_get(*client, "/repos/" + repo); // repo checked by the caller
//   if (answer && answer->status == 200) { ... answer->body ... }

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "http/client.hpp"
#include "url/url.hpp"

namespace zuv::github {

inline constexpr std::chrono::milliseconds github_connect_timeout{3000};
inline constexpr std::chrono::milliseconds github_request_timeout{6000};
inline constexpr std::chrono::milliseconds github_budget{12000};
inline constexpr std::size_t github_body_limit = 4 * 1024 * 1024;

class GithubClient {
public:
    GithubClient(http::HttpClient http, std::string api_base, http::Clock clock,
                 std::chrono::steady_clock::time_point built)
        : http_(std::move(http)), api_base_(std::move(api_base)), clock_(std::move(clock)),
          built_(built) {}

    const http::HttpClient& http() const { return http_; }
    const std::string& api_base() const { return api_base_; }
    const http::Clock& clock() const { return clock_; }
    std::chrono::steady_clock::time_point built() const { return built_; }

private:
    http::HttpClient http_;
    std::string api_base_; // scheme and host of the REST API, without a trailing "/"
    http::Clock clock_;
    std::chrono::steady_clock::time_point built_;
};

// A client for the REST API at `api_base` (PeerConfig::githubApi), or none when the address is
// no absolute URL or the HTTP client cannot be built. `clock` (the steady clock when empty)
// times the budget and the requests.
std::optional<GithubClient> build_github_client(std::string_view api_base, http::Clock clock = {});

struct ApiAnswer {
    long status = 0;
    std::string body;
};

// GET of the API base followed by `path` (which begins with "/" and is inserted unencoded, so
// every value in it must have passed its form check). None: the budget is spent, the request
// failed or timed out, or the body is (or is declared) larger than 4 MiB. Any status is given.
std::optional<ApiAnswer> github_api_get(const GithubClient& client, std::string_view path);

// The body of a 200 answer as JSON; none for any other status, a body that is not JSON, or
// no answer at all.
std::optional<nlohmann::json> github_api_get_json(const GithubClient& client,
                                                  std::string_view path);

// Follows a redirect only when at most two URLs were visited before it and the target has the
// API's scheme (https; the loopback peers of tests may use http) and exactly its host.
bool github_redirect_policy(std::string_view target, std::span<const std::string> visited,
                            const url::Url& api);

} // namespace zuv::github
