#pragma once
// The completion of an ended flow, on a thread of its own: for a completed sign-in it takes the
// session cookie out of the window's store, stores it and confirms it with api/me, then tells
// "main" "site-session"; then "site-flow" with the outcome; then the window goes. It waits for
// the window's cookie store and for the site, neither of which the window thread may wait for.

#include <memory>
#include <optional>
#include <string>

#include "shell/app_handle.hpp"
#include "site/client/site_client.hpp"
#include "site/flow/flow_event.hpp"
#include "site/flow/flow_kind.hpp"

namespace zuv::site::flow {

void site_flow_watch(shell::AppHandle& app, const std::shared_ptr<SiteClient>& client,
                     const std::string& id, FlowKind kind, FlowStatus status,
                     const std::optional<std::string>& code);

// Runs site_flow_watch on a new thread, never joined. When no thread can be had, the outcome is
// reported from here without the sign-in's cookie (a sign-in then fails with "session"), and
// the window is left for the user to close.
void start_flow_watch(shell::AppHandle& app, std::shared_ptr<SiteClient> client, std::string id,
                      FlowKind kind, FlowStatus status, std::optional<std::string> code);

} // namespace zuv::site::flow
