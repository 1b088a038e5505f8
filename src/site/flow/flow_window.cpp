/*
 * Opens and closes the single flow window, which is found by its label. Opening destroys an
 * earlier window, makes the flow's id and shared record, and hands the shell a window whose
 * handlers hold that record or parts of it. A flow that starts blank then gets the session's
 * cookie and only afterwards goes to its URL. Each step waits for the shell's answer, and a
 * failure of the id or of a later step is returned as an error.
 */
#include "site/flow/flow_window.hpp"

#include <atomic>
#include <future>
#include <utility>

#include "config/peer_config.hpp"
#include "platform/uuid.hpp"
#include "site/client/session_cookie.hpp"
#include "site/client/site_address.hpp"
#include "site/flow/active_flow.hpp"
#include "site/flow/flow_handlers.hpp"
#include "site/flow/outside_hosts.hpp"
#include "site/flow/shell_answer.hpp"
#include "url/url.hpp"

namespace zuv::site::flow {
namespace {

// Gives a flow that needs the session a window to put the cookie in before the site is asked for
// anything.
constexpr char blank_page[] = "about:blank";
constexpr char gone_text[] = "the shell went away";

// A base URL that does not parse gives an empty host.
std::string host_of_site(std::string_view base_url) {
    const auto url = url::parse_url(base_url);
    return url ? url->host : std::string();
}

// The registered configuration is used when there is one; otherwise one is built for this call.
OutsideHosts outside_hosts_of(shell::AppHandle& app) {
    const auto peers = app.states().get<config::PeerConfig>();
    return outside_hosts(peers ? *peers : config::build_peer_config());
}

// Does nothing when no window has the label. The old window's own handler reports its flow as
// closed or cancelled if that flow had not ended yet.
void destroy_existing(shell::PageWindows& windows) {
    const auto existing = shell_answer<std::optional<shell::PageWindowId>>(
        windows.find(flow_window_label), std::nullopt);
    if (existing) {
        (void)shell_answer(windows.destroy(*existing), false);
    }
}

// The navigation handler shares the whole record, which it needs to start the completion; the
// others copy only the parts they use. Both it and the window event handler reach the same `ended`
// flag, so an end page and a destruction cannot both decide the outcome. `flow->app` must not be
// null.
shell::PageWindowHandlers flow_handlers(std::shared_ptr<const ActiveFlow> flow) {
    shell::AppHandle& app = *flow->app;
    const std::string id = flow->id;
    const FlowKind kind = flow->rules.kind;
    const std::string site_host = flow->rules.site_host;
    std::shared_ptr<std::atomic<bool>> ended = flow->ended;
    return shell::PageWindowHandlers{
        .navigation = [flow](const std::string& url) { return handle_flow_navigation(*flow, url); },
        .new_window = [&app, id,
                       kind](const std::string& url) { block_flow_popup(app, id, kind, url); },
        .page_title =
            [kind, site_host](const std::string& url) {
                return flow_window_title(kind, site_host, url);
            },
        .window_event =
            [&app, id, kind, ended](shell::PageWindowEvent event) {
                handle_flow_window_event(app, id, kind, *ended, event);
            },
    };
}

} // namespace

// The cookie is marked secure unless the site is reached over plain http, where a secure cookie
// would not normally be sent. "Lax" still lets it go along when an outside page leads back to the
// site by an ordinary top-level navigation, and `http_only` keeps it from page scripts.
shell::PageCookie flow_session_cookie(std::string_view base_url, std::string token) {
    return shell::PageCookie{
        .name = std::string(session_cookie_name),
        .value = std::move(token),
        .domain = host_of_site(base_url),
        .path = "/",
        .secure = !read_site_address(base_url).plain_http,
        .http_only = true,
        .same_site = shell::SameSite::lax,
    };
}

std::expected<std::string, SiteError> open_flow_window(shell::AppHandle& app,
                                                       std::shared_ptr<SiteClient> client,
                                                       FlowKind kind, std::string flow_url,
                                                       std::string provider, bool start_blank) {
    shell::PageWindows& windows = app.page_windows();
    // The earlier window is gone, its label free, before the new one is made.
    destroy_existing(windows);

    // A failure here returns with the earlier window already destroyed and no new one opened.
    auto id = platform::new_uuid_v4();
    if (!id) {
        return std::unexpected(wrap_runtime_error("window", id.error()));
    }
    const std::string site_host = host_of_site(client->base_url());
    // The record is const once built, yet `ended` can still change, because the record holds only
    // a pointer to the flag.
    auto flow = std::make_shared<const ActiveFlow>(ActiveFlow{
        .id = *id,
        .rules = FlowRules{.kind = kind,
                           .provider = std::move(provider),
                           .site_host = site_host,
                           .hosts = outside_hosts_of(app)},
        .ended = std::make_shared<std::atomic<bool>>(false),
        .client = client,
        .app = &app,
    });
    // The handlers go in with the specification, and `flow_url` is copied rather than moved
    // because the navigation below may still need it.
    shell::PageWindowSpec spec{
        .label = flow_window_label,
        .first_url = start_blank ? std::string(blank_page) : flow_url,
        .title = flow_window_title(kind, site_host),
        .inner_size = flow_window_size,
        .minimum_inner_size = flow_window_minimum_size,
        .owner_label = std::string(shell::main_window_label),
        .handlers = flow_handlers(flow),
    };
    using Opened = std::expected<shell::PageWindowId, std::string>;
    const Opened window =
        shell_answer<Opened>(windows.open(std::move(spec)), std::unexpected(gone_text));
    if (!window) {
        return std::unexpected(wrap_runtime_error("window", window.error()));
    }
    // A sign-in is already on its URL and gets no cookie: its session is what the flow is meant to
    // bring back.
    if (!start_blank) {
        return *id;
    }
    // The site's first page is asked for with the session's cookie in place.
    using Done = std::expected<void, std::string>;
    // Without a stored session the cookie is skipped and the flow still goes to its URL. With one,
    // the cookie must be in place before the navigation, or the first request would go out without
    // it.
    if (auto token = client->read_session_token()) {
        const Done set = shell_answer<Done>(
            windows.set_cookie(*window, flow_session_cookie(client->base_url(), std::move(*token))),
            std::unexpected(gone_text));
        if (!set) {
            return std::unexpected(wrap_runtime_error("cookie", set.error()));
        }
    }
    const Done navigated = shell_answer<Done>(windows.navigate(*window, std::move(flow_url)),
                                              std::unexpected(gone_text));
    if (!navigated) {
        return std::unexpected(wrap_runtime_error("window", navigated.error()));
    }
    // The same id is in the events of this flow, so the caller can match them to this call.
    return *id;
}

// Sends no event itself; the window's destruction handler does that.
void close_flow_window(shell::AppHandle& app) {
    destroy_existing(app.page_windows());
}

} // namespace zuv::site::flow
