/*
 * Turns a raw new ticket or reply body into cleaned copies ready to send, or the first validation
 * error met. The texts pass check_support_text first and the card number guard then runs on its
 * result, so invisible characters put between digits cannot hide a number. The argument is left
 * unchanged.
 */
#include "site/support/checks/new_ticket.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "base/try.hpp"
#include "site/support/checks/support_text.hpp"
#include "text/white_space.hpp"

namespace zuv::site::support {
namespace {

constexpr std::array<std::string_view, 4> ticket_kinds = {"sorun", "oneri", "hesap", "sikayet"};
constexpr std::string_view account_kind = "hesap";
constexpr std::string_view suggestion_kind = "oneri";

constexpr std::size_t subject_minimum = 3;
constexpr std::size_t subject_maximum = 120;
constexpr std::size_t ticket_body_minimum = 10;
constexpr std::size_t body_maximum = 4000;

// The error code for a card number in the named field, "kart", set apart from the general
// "gecersiz".
SiteError card_number_in(std::string field) {
    return make_validation_error("kart", std::move(field));
}

// The trimmed reference of an account ticket, checked; none when there is none to send.
std::expected<std::optional<std::string>, SiteError> kept_transaction(const NewTicket& ticket) {
    // A reference given with another kind is dropped without an error, even a malformed one, since
    // it is not sent.
    if (ticket.kind != account_kind || !ticket.transactionId) {
        return std::nullopt;
    }
    const std::string_view trimmed = text::trim_white_space(*ticket.transactionId);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    // A card number with spaces breaks the character rule, so it is looked for here to answer
    // "kart" instead of "gecersiz". One in plain digits or with hyphens passes this rule and is
    // caught by the guard in check_new_ticket.
    if (!check_transaction_id(trimmed)) {
        return std::unexpected(make_validation_error(
            contains_card_number(trimmed) ? "kart" : "gecersiz", "transactionId"));
    }
    return std::string(trimmed);
}

} // namespace

std::expected<CheckedTicket, SiteError> check_new_ticket(const NewTicket& ticket) {
    if (std::ranges::find(ticket_kinds, ticket.kind) == ticket_kinds.end()) {
        return std::unexpected(make_validation_error("gecersiz", "kind"));
    }
    std::string subject =
        ZUV_TRY(check_support_text(ticket.subject, subject_minimum, subject_maximum, "subject"));
    std::string body =
        ZUV_TRY(check_support_text(ticket.body, ticket_body_minimum, body_maximum, "body"));
    std::optional<std::string> transaction = ZUV_TRY(kept_transaction(ticket));
    if (contains_card_number(subject)) {
        return std::unexpected(card_number_in("subject"));
    }
    if (contains_card_number(body)) {
        return std::unexpected(card_number_in("body"));
    }
    // An absent reference is tested as empty text, which holds no digits and passes.
    if (contains_card_number(transaction.value_or(""))) {
        return std::unexpected(card_number_in("transactionId"));
    }
    // The kind needs no cleaning: it equals one of ticket_kinds exactly. For the other three kinds
    // a requested shareable turns to false without an error.
    return CheckedTicket{.kind = ticket.kind,
                         .subject = std::move(subject),
                         .body = std::move(body),
                         .transaction = std::move(transaction),
                         .shareable = ticket.kind == suggestion_kind && ticket.shareable};
}

std::expected<std::string, SiteError> check_reply_body(const std::string& body) {
    std::string kept = ZUV_TRY(check_support_text(body, 1, body_maximum, "body"));
    if (contains_card_number(kept)) {
        return std::unexpected(card_number_in("body"));
    }
    return kept;
}

} // namespace zuv::site::support
