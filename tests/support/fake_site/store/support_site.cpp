/*
 * Keeps the tickets with their threads and finds digit runs that could be card numbers. A ticket
 * enters through open, which numbers it and hands its first text to add_message, the step that
 * also moves `updated` and `unread`. The counting methods only report: open refuses nothing, so a
 * caller compares the counts with the limits beforehand, under the same lock.
 */
#include "support/fake_site/store/support_site.hpp"

#include <algorithm>
#include <utility>

namespace zuv::testing::fake_site {
namespace {

std::int64_t support_day_of(std::int64_t ms) {
    // Whole days since 1970, so a day turns at midnight UTC: 86'399'999 is day 0 and 86'400'000 is
    // day 1.
    return ms / support_day_ms;
}

bool passes_luhn(std::string_view digits) {
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        int value = digits[digits.size() - 1 - i] - '0';
        // Counted from the right, every second digit is doubled and its two digits summed by
        // taking 9 off: 8 gives 16, then 7. "18" passes, as 8 + 2 is 10.
        if (i % 2 == 1) {
            value = value * 2 > 9 ? value * 2 - 9 : value * 2;
        }
        sum += value;
    }
    return sum % 10 == 0;
}

bool support_is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

SupportTicket* SupportState::find(std::string_view id) {
    const auto found = std::ranges::find(tickets, id, &SupportTicket::id);
    return found != tickets.end() ? &*found : nullptr;
}

std::vector<const SupportTicket*> SupportState::of_account(const std::string& account) const {
    std::vector<const SupportTicket*> out;
    for (const SupportTicket& ticket : tickets) {
        if (ticket.account == account) {
            out.push_back(&ticket);
        }
    }
    // Tickets changed at the same moment stay in the order they were opened. The pointers lead
    // into `tickets`, so they hold only until the next open.
    std::ranges::stable_sort(out, std::greater<>(), &SupportTicket::updated);
    return out;
}

std::size_t SupportState::open_of(const std::string& account) const {
    return static_cast<std::size_t>(std::ranges::count_if(tickets, [&](const SupportTicket& t) {
        // Every status but "cozuldu" counts as open.
        return t.account == account && t.status != "cozuldu";
    }));
}

std::size_t SupportState::opened_on_day_of(const std::string& account, std::int64_t now) const {
    return static_cast<std::size_t>(std::ranges::count_if(tickets, [&](const SupportTicket& t) {
        return t.account == account && support_day_of(t.at) == support_day_of(now);
    }));
}

std::size_t SupportState::written_on_day_of(const std::string& account, std::int64_t now) const {
    std::size_t count = 0;
    for (const SupportTicket& ticket : tickets) {
        if (ticket.account != account) {
            continue;
        }
        count += static_cast<std::size_t>(
            std::ranges::count_if(ticket.messages, [&](const SupportMessage& m) {
                // Staff messages and status changes do not use up the account's day; the text that
                // opened a ticket does.
                return !m.staff && !m.event && support_day_of(m.at) == support_day_of(now);
            }));
    }
    return count;
}

SupportTicket& SupportState::open(SupportTicket ticket, std::string body, std::int64_t now) {
    // Takes the number, then moves on: the first ticket is "D-1001". The id stays as the caller
    // set it.
    ticket.no = "D-" + std::to_string(next_number++);
    ticket.at = now;
    ticket.updated = now;
    tickets.push_back(std::move(ticket));
    add_message(tickets.back(), false, std::move(body), std::nullopt, now);
    return tickets.back();
}

void SupportState::add_message(SupportTicket& ticket, bool staff, std::string body,
                               std::optional<std::string> event, std::int64_t now) {
    ticket.messages.push_back(SupportMessage{
        .id = next_message++, .staff = staff, .body = std::move(body), .event = event, .at = now});
    ticket.updated = now;
    // A staff message raises the flag, and the account's own message leaves it as it was. An
    // `event` is only recorded; the ticket's status does not change here.
    ticket.unread = ticket.unread || staff;
}

bool holds_card_number(std::string_view text) {
    std::string run;
    const auto run_holds_card = [&run] {
        // Tries each length at each place, since a card number may sit inside a longer run: 20
        // digits give eight windows of 13 and two of 19. A run under 13 digits gives none.
        for (std::size_t length = 13; length <= 19; ++length) {
            for (std::size_t start = 0; start + length <= run.size(); ++start) {
                if (passes_luhn(std::string_view(run).substr(start, length))) {
                    return true;
                }
            }
        }
        return false;
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (support_is_digit(text[at])) {
            run += text[at];
            continue;
        }
        // One space or hyphen between two digits is skipped and the run goes on, so "12-34" is
        // read as 1234. In "12  34" the first space has no digit after it and ends the run.
        const bool joins = (text[at] == ' ' || text[at] == '-') && !run.empty() &&
                           at + 1 < text.size() && support_is_digit(text[at + 1]);
        if (!joins) {
            if (run_holds_card()) {
                return true;
            }
            run.clear();
        }
    }
    // A run that reaches the end of the text has not been checked yet.
    return run_holds_card();
}

} // namespace zuv::testing::fake_site
