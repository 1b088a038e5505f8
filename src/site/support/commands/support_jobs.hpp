#pragma once
// The jobs of the support desk. Every one needs a stored session, checked after its arguments
// and before anything is sent: a bad argument is its validation error even when signed out.

#include <expected>
#include <string>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/support/checks/new_ticket.hpp"
#include "site/support/records/created_ticket.hpp"
#include "site/support/records/desk_records.hpp"
#include "site/support/records/thread_records.hpp"

namespace zuv::site::support {

// GET "api/destek": the user's tickets and filed reports.
[[nodiscard]] std::expected<SupportDesk, SiteError> desk_job(SiteClient& client);

// GET "api/destek/{id}": one ticket with its thread and topic.
[[nodiscard]] std::expected<TicketThread, SiteError> ticket_job(SiteClient& client,
                                                                const std::string& id);

// POST "api/destek": a new ticket; a reply without an id is server "bad-response" 201.
[[nodiscard]] std::expected<CreatedTicket, SiteError> create_ticket_job(SiteClient& client,
                                                                        const NewTicket& ticket);

// POST "api/destek/{id}" {"action":"yanit","body"}.
[[nodiscard]] std::expected<void, SiteError>
reply_ticket_job(SiteClient& client, const std::string& id, const std::string& body);

// POST "api/destek/{id}" {"action":"kapat"}.
[[nodiscard]] std::expected<void, SiteError> close_ticket_job(SiteClient& client,
                                                              const std::string& id);

// POST "api/destek/{id}" {"action":"acik-yap"}.
[[nodiscard]] std::expected<void, SiteError> allow_public_job(SiteClient& client,
                                                              const std::string& id);

} // namespace zuv::site::support
