/*
 * Finishes a flow whose end page was reached, once the navigation handler has won the `ended`
 * flag. The window is looked up first, because a sign-in's cookie must be read while the window
 * still exists. The events follow, the session before the outcome, and the window is destroyed
 * last. That destruction finds `ended` already true, so its handler sends no second outcome.
 */
#include "site/flow/flow_watch.hpp"

#include <cstdio>
#include <future>
#include <system_error>
#include <thread>
#include <utility>

#include "json/record.hpp"
#include "site/client/fetch_me.hpp"
#include "site/client/session_cookie.hpp"
#include "site/flow/flow_window.hpp"
#include "site/flow/shell_answer.hpp"

namespace zuv::site::flow {
namespace {

// Takes the window's `zuv_session` cookie as the stored session and confirms it with api/me.
bool take_session(shell::PageWindows& windows, std::optional<shell::PageWindowId> window,
                  SiteClient& client) {
    if (!window) {
        return false;
    }
    using Cookies = std::expected<std::vector<shell::CookieValue>, std::string>;
    // Blocks until the shell answers; the second argument is the result to use when no answer
    // comes.
    const Cookies cookies = shell_answer<Cookies>(windows.cookies(*window, client.base_url() + "/"),
                                                  std::unexpected("the window is gone"));
    if (!cookies) {
        return false;
    }
    const shell::CookieValue* session = nullptr;
    for (const shell::CookieValue& cookie : *cookies) {
        if (cookie.name == session_cookie_name) {
            session = &cookie;
            break;
        }
    }
    // The null test comes first, as no cookie may have matched. A token the client does not accept
    // ends the attempt before the site is asked.
    if (session == nullptr || !client.accept_flow_token(session->value)) {
        return false;
    }
    // An answer alone is not enough: it must also name a user, or the sign-in counts as failed.
    const auto me = fetch_me(client);
    return me.has_value() && me->user.has_value();
}

void emit_session(shell::AppHandle& app, const SiteClient& client) {
    app.emit(shell::main_window_label, session_event_name,
             json::to_raw_value(client.snapshot_session()));
}

} // namespace

void site_flow_watch(shell::AppHandle& app, const std::shared_ptr<SiteClient>& client,
                     const std::string& id, FlowKind kind, FlowStatus status,
                     const std::optional<std::string>& code) {
    shell::PageWindows& windows = app.page_windows();
    const std::optional<shell::PageWindowId> window =
        shell_answer<std::optional<shell::PageWindowId>>(windows.find(flow_window_label),
                                                         std::nullopt);
    // A copy, since `code` is const and a failed sign-in replaces the reason.
    std::optional<std::string> reason = code;
    if (kind == FlowKind::signIn && status == FlowStatus::completed) {
        // Nothing is undone on a failure: a session stored on the way stays stored, unless
        // api/me itself forgot it.
        if (!take_session(windows, window, *client)) {
            status = FlowStatus::failed;
            reason = "session";
        }
        // Sent after a failure too, because the attempt may have changed the stored session, and
        // before "site-flow", so that "main" is told of the session before the outcome.
        emit_session(app, *client);
    }
    emit_flow_event(app, FlowEvent{.id = id, .flow = kind, .status = status, .code = reason});
    if (window) {
        (void)shell_answer(windows.destroy(*window), false);
    }
}

void start_flow_watch(shell::AppHandle& app, std::shared_ptr<SiteClient> client, std::string id,
                      FlowKind kind, FlowStatus status, std::optional<std::string> code) {
    try {
        // The thread is detached and outlives this call, so it holds its own copies, the shared
        // client included. Only `app` is held by reference, and it must outlive the thread.
        // Copying rather than moving also leaves the parameters whole for the handler below.
        std::thread([&app, client, id, kind, status, code] {
            site_flow_watch(app, client, id, kind, status, code);
        }).detach();
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "ZUV skills could not finish a site flow: %s\n", error.what());
        // The cookie cannot be waited for on this thread, so a completed sign-in is turned into a
        // failure. Other outcomes need no cookie and are reported unchanged: a completed
        // "connectWhop" stays completed.
        if (kind == FlowKind::signIn && status == FlowStatus::completed) {
            status = FlowStatus::failed;
            code = "session";
            emit_session(app, *client);
        }
        emit_flow_event(app, FlowEvent{.id = id, .flow = kind, .status = status, .code = code});
    }
}

} // namespace zuv::site::flow
