#include "site/support/commands/support_bindings.hpp"

#include <expected>
#include <string>

#include "dispatch/bind.hpp"
#include "site/support/commands/support_jobs.hpp"

namespace zuv::site::support {

void bind_support_commands(dispatch::CommandBindings& bindings) {
    dispatch::bind<"site_support_desk">(
        bindings, [](SiteClient& client) -> std::expected<SupportDesk, SiteError> {
            return desk_job(client);
        });
    dispatch::bind<"site_ticket">(
        bindings,
        [](SiteClient& client, const std::string& id) -> std::expected<TicketThread, SiteError> {
            return ticket_job(client, id);
        });
    dispatch::bind<"site_ticket_create">(
        bindings,
        [](SiteClient& client, const NewTicket& ticket) -> std::expected<CreatedTicket, SiteError> {
            return create_ticket_job(client, ticket);
        });
    dispatch::bind<"site_ticket_reply">(
        bindings,
        [](SiteClient& client, const std::string& id, const std::string& body)
            -> std::expected<void, SiteError> { return reply_ticket_job(client, id, body); });
    dispatch::bind<"site_ticket_close">(
        bindings, [](SiteClient& client, const std::string& id) -> std::expected<void, SiteError> {
            return close_ticket_job(client, id);
        });
    dispatch::bind<"site_ticket_allow_public">(
        bindings, [](SiteClient& client, const std::string& id) -> std::expected<void, SiteError> {
            return allow_public_job(client, id);
        });
}

} // namespace zuv::site::support
