/*
 * Registers the support, update and benchmark commands by name, each with a small lambda that
 * hands the client and the arguments to one job and returns its result. No argument is checked or
 * changed here: for the ticket commands that is the work of the jobs, which also test for the
 * session before they send. The names are the keys of the command table, so a changed name must
 * also change wherever the command is called.
 */
#include "site/support/commands/support_bindings.hpp"

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "dispatch/bind.hpp"
#include "site/support/commands/support_jobs.hpp"
#include "site/support/updates/update_jobs.hpp"

namespace zuv::site::support {

// The lambdas capture nothing, so no local of this function has to outlive the call. The client
// reaches them as a parameter.
void bind_support_commands(dispatch::CommandBindings& bindings) {
    dispatch::bind<"site_support_desk">(
        bindings, [](SiteClient& client) -> std::expected<SupportDesk, SiteError> {
            return desk_job(client);
        });
    // The id is passed on as it came. ticket_job trims it, lowers it and refuses a malformed one
    // before any request.
    dispatch::bind<"site_ticket">(
        bindings,
        [](SiteClient& client, const std::string& id) -> std::expected<TicketThread, SiteError> {
            return ticket_job(client, id);
        });
    // The ticket arrives as one record, read by the schema of NewTicket, so a new field belongs
    // there and not in this parameter list.
    dispatch::bind<"site_ticket_create">(
        bindings,
        [](SiteClient& client, const NewTicket& ticket) -> std::expected<CreatedTicket, SiteError> {
            return create_ticket_job(client, ticket);
        });
    // Success carries no value: the job needs the site's reply to be JSON but drops its content.
    dispatch::bind<"site_ticket_reply">(
        bindings,
        [](SiteClient& client, const std::string& id, const std::string& body)
            -> std::expected<void, SiteError> { return reply_ticket_job(client, id, body); });
    dispatch::bind<"site_ticket_close">(
        bindings, [](SiteClient& client, const std::string& id) -> std::expected<void, SiteError> {
            return close_ticket_job(client, id);
        });
    // Shares its path with closing a ticket: both jobs go through act_on_ticket and differ in the
    // action word they post.
    dispatch::bind<"site_ticket_allow_public">(
        bindings, [](SiteClient& client, const std::string& id) -> std::expected<void, SiteError> {
            return allow_public_job(client, id);
        });
    dispatch::bind<"site_skill_updates">(bindings,
                                         [](SiteClient& client, const std::string& skill)
                                             -> std::expected<std::vector<UpdateRow>, SiteError> {
                                             return skill_updates_job(client, skill);
                                         });
    dispatch::bind<"site_community_updates">(
        bindings,
        [](SiteClient& client,
           const std::string& id) -> std::expected<std::vector<UpdateRow>, SiteError> {
            return community_updates_job(client, id);
        });
    dispatch::bind<"site_my_updates">(
        bindings, [](SiteClient& client) -> std::expected<std::vector<UpdateRow>, SiteError> {
            return my_updates_job(client);
        });
    // The version may be absent. It is handed on in that state, with no default put in here, so
    // the job can tell an absent version from an empty one.
    dispatch::bind<"site_announce_update">(
        bindings,
        [](SiteClient& client, const std::string& skill, const std::optional<std::string>& version,
           const std::string& note) -> std::expected<AnnounceResult, SiteError> {
            return announce_update_job(client, skill, version, note);
        });
    dispatch::bind<"site_benchmark_summary">(
        bindings, [](SiteClient& client) -> std::expected<BenchmarkSummary, SiteError> {
            return benchmark_summary_job(client);
        });
}

} // namespace zuv::site::support
