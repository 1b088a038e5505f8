#pragma once
// The members that every form of a ticket begins with, in the desk's rows and in a thread, as
// the site sends them and as the program answers them.

#include <string>

#include "json/schema.hpp"

namespace zuv::site::support {

// What every form of a ticket begins with: its id (the form check_ticket_id accepts), its
// reference number as the user sees it, its kind, subject and status word.
struct TicketHeading {
    std::string id;
    std::string no;
    std::string kind;
    std::string subject;
    std::string status;
};

constexpr auto json_schema(json::tag<TicketHeading>) {
    using namespace zuv::json;
    using H = TicketHeading;
    return record<H>("TicketHeading", defaulted("id", &H::id), defaulted("no", &H::no),
                     defaulted("kind", &H::kind), defaulted("subject", &H::subject),
                     defaulted("status", &H::status));
}

} // namespace zuv::site::support
