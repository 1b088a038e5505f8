// The help desk: GET "api/destek" (the account's tickets, newest change first, and the reports
// it filed), POST "api/destek" ({"kind","subject","body","islem","public"}: a new ticket, 201
// {"id","no"}), GET "api/destek/{id}" (the ticket with its thread and topic; reading it marks
// it read) and POST "api/destek/{id}" with {"action"}: "yanit" {"body"}, "kapat" and
// "acik-yap". Only the owner reaches a ticket; the id is matched as sent, in lower case.
//
// The site's limits: a sixth open ticket is 409 "acik-sinir"; a sixth new ticket or a 31st
// own message in a day of the site clock is 429 with Retry-After until the next day; a text
// with a card number is 400 "kart". A reply to a resolved ticket reopens it (within the open
// limit). The tests'
// POST "/__fake/support" (control routes) writes as the support staff.
//
// The skill update announcements, "api/guncellemeler", are in areas/update_routes.cpp.

#include <algorithm>
#include <array>
#include <string_view>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/support_replies.hpp"
#include "support/fake_site/areas/update_replies.hpp"
#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"
#include "support/fake_site/store/site_tokens.hpp"

namespace zuv::testing::fake_site {
namespace {

constexpr std::array<std::string_view, 4> support_ticket_kinds = {"sorun", "oneri", "hesap",
                                                                  "sikayet"};

SiteReply support_invalid() {
    return error_reply(400, "gecersiz");
}

// 429 until the next day of the site clock.
SiteReply support_daily_limit(std::int64_t now) {
    SiteReply reply = error_reply(429, "gunluk-sinir");
    const std::int64_t wait_ms = support_day_ms - now % support_day_ms;
    reply.headers.emplace_back("Retry-After", std::to_string((wait_ms + 999) / 1000));
    return reply;
}

bool support_is_blank(const std::string& text) {
    return std::ranges::all_of(text, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// A version 4 UUID in lower case.
std::string new_support_ticket_id() {
    std::string hex = random_hex(16);
    hex[12] = '4';
    hex[16] = "89ab"[hex[16] % 4];
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
           hex.substr(16, 4) + "-" + hex.substr(20);
}

// Runs `answer` with the session's account and the desk, or answers 401 without a session.
template <class Answer>
SiteReply with_desk(SiteStore& site, const SiteRequest& request, Answer&& answer) {
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& accounts) {
        const Account* account = accounts.session_account(request.session_cookie(), now);
        if (account == nullptr) {
            return signed_out_reply();
        }
        return site.support.with_state(
            [&](SupportState& desk) { return answer(desk, *account, now); });
    });
}

SiteReply support_desk(SiteStore& site, const SiteRequest& request) {
    const std::vector<PersonReport> filed = site.ties.reports();
    return with_desk(site, request, [&](SupportState& state, const Account& me, std::int64_t) {
        nlohmann::json tickets = nlohmann::json::array();
        for (const SupportTicket* ticket : state.of_account(me.id)) {
            tickets.push_back(ticket_row_json(*ticket));
        }
        nlohmann::json reports = nlohmann::json::array();
        for (const PersonReport& report : filed) {
            if (report.reporter == me.id) {
                reports.push_back(filed_report_json(report));
            }
        }
        return json_reply({{"tickets", tickets}, {"reports", reports}});
    });
}

SiteReply create_support_ticket(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    return with_desk(site, request, [&](SupportState& state, const Account& me, std::int64_t now) {
        const auto kind = body ? text_member(*body, "kind") : std::nullopt;
        const auto subject = body ? text_member(*body, "subject") : std::nullopt;
        const auto text = body ? text_member(*body, "body") : std::nullopt;
        if (!kind || std::ranges::find(support_ticket_kinds, *kind) == support_ticket_kinds.end() ||
            !subject || support_is_blank(*subject) || !text || support_is_blank(*text)) {
            return support_invalid();
        }
        const auto islem = body->find("islem");
        const auto shareable = body->find("public");
        if ((islem != body->end() && !islem->is_null() && !islem->is_string()) ||
            (shareable != body->end() && !shareable->is_boolean())) {
            return support_invalid();
        }
        const std::optional<std::string> transaction =
            islem != body->end() && islem->is_string()
                ? std::optional<std::string>(islem->get<std::string>())
                : std::nullopt;
        if (holds_card_number(*subject) || holds_card_number(*text) ||
            holds_card_number(transaction.value_or(""))) {
            return error_reply(400, "kart");
        }
        if (state.open_of(me.id) >= support_open_limit) {
            return error_reply(409, "acik-sinir");
        }
        if (state.opened_on_day_of(me.id, now) >= support_daily_tickets ||
            state.written_on_day_of(me.id, now) >= support_daily_messages) {
            return support_daily_limit(now);
        }
        const SupportTicket& ticket = state.open(
            SupportTicket{.id = new_support_ticket_id(),
                          .account = me.id,
                          .kind = *kind,
                          .subject = *subject,
                          .transaction = transaction,
                          .shareable = shareable != body->end() && shareable->get<bool>()},
            *text, now);
        return json_reply({{"id", ticket.id}, {"no", ticket.no}}, 201);
    });
}

// The account's own ticket of the path, or none.
SupportTicket* own_support_ticket(SupportState& state, const Account& me,
                                  const SiteRequest& request) {
    SupportTicket* ticket = state.find(request.param("id"));
    return ticket != nullptr && ticket->account == me.id ? ticket : nullptr;
}

SiteReply support_thread(SiteStore& site, const SiteRequest& request) {
    return with_desk(site, request, [&](SupportState& state, const Account& me, std::int64_t) {
        SupportTicket* ticket = own_support_ticket(state, me, request);
        if (ticket == nullptr) {
            return error_reply(404, "yok");
        }
        ticket->unread = false;
        return json_reply(thread_json(*ticket));
    });
}

SiteReply support_ticket_action(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    return with_desk(site, request, [&](SupportState& state, const Account& me, std::int64_t now) {
        SupportTicket* ticket = own_support_ticket(state, me, request);
        if (ticket == nullptr) {
            return error_reply(404, "yok");
        }
        const auto action = body ? text_member(*body, "action") : std::nullopt;
        if (action == "yanit") {
            const auto text = text_member(*body, "body");
            if (!text || support_is_blank(*text)) {
                return support_invalid();
            }
            if (holds_card_number(*text)) {
                return error_reply(400, "kart");
            }
            const bool reopens = ticket->status == "cozuldu";
            if (reopens && state.open_of(me.id) >= support_open_limit) {
                return error_reply(409, "acik-sinir");
            }
            if (state.written_on_day_of(me.id, now) >= support_daily_messages) {
                return support_daily_limit(now);
            }
            if (reopens) {
                ticket->status = "acik";
            }
            state.add_message(*ticket, false, *text, std::nullopt, now);
            return ok_reply();
        }
        if (action == "kapat") {
            if (ticket->status != "cozuldu") {
                ticket->status = "cozuldu";
                state.add_message(*ticket, false, "", "cozuldu", now);
            }
            return ok_reply();
        }
        if (action == "acik-yap") {
            ticket->shareable = true;
            ticket->updated = now;
            return ok_reply();
        }
        return support_invalid();
    });
}

constexpr Route support_routes_table[] = {
    {"GET", "/api/destek", &support_desk},
    {"POST", "/api/destek", &create_support_ticket},
    {"GET", "/api/destek/{id}", &support_thread},
    {"POST", "/api/destek/{id}", &support_ticket_action},
    {"GET", "/api/guncellemeler", &update_list},
    {"POST", "/api/guncellemeler", &announce_update},
};

} // namespace

RouteTable support_routes() {
    return support_routes_table;
}

} // namespace zuv::testing::fake_site
