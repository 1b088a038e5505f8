/*
 * Builds an HTTP client bound to one API host and sends GET requests through it within a shared
 * time budget. Building stamps the current time, and github_api_get measures the budget from that
 * stamp with the same clock, so all requests of one client draw on it together. The JSON variant
 * adds status and parse checks on top. Failures come back as an empty optional without a reason.
 */
#include "github/github_client.hpp"

#include <utility>

#include "http/user_agents.hpp"

namespace zuv::github {
namespace {

constexpr std::size_t most_visited_before_redirect = 2;

} // namespace

bool github_redirect_policy(std::string_view target, std::span<const std::string> visited,
                            const url::Url& api) {
    // HttpClient counts the URL that has just answered as visited, so the sizes at successive
    // redirects are 1, 2 and 3, and the third is refused.
    if (visited.size() > most_visited_before_redirect) {
        return false;
    }
    const auto parsed = url::parse_url(target);
    return parsed && parsed->scheme == api.scheme && parsed->host == api.host;
}

std::optional<GithubClient> build_github_client(std::string_view api_base, http::Clock clock) {
    auto api = url::parse_url(api_base);
    if (!api || !api->has_host()) {
        return std::nullopt;
    }
    if (!clock) {
        clock = [] { return std::chrono::steady_clock::now(); };
    }
    auto http = http::HttpClient::build(http::ClientSettings{
        .user_agent = std::string(http::program_user_agent()),
        .connect_timeout = github_connect_timeout,
        .total_timeout = github_request_timeout,
        .redirects =
            [api = *api](std::string_view target, std::span<const std::string> visited) {
                // Works on its own copy of the parsed address, since the rule lives on in the
                // client after this function returns.
                return github_redirect_policy(target, visited, api);
            },
        .clock = clock,
    });
    if (!http) {
        return std::nullopt;
    }
    std::string base(api_base);
    // Paths begin with "/", so a slash kept here would be doubled.
    while (base.ends_with('/')) {
        base.pop_back();
    }
    // Read before the return statement, where `clock` is moved from and the order of the arguments
    // is not fixed.
    const auto built = clock();
    return GithubClient(std::move(*http), std::move(base), std::move(clock), built);
}

std::optional<ApiAnswer> github_api_get(const GithubClient& client, std::string_view path) {
    // Only the start is limited: a request begun at exactly 12 s still goes out and may use its
    // own 6 s.
    if (client.clock()() - client.built() > github_budget) {
        return std::nullopt;
    }
    const http::Request request{
        .method = http::Method::get,
        .url = client.api_base() + std::string(path),
        .headers = {{"Accept", "application/vnd.github+json"},
                    {"X-GitHub-Api-Version", "2022-11-28"}},
        .body = std::nullopt,
        .body_limit = github_body_limit,
        .accept_head =
            [](const http::ResponseHead& head) {
                const auto declared = head.content_length();
                // An answer that declares no length passes here and is held to the limit by
                // `body_limit` while it is read.
                return !declared || *declared <= github_body_limit;
            },
    };
    auto response = client.http().send(request);
    if (!response || response->body_state != http::BodyState::complete) {
        return std::nullopt;
    }
    return ApiAnswer{.status = response->head.status, .body = std::move(response->body)};
}

std::optional<nlohmann::json> github_api_get_json(const GithubClient& client,
                                                  std::string_view path) {
    const auto answer = github_api_get(client, path);
    if (!answer || answer->status != 200) {
        return std::nullopt;
    }
    // The last argument turns exceptions off, so bad JSON gives a discarded value that is tested
    // next.
    nlohmann::json body = nlohmann::json::parse(answer->body, nullptr, false);
    if (body.is_discarded()) {
        return std::nullopt;
    }
    return body;
}

} // namespace zuv::github
