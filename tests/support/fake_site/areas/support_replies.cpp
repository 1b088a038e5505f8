/*
 * Turns help desk records into the JSON the site sends and applies the support staff's side of a
 * ticket. The JSON builders only read the record they are given. The staff step checks the whole
 * request first, then finds the ticket and changes it inside one support state callback, so a
 * refused request leaves the ticket as it was.
 */
#include "support/fake_site/areas/support_replies.hpp"

#include <array>
#include <string_view>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/optional_json.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
namespace {

constexpr std::array<std::string_view, 3> support_status_words = {"acik", "inceleme", "cozuldu"};

} // namespace

nlohmann::json ticket_row_json(const SupportTicket& ticket) {
    return {{"id", ticket.id},           {"no", ticket.no},         {"kind", ticket.kind},
            {"subject", ticket.subject}, {"status", ticket.status}, {"unread", ticket.unread},
            {"at", ticket.updated}};
}

// The status is a fixed word, not read from the report.
nlohmann::json filed_report_json(const PersonReport& report) {
    return {{"kind", report.kind}, {"reason", report.reason}, {"status", "inceleme"}};
}

nlohmann::json thread_json(const SupportTicket& ticket) {
    nlohmann::json messages = nlohmann::json::array();
    for (const SupportMessage& message : ticket.messages) {
        messages.push_back({{"id", message.id},
                            {"staff", message.staff},
                            {"body", message.body},
                            {"event", optional_json(message.event)},
                            {"at", message.at}});
    }
    // Stays null in the reply until a staff step has made a topic; `votes` and `replies` are
    // constant zeros.
    nlohmann::json topic = nullptr;
    if (ticket.topic) {
        topic = {
            {"id", ticket.topic->id}, {"link", ticket.topic->link}, {"votes", 0}, {"replies", 0}};
    }
    return {{"ticket",
             {{"id", ticket.id},
              {"no", ticket.no},
              {"kind", ticket.kind},
              {"subject", ticket.subject},
              {"status", ticket.status},
              {"public", ticket.shareable},
              {"at", ticket.at},
              {"updated", ticket.updated}}},
            {"messages", messages},
            {"topic", topic}};
}

SiteReply support_staff_step(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    if (!body) {
        return error_reply(404, "yok");
    }
    const auto id = text_member(*body, "ticket");
    const auto reply = text_member(*body, "reply");
    const auto status = text_member(*body, "status");
    const auto community = text_member(*body, "topic");
    // A key that is present but gave no text is refused instead of being treated as absent, so a
    // malformed optional field cannot be silently ignored.
    if (!id || (body->contains("reply") && !reply) || (body->contains("status") && !status) ||
        (body->contains("topic") && !community) ||
        (status &&
         std::ranges::find(support_status_words, *status) == support_status_words.end())) {
        return error_reply(400, "gecersiz");
    }
    const std::int64_t now = site.clock.now_ms();
    return site.support.with_state([&](SupportState& state) {
        SupportTicket* ticket = state.find(*id);
        if (ticket == nullptr) {
            return error_reply(404, "yok");
        }
        // Tested before the reply and status are written, so a 409 has no partial effect. The
        // ticket must be of kind "oneri" and marked shareable.
        if (community && (ticket->kind != "oneri" || !ticket->shareable)) {
            return error_reply(409, "durum");
        }
        if (reply) {
            state.add_message(*ticket, true, *reply, std::nullopt, now);
        }
        // The change also enters the thread as a staff message with an empty body and the new
        // status as its event. With both `reply` and `status` sent, the reply comes first.
        if (status) {
            ticket->status = *status;
            state.add_message(*ticket, true, "", *status, now);
        }
        if (community) {
            // The counter belongs to the whole desk, not the ticket: at 7 it gives "t-7" with a
            // link ending in "/konu/t-7", and moves to 8. A later topic step on the same ticket
            // replaces the stored topic.
            const std::string topic = "t-" + std::to_string(state.next_topic++);
            ticket->topic =
                SupportTopic{.id = topic, .link = "/c/" + *community + "/konu/" + topic};
        }
        return json_reply({{"ok", true}});
    });
}

} // namespace zuv::testing::fake_site
