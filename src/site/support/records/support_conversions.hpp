#pragma once
// From the site's desk and thread replies to the program's answers: status words normalised,
// status events turned into markers, the topic's community taken from its link.

#include <optional>
#include <string>
#include <string_view>

#include "site/support/records/desk_records.hpp"
#include "site/support/records/thread_records.hpp"

namespace zuv::site::support {

// "acik", "inceleme" and "cozuldu" as they stand (exact, case-sensitive); anything else "acik".
[[nodiscard]] std::string normalize_ticket_status(std::string_view status);

// The slug after a leading "/c/", up to the first "/", "?" or "#"; none when the link does not
// begin with "/c/" or the slug is empty.
[[nodiscard]] std::optional<std::string> topic_community(std::string_view link);

// A message with a status word as its event becomes a staff marker without a body; any other
// event is dropped and the message kept as sent.
[[nodiscard]] TicketMessage convert_ticket_message(RawMessage message);

// Ticket rows without an id are left out; every report is kept.
[[nodiscard]] SupportDesk convert_support_desk(RawDesk desk);

// The topic is none when the reply has none or its id is empty.
[[nodiscard]] TicketThread convert_ticket_thread(RawThread thread);

} // namespace zuv::site::support
