#include "site/commands/bindings.hpp"

#include <expected>

#include "dispatch/bind.hpp"
#include "site/client/session_view.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"

namespace zuv::site::commands {

void bind_account_commands(dispatch::CommandBindings& bindings) {
    // The stored session as it stands: no request, no job of its own and no "site-session".
    dispatch::bind<"site_session">(bindings,
                                   [](SiteClient& client) -> std::expected<SessionView, SiteError> {
                                       return client.snapshot_session();
                                   });
}

} // namespace zuv::site::commands
