/*
 * Turns the raw records read from the site into those the commands answer with. The desk and
 * thread conversions take their argument by value and move the texts out of it. Both bring ticket
 * statuses to the known words, and the thread conversion also settles its messages and its topic.
 * Nothing here fails: an unknown or missing value gets a default or is left out.
 */
#include "site/support/records/support_conversions.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace zuv::site::support {
namespace {

constexpr std::array<std::string_view, 3> status_words = {"acik", "inceleme", "cozuldu"};
constexpr std::string_view open_status = "acik";
constexpr std::string_view community_prefix = "/c/";

bool is_status_word(std::string_view text) {
    return std::ranges::find(status_words, text) != status_words.end();
}

} // namespace

// An empty or unknown status becomes "acik", so a ticket with a new status word shows as open.
std::string normalize_ticket_status(std::string_view status) {
    return std::string(is_status_word(status) ? status : open_status);
}

std::optional<std::string> topic_community(std::string_view link) {
    if (!link.starts_with(community_prefix)) {
        return std::nullopt;
    }
    const std::string_view rest = link.substr(community_prefix.size());
    // Example: "/c/oyun/konu?s=2" leaves "oyun/konu?s=2" and gives "oyun". With no delimiter
    // find_first_of returns npos and substr keeps the whole rest.
    const std::string_view slug = rest.substr(0, rest.find_first_of("/?#"));
    if (slug.empty()) {
        return std::nullopt;
    }
    return std::string(slug);
}

TicketMessage convert_ticket_message(RawMessage message) {
    if (!message.event) {
        return message;
    }
    // An event that is a status word marks a status change: it counts as written by staff, and its
    // body is cleared.
    if (is_status_word(*message.event)) {
        message.staff = true;
        message.body.clear();
    } else {
        // An unknown event is removed, and the message stays as an ordinary one with its body and
        // staff mark.
        message.event.reset();
    }
    return message;
}

SupportDesk convert_support_desk(RawDesk desk) {
    SupportDesk out;
    for (RawTicketRow& row : desk.tickets) {
        // A row without an id is left out, since no ticket command could name it.
        if (row.heading.id.empty()) {
            continue;
        }
        row.heading.status = normalize_ticket_status(row.heading.status);
        out.tickets.push_back(TicketRow{
            .heading = std::move(row.heading), .unread = row.unread, .updatedAt = row.at});
    }
    for (RawReport& report : desk.reports) {
        // Reports are all kept, and their status is not normalised, unlike that of a ticket.
        out.reports.push_back(FiledReport{.target = std::move(report.kind),
                                          .reason = std::move(report.reason),
                                          .status = std::move(report.status),
                                          .at = report.at});
    }
    return out;
}

TicketThread convert_ticket_thread(RawThread thread) {
    RawTicket& ticket = thread.ticket;
    ticket.heading.status = normalize_ticket_status(ticket.heading.status);
    TicketThread out{.ticket = Ticket{.heading = std::move(ticket.heading),
                                      .shareable = ticket.isPublic,
                                      .openedAt = ticket.at,
                                      .updatedAt = ticket.updated},
                     .messages = {},
                     .topic = std::nullopt};
    out.messages.reserve(thread.messages.size());
    for (RawMessage& message : thread.messages) {
        out.messages.push_back(convert_ticket_message(std::move(message)));
    }
    // A topic with an empty id counts as none. The reference is const, so its texts are copied and
    // not moved.
    if (const std::optional<RawTopic>& topic = thread.topic.topic; topic && !topic->id.empty()) {
        out.topic = TicketTopic{.id = topic->id,
                                .community = topic_community(topic->link),
                                .votes = topic->votes,
                                .replies = topic->replies};
    }
    return out;
}

} // namespace zuv::site::support
