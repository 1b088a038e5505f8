/*
 * Sends a request over pooled curl handles and follows redirects in its own loop, one exchange per
 * hop, so that method, headers and body can change in between. Each hop takes a handle from the
 * pool and gives it back before the result is looked at. Copies of a client share settings, pool
 * and the hold on libcurl through one pointer. A single deadline covers all hops of a send, and
 * the first exchange that yields no redirect supplies the response.
 */
#include "http/client.hpp"

#include <algorithm>
#include <utility>

#include "http/curl_handles.hpp"
#include "http/exchange.hpp"
#include "http/header_text.hpp"
#include "http/redirect_target.hpp"

namespace zuv::http {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// However willing a policy is, a request follows no more redirects than this.
constexpr std::size_t most_redirects = 10;

// Headers that carry the caller's credentials stay with the origin they were meant for.
void drop_credentials(std::vector<Header>& headers) {
    std::erase_if(headers, [](const Header& header) {
        return same_name(header.name, "Authorization") || same_name(header.name, "Cookie") ||
               same_name(header.name, "Proxy-Authorization");
    });
}

// Takes in codes such as 304 as well; those are followed only if they also carry a Location.
bool is_redirect(long status) {
    return status >= 300 && status <= 399;
}

} // namespace

struct HttpClient::Shared {
    Shared(ClientSettings settings_in, CurlGlobal global_in)
        : settings(std::move(settings_in)), global(std::move(global_in)) {}

    ClientSettings settings;
    CurlGlobal global;
    EasyPool pool; // after `global`: its handles are closed before libcurl is let go
};

HttpClient::HttpClient(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

std::expected<HttpClient, std::string> HttpClient::build(ClientSettings settings) {
    auto global = CurlGlobal::acquire();
    if (!global) {
        return std::unexpected(std::move(global.error()));
    }
    if (!settings.clock) {
        settings.clock = [] { return steady_clock::now(); };
    }
    auto shared = std::make_shared<Shared>(std::move(settings), std::move(*global));
    // Making one handle now reports a curl that cannot start as an error of build instead of the
    // first send; the handle then waits in the pool.
    EasyHandle first = shared->pool.take();
    if (!first) {
        return std::unexpected(std::string("HTTP client could not be initialised"));
    }
    shared->pool.give_back(std::move(first));
    return HttpClient(std::move(shared));
}

const ClientSettings& HttpClient::settings() const {
    return shared_->settings;
}

std::expected<Response, Failure> HttpClient::send(const Request& request) const {
    const ClientSettings& settings = shared_->settings;
    // Stays empty without a total timeout, and then no exchange is given a time limit of this
    // kind.
    std::optional<steady_clock::time_point> deadline;
    if (settings.total_timeout) {
        deadline = settings.clock() + *settings.total_timeout;
    }

    // Working copies, because a redirect may rewrite them while the caller's request must stay as
    // it was.
    Method method = request.method;
    std::vector<Header> headers = request.headers;
    std::optional<std::string> body = request.body;
    std::vector<std::string> visited;
    std::string url = request.url;

    for (;;) {
        // Recorded before the exchange, so the redirect policy finds the current URL as the last
        // entry and sees a size of 1 at the first redirect.
        visited.push_back(url);
        Exchange exchange{
            .method = method,
            .url = url,
            .headers = &headers,
            .body = &body,
            .body_limit = request.body_limit,
            .user_agent = &settings.user_agent,
            .protocols = &settings.protocols,
            .connect_timeout = settings.connect_timeout,
            .timeout = std::nullopt,
            .redirect_target = nullptr,
            .accept_head = &request.accept_head,
            .on_body_piece = &request.on_body_piece,
        };
        if (deadline) {
            // Each hop gets only what is left: with 6000 ms in total and 4500 ms used, the next
            // has 1500 ms. Rounding up makes 0.4 ms count as 1 ms and not as spent.
            const auto left = std::chrono::ceil<milliseconds>(*deadline - settings.clock());
            if (left <= milliseconds::zero()) {
                return std::unexpected(Failure{FailureKind::timeout,
                                               "Operation timed out after " +
                                                   std::to_string(settings.total_timeout->count()) +
                                                   " milliseconds"});
            }
            exchange.timeout = left;
        }
        if (settings.redirects) {
            // Captures locals by reference, which is sound because the exchange is run and dropped
            // within this turn of the loop.
            exchange.redirect_target = [&](const ResponseHead& head) -> std::optional<std::string> {
                const auto location = head.header("Location");
                // At the tenth redirect `visited` holds 10 entries and may go on; at the eleventh
                // it holds 11 and stops, whatever the policy would say.
                if (!is_redirect(head.status) || !location || visited.size() > most_redirects) {
                    return std::nullopt;
                }
                // A Location may be relative, so it is resolved against the current URL first and
                // the policy judges the full target.
                auto target = resolve_location(url, *location);
                if (!target || !settings.redirects(*target, visited)) {
                    return std::nullopt;
                }
                return target;
            };
        }

        EasyHandle handle = shared_->pool.take();
        if (!handle) {
            return std::unexpected(
                Failure{FailureKind::invalid_request, "HTTP client could not be initialised"});
        }
        auto result = run_exchange(handle.get(), exchange);
        // Comes before the error check so that a failed exchange returns its handle too.
        shared_->pool.give_back(std::move(handle));
        if (!result) {
            return std::unexpected(std::move(result.error()));
        }
        if (!result->redirect) {
            return std::move(result->response);
        }

        const long status = result->response.head.status;
        // A 303 turns every method but HEAD into GET, while 301 and 302 do so only for POST. Other
        // codes, 307 and 308 among them, repeat the method and body unchanged.
        const bool to_get = (status == 303 && method != Method::head) ||
                            ((status == 301 || status == 302) && method == Method::post);
        if (to_get) {
            method = Method::get;
            body.reset();
        }
        // Compared while `url` still names the hop just made. The headers are removed from the
        // working copy, so a later redirect back to the first origin does not bring them back.
        if (!same_origin(url, *result->redirect)) {
            drop_credentials(headers);
        }
        url = std::move(*result->redirect);
    }
}

} // namespace zuv::http
