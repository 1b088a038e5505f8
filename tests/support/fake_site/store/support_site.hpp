#pragma once
// What the fake site keeps of its help desk: each account's support tickets with their
// threads, and the topic the support staff made of a suggestion. In memory only, under its own
// lock; a route takes the account store's lock first and this one inside it. The limits of the
// site's desk are here too: at most five open tickets an account, five new tickets and thirty
// messages an account a day, counted in days of the site clock.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/fake_site/store/locked_state.hpp"

namespace zuv::testing::fake_site {

inline constexpr std::int64_t support_day_ms = 86'400'000;
inline constexpr std::size_t support_open_limit = 5;
inline constexpr std::size_t support_daily_tickets = 5;
inline constexpr std::size_t support_daily_messages = 30;

struct SupportMessage {
    std::int64_t id = 0;
    bool staff = false;
    std::string body;
    std::optional<std::string> event; // a status word when the message records a change
    std::int64_t at = 0;
};

struct SupportTopic {
    std::string id;
    std::string link; // "/c/{community}/konu/{id}"
};

struct SupportTicket {
    std::string id = {}; // a lower-case UUID
    std::string no = {}; // "D-1001", ...
    std::string account = {};
    std::string kind = {};
    std::string subject = {};
    std::string status = "acik";
    std::optional<std::string> transaction = {};
    bool shareable = false;
    bool unread = false; // a staff message the account has not read
    std::int64_t at = 0;
    std::int64_t updated = 0;
    std::vector<SupportMessage> messages = {};
    std::optional<SupportTopic> topic = {};
};

struct SupportState {
    std::vector<SupportTicket> tickets; // oldest first
    std::int64_t next_number = 1001;
    std::int64_t next_message = 1;
    std::int64_t next_topic = 1;

    SupportTicket* find(std::string_view id);
    // The account's tickets, newest change first.
    std::vector<const SupportTicket*> of_account(const std::string& account) const;
    std::size_t open_of(const std::string& account) const;
    // The account's new tickets and own messages in the site-clock day of `now`.
    std::size_t opened_on_day_of(const std::string& account, std::int64_t now) const;
    std::size_t written_on_day_of(const std::string& account, std::int64_t now) const;

    SupportTicket& open(SupportTicket ticket, std::string body, std::int64_t now);
    void add_message(SupportTicket& ticket, bool staff, std::string body,
                     std::optional<std::string> event, std::int64_t now);
};

using SupportSite = LockedState<SupportState>;

// Whether the text holds 13 to 19 digits in a row (single spaces or hyphens between them
// allowed) that pass the Luhn check, anywhere inside a longer run too: the site's own guard.
bool holds_card_number(std::string_view text);

} // namespace zuv::testing::fake_site
