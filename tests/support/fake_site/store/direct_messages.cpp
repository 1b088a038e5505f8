/*
 * Looks up conversations and messages by linear scan and derives what each party still sees from
 * its two marks. One counter numbers the messages of all conversations, so `cleared` and `read`
 * are plain ids and a higher id means a later message. The pointers and references handed out
 * point into the vectors: an open() can invalidate those to conversations, an add() those to the
 * messages of its conversation.
 */
#include "support/fake_site/store/direct_messages.hpp"

#include <algorithm>
#include <utility>

namespace zuv::testing::fake_site {

ConversationSide* StoredConversation::side_of(const std::string& account) {
    const auto found = std::ranges::find(sides, account, &ConversationSide::account);
    return found == sides.end() ? nullptr : &*found;
}

const ConversationSide* StoredConversation::side_of(const std::string& account) const {
    const auto found = std::ranges::find(sides, account, &ConversationSide::account);
    return found == sides.end() ? nullptr : &*found;
}

const std::string& StoredConversation::other_of(const std::string& account) const {
    // An account outside the conversation gets the first side's account, so callers check
    // side_of() before they trust the answer.
    return sides[0].account == account ? sides[1].account : sides[0].account;
}

std::vector<const StoredMessage*> StoredConversation::kept_for(const std::string& account) const {
    std::vector<const StoredMessage*> kept;
    const ConversationSide* side = side_of(account);
    if (side == nullptr) {
        return kept;
    }
    for (const StoredMessage& message : messages) {
        if (message.id > side->cleared) {
            kept.push_back(&message);
        }
    }
    return kept;
}

std::int64_t StoredConversation::unread_for(const std::string& account) const {
    const ConversationSide* side = side_of(account);
    if (side == nullptr) {
        return 0;
    }
    return static_cast<std::int64_t>(std::ranges::count_if(messages, [&](const StoredMessage& m) {
        // The later mark wins: with read 5 and cleared 8, messages 6 to 8 were deleted unread and
        // no longer count, while 9 does.
        return m.from != account && !m.taken_back && m.id > std::max(side->read, side->cleared);
    }));
}

StoredConversation* MessageState::find(std::int64_t id) {
    const auto found = std::ranges::find(conversations, id, &StoredConversation::id);
    return found == conversations.end() ? nullptr : &*found;
}

StoredConversation* MessageState::between(const std::string& a, const std::string& b) {
    const auto found = std::ranges::find_if(conversations, [&](const StoredConversation& c) {
        return c.side_of(a) != nullptr && c.side_of(b) != nullptr;
    });
    return found == conversations.end() ? nullptr : &*found;
}

StoredConversation& MessageState::open(const std::string& from, const std::string& to,
                                       bool request) {
    conversations.push_back(
        {.id = next_conversation++,
         .sides = {ConversationSide{.account = from}, ConversationSide{.account = to}},
         .waiting_on = request ? std::optional<std::string>(to) : std::nullopt,
         .messages = {}});
    return conversations.back();
}

const StoredMessage& MessageState::add(StoredConversation& conversation, const std::string& from,
                                       std::string text, std::int64_t now) {
    // `from` must be one of the two sides, as its mark is written without a null check. If the
    // next id is 7, the sender's `read` becomes 7 and the other party has one more unread message.
    conversation.messages.push_back(
        {.id = next_message++, .from = from, .text = std::move(text), .at = now});
    // One's own message reads everything before it.
    conversation.side_of(from)->read = conversation.messages.back().id;
    return conversation.messages.back();
}

std::int64_t unread_conversations(const MessageState& state, const std::string& account,
                                  const HiddenWith& hidden) {
    return static_cast<std::int64_t>(
        std::ranges::count_if(state.conversations, [&](const StoredConversation& c) {
            // Membership is tested first, because other_of() gives a name even for an outsider.
            return c.side_of(account) != nullptr && c.unread_for(account) > 0 &&
                   !hidden(c.other_of(account));
        }));
}

} // namespace zuv::testing::fake_site
