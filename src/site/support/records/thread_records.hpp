#pragma once
// One ticket with its thread as the site sends it (RawThread) and as the program answers it
// (TicketThread). Replies are read strictly, as the desk's: absent keys take their defaults,
// a key given twice or a value of another type fails the whole reply.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/schema.hpp"
#include "site/support/records/raw_topic.hpp"
#include "site/support/records/ticket_heading.hpp"

namespace zuv::site::support {

struct RawTicket {
    TicketHeading heading;
    bool isPublic = false;    // "public": the user allowed public sharing
    std::int64_t at = 0;      // opened
    std::int64_t updated = 0; // the last change
};

constexpr auto json_schema(json::tag<RawTicket>) {
    using namespace zuv::json;
    using R = RawTicket;
    return record<R>("RawTicket", embed(&R::heading), defaulted("public", &R::isPublic),
                     defaulted("at", &R::at), defaulted("updated", &R::updated));
}

// One entry of a thread, in the site's reply and in the answer alike.
struct TicketMessage {
    std::int64_t id = 0;
    bool staff = false;
    std::string body;
    // A change of the ticket's status the thread records; in an answer only a status word.
    std::optional<std::string> event;
    std::int64_t at = 0;
};

constexpr auto json_schema(json::tag<TicketMessage>) {
    using namespace zuv::json;
    using M = TicketMessage;
    return record<M>("TicketMessage", defaulted("id", &M::id), defaulted("staff", &M::staff),
                     defaulted("body", &M::body), defaulted("event", &M::event),
                     defaulted("at", &M::at));
}

using RawMessage = TicketMessage;

struct RawThread {
    RawTicket ticket;
    std::vector<RawMessage> messages;
    ThreadTopic topic;
};

constexpr auto json_schema(json::tag<RawThread>) {
    using namespace zuv::json;
    return record<RawThread>("RawThread", defaulted("ticket", &RawThread::ticket),
                             defaulted("messages", &RawThread::messages),
                             defaulted("topic", &RawThread::topic));
}

struct Ticket {
    TicketHeading heading; // the status normalised
    bool shareable = false;
    std::int64_t openedAt = 0;
    std::int64_t updatedAt = 0;
};

constexpr auto json_schema(json::tag<Ticket>) {
    using namespace zuv::json;
    using T = Ticket;
    return record<T>("Ticket", embed(&T::heading), defaulted("shareable", &T::shareable),
                     defaulted("openedAt", &T::openedAt), defaulted("updatedAt", &T::updatedAt));
}

struct TicketTopic {
    std::string id;
    std::optional<std::string> community; // the slug of the topic's community
    std::int64_t votes = 0;
    std::int64_t replies = 0;
};

constexpr auto json_schema(json::tag<TicketTopic>) {
    using namespace zuv::json;
    using T = TicketTopic;
    return record<T>("TicketTopic", defaulted("id", &T::id), defaulted("community", &T::community),
                     defaulted("votes", &T::votes), defaulted("replies", &T::replies));
}

struct TicketThread {
    Ticket ticket;
    std::vector<TicketMessage> messages;
    std::optional<TicketTopic> topic;
};

constexpr auto json_schema(json::tag<TicketThread>) {
    using namespace zuv::json;
    return record<TicketThread>("TicketThread", defaulted("ticket", &TicketThread::ticket),
                                defaulted("messages", &TicketThread::messages),
                                defaulted("topic", &TicketThread::topic));
}

} // namespace zuv::site::support
