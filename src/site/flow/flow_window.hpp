#pragma once
// The one flow window, labelled "site-flow": opened over window "main" on the flow's start page,
// with the handlers of its flow, and the session cookie handed over before the site's first page
// is asked for. Opening a flow destroys the window of the one before, whose own handler then
// reports it unless it had ended.

#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include "shell/app_handle.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/flow/flow_kind.hpp"

namespace zuv::site::flow {

inline constexpr char flow_window_label[] = "site-flow";
inline constexpr shell::Size flow_window_size{560, 780};
inline constexpr shell::Size flow_window_minimum_size{420, 560};

// `zuv_session` with the token, for the site's host alone, path "/", HttpOnly, SameSite Lax and
// no expiry; Secure, except in a test build toward a site on plain loopback http, where the web
// view would never send a Secure cookie.
shell::PageCookie flow_session_cookie(std::string_view base_url, std::string token);

// Opens the window for a flow of this kind on this URL; with `start_blank` it starts on
// "about:blank", gets the stored session's cookie and only then goes to the URL. The answer is
// the flow's id, or `internal` "window" or "cookie" with the shell's text (a failure after the
// window was made leaves it open on "about:blank").
[[nodiscard]] std::expected<std::string, SiteError>
open_flow_window(shell::AppHandle& app, std::shared_ptr<SiteClient> client, FlowKind kind,
                 std::string flow_url, std::string provider, bool start_blank);

// Destroys the flow window when there is one; its handler reports the flow unless it had ended.
void close_flow_window(shell::AppHandle& app);

} // namespace zuv::site::flow
