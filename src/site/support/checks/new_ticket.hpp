#pragma once
// The argument `ticket` of a new support ticket, and the checks that a new ticket and a reply
// pass before anything is sent: in order, the kind, the subject, the body, the transaction
// reference of an account matter, then the card number guard over every text that is sent.

#include <expected>
#include <optional>
#include <string>

#include "json/schema.hpp"
#include "site/client/site_error.hpp"

namespace zuv::site::support {

// Read as an object by key or as an array of 3 to 5 values in this order.
struct NewTicket {
    std::string kind; // "sorun", "oneri", "hesap" or "sikayet"
    std::string subject;
    std::string body;
    std::optional<std::string> transactionId; // null is none
    bool shareable = false;                   // the user allows the ticket to be made public
};

constexpr auto json_schema(json::tag<NewTicket>) {
    using namespace zuv::json;
    using T = NewTicket;
    return record<T>("NewTicket", required("kind", &T::kind), required("subject", &T::subject),
                     required("body", &T::body), optional("transactionId", &T::transactionId),
                     defaulted("shareable", &T::shareable))
        .allow_array();
}

// What a checked new ticket sends: the cleaned texts, the kept reference (none when it is
// dropped) and whether the ticket may be made public (only a suggestion may).
struct CheckedTicket {
    std::string kind;
    std::string subject;
    std::string body;
    std::optional<std::string> transaction;
    bool shareable = false;
};

[[nodiscard]] std::expected<CheckedTicket, SiteError> check_new_ticket(const NewTicket& ticket);

// A reply's body: 1 to 4000 UTF-16 units once cleaned, without a card number.
[[nodiscard]] std::expected<std::string, SiteError> check_reply_body(const std::string& body);

} // namespace zuv::site::support
