#pragma once
// The jobs of the ties between people: connection steps, the connection lists and states,
// blocks and mutes with their list, and reports of a person. The lists and states need a stored
// session and send nothing without one; the steps (connect, block, report) are sent all the
// same, and the site's refusal comes back as the request core maps it.

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/people/records/connections.hpp"

namespace zuv::site::people {

// `action` one of "request", "cancel", "accept", "decline", "remove" with the user `user`.
[[nodiscard]] std::expected<ConnectionResult, SiteError>
connect_job(SiteClient& client, const std::string& user, const std::string& action);

// One page of the list "in", "out" or "on", older than the `before` cursor when given.
[[nodiscard]] std::expected<ConnectionPage, SiteError>
connections_job(SiteClient& client, const std::string& list,
                const std::optional<std::string>& before);

// The states with the valid ids among `users` (a repeat of the id before it dropped, the first
// 50 kept); none left answers no states without asking.
[[nodiscard]] std::expected<ConnectionStates, SiteError>
connection_states_job(SiteClient& client, const std::vector<std::string>& users);

// Blocks ("engel") or mutes ("sessiz") the user; no kind lifts whichever is set.
[[nodiscard]] std::expected<BlockResult, SiteError>
block_job(SiteClient& client, const std::string& user, const std::optional<std::string>& kind);

// One page of the blocked and muted people.
[[nodiscard]] std::expected<BlockPage, SiteError>
blocks_job(SiteClient& client, const std::optional<std::string>& before);

// Reports the user with a reason and an optional note; the site's reply is not used.
[[nodiscard]] std::expected<void, SiteError> report_job(SiteClient& client, const std::string& user,
                                                        const std::string& reason,
                                                        const std::optional<std::string>& note);

} // namespace zuv::site::people
