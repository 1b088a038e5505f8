#pragma once
// The handlers of a flow window, each holding only what it needs. They run on the window thread
// and return at once: nothing here waits for the network or for the window's cookie store.

#include <atomic>
#include <string>
#include <string_view>

#include "shell/app_handle.hpp"
#include "site/flow/active_flow.hpp"
#include "site/flow/flow_kind.hpp"

namespace zuv::site::flow {

// Navigation: loads what the rules allow; a refused page is reported as "blocked" (its host when
// it has one) and refused. On an end page the first to end the flow starts the completion on a
// thread of its own; the end page itself is refused either way.
bool handle_flow_navigation(const ActiveFlow& flow, const std::string& url);

// New windows: nothing opens; "blocked" with code "popup" and the requested URL's host. The flow
// goes on, and `ended` is not looked at.
void block_flow_popup(shell::AppHandle& app, const std::string& id, FlowKind kind,
                      std::string_view url);

// Window events: on its destruction the first to end the flow reports it as "closed" (a page)
// or "cancelled" (every other kind). A close request needs nothing: it is never refused.
void handle_flow_window_event(shell::AppHandle& app, const std::string& id, FlowKind kind,
                              std::atomic<bool>& ended, shell::PageWindowEvent event);

// The title on each page load: "ZUV skills · " and the kind's part, then " · " and the page's
// host when it has one.
std::string flow_window_title(FlowKind kind, std::string_view site_host,
                              std::string_view page_url = {});

} // namespace zuv::site::flow
