// The direct messages: GET "api/messages" (the inbox, or the request box with box=istek, 20
// conversations a page by their newest message, older than a numeric `before`), POST
// "api/messages" ({"text","to"}: a first message, or one more into the conversation the two
// have), GET "api/messages/{id}" (20 messages a page, newer than `after` or older than
// `before`) and POST "api/messages/{id}" with {"action"}: "gonder" {"text"}, "sil", "kabul",
// "okundu", "engelle", "geri" {"message"} and "sikayet" {"reason","note","message"?}.
//
// A first message from someone not connected waits in the other's request box, and neither
// may write more until it is accepted ("istek"). Nobody writes across a block ("engelli"); a
// blocked conversation leaves both boxes. A text with a word the site does not allow is
// "icerik". Only an own message under two minutes old (by the site clock) can be taken back.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/message_replies.hpp"
#include "support/fake_site/areas/people_rows.hpp"
#include "support/fake_site/areas/site_text.hpp"
#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
namespace {

// Both page sizes count rows after filtering, so skipped conversations and taken back messages do
// not shorten a page.
constexpr std::size_t message_box_page = 20;
constexpr std::size_t message_thread_page = 20;
constexpr std::int64_t message_undo_window_ms = 120'000;
constexpr std::string_view message_request_box = "istek";

// The same answer serves an unknown conversation and one the account has no side in, so a caller
// cannot tell the two apart.
SiteReply message_nobody() {
    return error_reply(404, "yok");
}

SiteReply message_invalid() {
    return error_reply(400, "gecersiz");
}

// A whole decimal number; none for anything else.
std::optional<std::int64_t> message_whole_number(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // The parse must stop exactly at the end of the text: "12" gives 12, while "12x" stops at the
    // x and gives none. The empty text is tested first because there parsing would stop at the end
    // too.
    if (text.empty() || std::from_chars(text.data(), end, value).ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Someone the view does not hold still gets a row, with the id and an empty name, so that a
// conversation with them can be listed and opened.
PersonRow message_person_of(const PeopleView& view, const std::string& id) {
    const PersonRow* person = find_person(view, id);
    return person != nullptr ? *person : PersonRow{id, "", 0};
}

// The returned function keeps references to `site` and `me`, so both must outlive it. The callers
// pass the id inside their own `view`, which lives until the handler returns.
HiddenWith message_hidden_for(SiteStore& site, const std::string& me) {
    return
        [&site, me](const std::string& other) { return site.ties.blocked_either_way(me, other); };
}

// A text member that is not blank; the site's own checks of a message text.
std::optional<SiteReply> refuse_message_text(const std::optional<std::string>& text) {
    // An empty text counts as blank, since all_of holds for no characters. The cast is needed
    // because isspace is undefined for negative values, which the bytes of non-ASCII text can be
    // where char is signed.
    if (!text || std::ranges::all_of(*text, [](char c) {
            return std::isspace(static_cast<unsigned char>(c)) != 0;
        })) {
        return message_invalid();
    }
    if (holds_refused_word(*text)) {
        return error_reply(400, "icerik");
    }
    return std::nullopt;
}

SiteReply message_sent_reply(std::int64_t conversation, const StoredMessage& message,
                             const std::string& me) {
    return json_reply({{"conversation", conversation}, {"message", message_json(message, me)}},
                      201);
}

// Gathers every conversation that belongs in the asked box, sorts them and then cuts one page.
// Pointers into the stored conversations are collected, so the reply is built before the state is
// let go.
SiteReply message_inbox(SiteStore& site, const SiteRequest& request) {
    const auto view = people_view(site, request);
    if (!view) {
        return signed_out_reply();
    }
    const std::string box = request.query_value("box");
    // The cursor has two layers: an empty outer optional is a value to refuse, an empty inner one
    // means that no limit was given. Hence the test of `!before` here and of `*before` and
    // `**before` below.
    const auto before = numeric_cursor(request, "before");
    if ((!box.empty() && box != message_request_box) || !before) {
        return message_invalid();
    }
    const std::string& me = view->me.id;
    const HiddenWith hidden = message_hidden_for(site, me);
    return site.messages.with_state([&](MessageState& state) {
        std::vector<const StoredConversation*> rows;
        std::int64_t requests = 0;
        for (const StoredConversation& c : state.conversations) {
            // A conversation is left out when the account is no party to it, when nothing in it is
            // kept for the account, or when a block stands between the two. This comes before the
            // count, so `requests` leaves these out as well.
            if (c.side_of(me) == nullptr || c.kept_for(me).empty() || hidden(c.other_of(me))) {
                continue;
            }
            // Requests are counted before the box and the cursor are looked at, so the number is
            // the same in both boxes and on each page.
            const bool waiting_on_me = c.waiting_on == me;
            requests += waiting_on_me ? 1 : 0;
            // The two sides are equal when a waiting request meets the request box or any other
            // conversation meets the inbox. A request that waits on the other party therefore
            // shows in its sender's inbox.
            if (waiting_on_me == (box == message_request_box) &&
                (!*before || c.newest_id() < **before)) {
                rows.push_back(&c);
            }
        }
        // Descending order by newest message id is what makes `next` work as a cursor.
        std::ranges::sort(rows, std::greater<>(), &StoredConversation::newest_id);
        nlohmann::json items = nlohmann::json::array();
        nlohmann::json next = nullptr;
        for (std::size_t i = 0; i < std::min(rows.size(), message_box_page); ++i) {
            items.push_back(conversation_row_json(*rows[i], me,
                                                  message_person_of(*view, rows[i]->other_of(me))));
        }
        // `next` is the newest message id of the last row shown, and the following page takes ids
        // strictly below it. With 21 rows whose ids run from 60 down to 40, the page ends at 41,
        // `next` is "41" and the next page holds 40. With exactly 20 rows it stays null.
        if (rows.size() > message_box_page) {
            next = std::to_string(rows[message_box_page - 1]->newest_id());
        }
        return json_reply({{"items", items},
                           {"next", next},
                           {"unread", unread_conversations(state, me, hidden)},
                           {"requests", requests}});
    });
}

// Opens a conversation or writes on in the existing one, after checks whose order decides which
// error is seen: session, recipient, block, text, then a pending request.
SiteReply first_message(SiteStore& site, const SiteRequest& request) {
    const auto view = people_view(site, request);
    if (!view) {
        return signed_out_reply();
    }
    const auto body = request.json_object();
    const auto to = body ? text_member(*body, "to") : std::nullopt;
    const auto text = body ? text_member(*body, "text") : std::nullopt;
    if (!to) {
        return message_invalid();
    }
    const PersonRow* person = find_person(*view, *to);
    if (person == nullptr) {
        return message_nobody();
    }
    const std::string& me = view->me.id;
    // The block is tested before the text, so a blocked sender gets "engelli" even when the text
    // is missing or refused.
    if (site.ties.blocked_either_way(me, person->id)) {
        return error_reply(403, "engelli");
    }
    // Passing this check also means that `text` holds a value, which the `*text` below depends on.
    if (auto refusal = refuse_message_text(text)) {
        return std::move(*refusal);
    }
    const bool connected = site.ties.state_between(me, person->id) == "on";
    const std::int64_t now = site.clock.now_ms();
    // The lookup, the opening and the adding share one hold of the state, so no other request can
    // open a second conversation for the pair in between.
    return site.messages.with_state([&](MessageState& state) {
        StoredConversation* conversation = state.between(me, person->id);
        if (conversation == nullptr) {
            // Being connected matters just when the conversation is opened: without a connection
            // it starts as a request. An existing one goes by its own `waiting_on`, whichever
            // party that names.
            conversation = &state.open(me, person->id, !connected);
        } else if (conversation->waiting_on) {
            return error_reply(403, "istek");
        }
        return message_sent_reply(conversation->id, state.add(*conversation, me, *text, now), me);
    });
}

// Answers one page of a conversation as the account sees it. A malformed cursor is a 400 and is
// tested before the lookup, while an id that is no number is treated like an unknown conversation
// and gets the 404.
SiteReply message_thread(SiteStore& site, const SiteRequest& request) {
    const auto view = people_view(site, request);
    if (!view) {
        return signed_out_reply();
    }
    const auto id = message_whole_number(request.param("id"));
    const auto after = numeric_cursor(request, "after");
    const auto before = numeric_cursor(request, "before");
    if (!after || !before) {
        return message_invalid();
    }
    const std::string& me = view->me.id;
    const HiddenWith hidden = message_hidden_for(site, me);
    return site.messages.with_state([&](MessageState& state) {
        const StoredConversation* c = id ? state.find(*id) : nullptr;
        if (c == nullptr || c->side_of(me) == nullptr || hidden(c->other_of(me))) {
            return message_nobody();
        }
        std::vector<const StoredMessage*> kept = c->kept_for(me);
        // This test stands before the taken back messages are removed. A conversation with nothing
        // kept for the account is not found, but one whose kept messages were all taken back still
        // opens, with an empty list.
        if (kept.empty()) {
            return message_nobody();
        }
        std::erase_if(kept, [](const StoredMessage* m) { return m->taken_back; });
        // The page: the oldest ones newer than `after`, else the newest ones (older than
        // `before`).
        auto from = kept.begin();
        auto to = kept.end();
        // `after` wins when both cursors are given. With ids 1 to 50, after=10 gives 11 to 30, the
        // oldest newer ones, so a reader catching up skips nothing. The minimum keeps `to` from
        // passing the end when fewer than 20 are left.
        if (*after) {
            from =
                std::ranges::find_if(kept, [&](const StoredMessage* m) { return m->id > **after; });
            to = from + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                            message_thread_page, static_cast<std::size_t>(kept.end() - from)));
        } else {
            if (*before) {
                // The first id that is not below `before` ends the page, which relies on the kept
                // messages being in ascending id order.
                to = std::ranges::find_if(
                    kept, [&](const StoredMessage* m) { return m->id >= **before; });
            }
            // The page is counted back from its end: with ids 1 to 50, before=31 gives 11 to 30,
            // and no cursor gives 31 to 50. With fewer than 20 in front, it starts at the first
            // message.
            from = to - static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                            message_thread_page, static_cast<std::size_t>(to - kept.begin())));
        }
        nlohmann::json items = nlohmann::json::array();
        for (auto it = from; it != to; ++it) {
            items.push_back(message_json(**it, me));
        }
        // "istek" goes to the party who has to accept; the sender of a pending request sees
        // "acik". `more` tells of messages before the page, not after it, and is false for an
        // empty page.
        return json_reply({{"with", message_person_json(message_person_of(*view, c->other_of(me)))},
                           {"state", c->waiting_on == me ? "istek" : "acik"},
                           {"items", items},
                           {"more", from != to && from != kept.begin()}});
    });
}

// Expects an `id` that message_conversation_step has already found and matched to this account.
// The state is entered twice: first to copy out the other party's id for the block check, then to
// add the message.
SiteReply message_reply_into(SiteStore& site, const PeopleView& view, std::int64_t id,
                             const nlohmann::json& body) {
    const std::string& me = view.me.id;
    const std::int64_t now = site.clock.now_ms();
    const auto other = site.messages.with_state([&](MessageState& state) {
        const StoredConversation* c = state.find(id);
        return c != nullptr ? std::optional<std::string>(c->other_of(me)) : std::nullopt;
    });
    if (other && site.ties.blocked_either_way(me, *other)) {
        return error_reply(403, "engelli");
    }
    if (auto refusal = refuse_message_text(text_member(body, "text"))) {
        return std::move(*refusal);
    }
    return site.messages.with_state([&](MessageState& state) {
        StoredConversation* c = state.find(id);
        // Either party's pending acceptance stops the reply. The text was checked earlier, so a
        // refused word is reported as "icerik" even while the request waits.
        if (c->waiting_on) {
            return error_reply(403, "istek");
        }
        return message_sent_reply(c->id, state.add(*c, me, body.at("text").get<std::string>(), now),
                                  me);
    });
}

SiteReply take_message_back(SiteStore& site, const std::string& me, std::int64_t id,
                            const nlohmann::json& body) {
    const auto message = body.find("message");
    if (message == body.end() || !message->is_number_integer()) {
        return message_invalid();
    }
    const std::int64_t number = message->get<std::int64_t>();
    const std::int64_t now = site.clock.now_ms();
    return site.messages.with_state([&](MessageState& state) {
        StoredConversation* c = state.find(id);
        // The search covers this conversation's messages alone, so the id of a message elsewhere
        // gets the 404.
        const auto found = std::ranges::find(c->messages, number, &StoredMessage::id);
        // Someone else's message, one already taken back and one too old all get the same answer
        // as an unknown one. The window is open at its end: an age of 119,999 ms still passes,
        // 120,000 ms does not.
        if (found == c->messages.end() || found->from != me || found->taken_back ||
            now - found->at >= message_undo_window_ms) {
            return message_nobody();
        }
        // The message is flagged and stays stored, so it keeps its place and its id;
        // message_thread and the inbox row look at the flag.
        found->taken_back = true;
        return ok_reply();
    });
}

// Reports one message when "message" is given, otherwise the whole conversation. A "message" that
// is present but no integer, null included, is refused and not taken for a report of the
// conversation.
SiteReply report_message(SiteStore& site, const std::string& me, std::int64_t id,
                         const nlohmann::json& body) {
    const auto reason = text_member(body, "reason");
    const auto note = text_member(body, "note");
    const auto message = body.find("message");
    if (!reason || !note || !is_report_reason(*reason) ||
        (message != body.end() && !message->is_number_integer())) {
        return message_invalid();
    }
    const bool of_message = message != body.end();
    if (of_message) {
        const std::int64_t number = message->get<std::int64_t>();
        // The message must be among those kept for the reporter in this conversation. Taken back
        // ones are not filtered out here, unlike in the thread.
        const bool kept = site.messages.with_state([&](MessageState& state) {
            const auto messages = state.find(id)->kept_for(me);
            return std::ranges::any_of(messages,
                                       [&](const StoredMessage* m) { return m->id == number; });
        });
        if (!kept) {
            return message_nobody();
        }
    }
    // `kind` tells which sort of id `subject` holds: message 41 in conversation 7 gives "41" with
    // "mesaj", and without a message it is "7" with "sohbet".
    const std::int64_t report_id = site.ties.add_report(
        {.id = 0,
         .reporter = me,
         .subject = std::to_string(of_message ? message->get<std::int64_t>() : id),
         .kind = of_message ? "mesaj" : "sohbet",
         .reason = *reason,
         .note = *note});
    return json_reply({{"id", report_id}}, 201);
}

// "sil", "kabul" and "okundu": the party's own marks.
SiteReply mark_message(SiteStore& site, const std::string& me, std::int64_t id,
                       const std::string& action) {
    site.messages.with_state([&](MessageState& state) {
        StoredConversation* c = state.find(id);
        ConversationSide* side = c->side_of(me);
        // Deleting and reading each store the newest message id on the account's own side, so the
        // other party's side is unchanged and later messages lie beyond the mark.
        if (action == "sil") {
            side->cleared = c->newest_id();
        } else if (action == "okundu") {
            side->read = c->newest_id();
        } else if (c->waiting_on == me) {
            c->waiting_on.reset();
        }
    });
    return ok_reply();
}

// Checks session, action and membership once for every action, then hands over. The handlers look
// the conversation up again by id and rely on these checks.
SiteReply message_conversation_step(SiteStore& site, const SiteRequest& request) {
    const auto view = people_view(site, request);
    if (!view) {
        return signed_out_reply();
    }
    const auto body = request.json_object();
    const auto action = body ? text_member(*body, "action") : std::nullopt;
    if (!action) {
        return message_invalid();
    }
    const std::string& me = view->me.id;
    const auto id = message_whole_number(request.param("id"));
    // Copies the other party's id out, so no pointer into the state is held while a handler runs.
    // Blocks are not tested here: they stop "gonder" alone, and a blocked conversation can still
    // be cleared or reported.
    const auto other = site.messages.with_state([&](MessageState& state) {
        const StoredConversation* c = id ? state.find(*id) : nullptr;
        return c != nullptr && c->side_of(me) != nullptr
                   ? std::optional<std::string>(c->other_of(me))
                   : std::nullopt;
    });
    if (!other) {
        return message_nobody();
    }
    if (*action == "gonder") {
        return message_reply_into(site, *view, *id, *body);
    }
    if (*action == "geri") {
        return take_message_back(site, me, *id, *body);
    }
    if (*action == "sikayet") {
        return report_message(site, me, *id, *body);
    }
    if (*action == "engelle") {
        // The conversation itself is left alone; the inbox and the thread ask about blocks on each
        // request and hide it from then on.
        site.ties.set_block(me, *other, std::string("engel"), site.clock.now_ms());
        return ok_reply();
    }
    if (*action == "sil" || *action == "kabul" || *action == "okundu") {
        return mark_message(site, me, *id, *action);
    }
    return message_invalid();
}

constexpr Route message_routes_table[] = {
    {"GET", "/api/messages", &message_inbox},
    {"POST", "/api/messages", &first_message},
    {"GET", "/api/messages/{id}", &message_thread},
    {"POST", "/api/messages/{id}", &message_conversation_step},
};

} // namespace

RouteTable message_routes() {
    return message_routes_table;
}

} // namespace zuv::testing::fake_site
