/*
 * Fills the given table with eight commands, each a name fixed at compile time and a lambda that
 * hands its arguments unchanged to one job. The lambdas capture nothing and the client comes in
 * with each call, so no state is held here. No argument is checked at this level: a bad value
 * reaches the job as the caller gave it, and the job's error goes back untouched.
 */
#include "site/people/commands/network_bindings.hpp"

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "dispatch/bind.hpp"
#include "site/people/commands/finding_jobs.hpp"
#include "site/people/commands/tie_jobs.hpp"

namespace zuv::site::people {

using OptionalText = std::optional<std::string>;

void bind_people_network_commands(dispatch::CommandBindings& bindings) {
    dispatch::bind<"site_people_directory">(
        bindings,
        [](SiteClient& client, const std::string& view, const OptionalText& after)
            -> std::expected<CursorPage, SiteError> { return directory_job(client, view, after); });
    dispatch::bind<"site_people_search">(
        bindings,
        [](SiteClient& client, const std::string& q) -> std::expected<PeopleSearchPage, SiteError> {
            return search_job(client, q);
        });
    // `user` and `action` are both strings, so a swapped pair would still compile; the order must
    // follow that of `connect_job`.
    dispatch::bind<"site_people_connect">(
        bindings,
        [](SiteClient& client, const std::string& user,
           const std::string& action) -> std::expected<ConnectionResult, SiteError> {
            return connect_job(client, user, action);
        });
    // `before` stays optional on its way through, so the job can tell an absent cursor from an
    // empty one.
    dispatch::bind<"site_people_connections">(
        bindings,
        [](SiteClient& client, const std::string& list,
           const OptionalText& before) -> std::expected<ConnectionPage, SiteError> {
            return connections_job(client, list, before);
        });
    dispatch::bind<"site_people_connection_states">(
        bindings,
        [](SiteClient& client,
           const std::vector<std::string>& users) -> std::expected<ConnectionStates, SiteError> {
            return connection_states_job(client, users);
        });
    dispatch::bind<"site_people_block">(
        bindings,
        [](SiteClient& client, const std::string& user, const OptionalText& kind)
            -> std::expected<BlockResult, SiteError> { return block_job(client, user, kind); });
    dispatch::bind<"site_people_blocks">(
        bindings,
        [](SiteClient& client, const OptionalText& before) -> std::expected<BlockPage, SiteError> {
            return blocks_job(client, before);
        });
    // Success carries no value, only the fact that the job did not fail. The three texts must keep
    // this order, as the compiler would not notice `user` and `reason` changing places.
    dispatch::bind<"site_people_report">(
        bindings,
        [](SiteClient& client, const std::string& user, const std::string& reason,
           const OptionalText& note) -> std::expected<void, SiteError> {
            return report_job(client, user, reason, note);
        });
}

} // namespace zuv::site::people
