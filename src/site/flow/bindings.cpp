#include "site/flow/bindings.hpp"

#include <expected>
#include <memory>
#include <string>

#include "dispatch/bind.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/flow/flow_request.hpp"
#include "site/flow/flow_url.hpp"
#include "site/flow/flow_window.hpp"

namespace zuv::site::flow {

void bind_flow_commands(dispatch::CommandBindings& bindings) {
    // Neither runs a job of the site frame nor compares the session generation: the outcome
    // of a flow comes later, as "site-flow".
    dispatch::bind<"site_flow_open">(
        bindings,
        [](shell::AppHandle& app, SiteClient& client,
           const FlowRequest& request) -> std::expected<std::string, SiteError> {
            auto target = build_flow_url(client.base_url(), request);
            if (!target) {
                return std::unexpected(std::move(target.error()));
            }
            // Linking the payment platform needs a signed-in user; no window is touched.
            if (target->kind == FlowKind::connectWhop && !client.read_session_token()) {
                return std::unexpected(site_error(SiteErrorKind::unauthenticated));
            }
            // The completion outlives the call: it holds the registered client itself.
            std::shared_ptr<SiteClient> shared = app.states().get<SiteClient>();
            const bool start_blank = target->kind != FlowKind::signIn;
            return open_flow_window(app, std::move(shared), target->kind, std::move(target->url),
                                    std::move(target->provider), start_blank);
        });
    dispatch::bind<"site_flow_close">(bindings,
                                      [](shell::AppHandle& app) { close_flow_window(app); });
}

} // namespace zuv::site::flow
