#pragma once
// What the fake site keeps of the direct messages: conversations between two accounts with
// their messages, and each party's own marks on them (where it deleted the conversation, how
// far it read). In memory only, under its own lock; the accounts live in the account store and
// the blocks between them in the people ties. Message ids rise across all conversations.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_site/store/locked_state.hpp"

namespace zuv::testing::fake_site {

struct StoredMessage {
    std::int64_t id = 0;
    std::string from;
    std::string text;
    std::int64_t at = 0; // the site clock's time
    bool taken_back = false;
};

// One party's marks, as message ids: it deleted everything up to `cleared` and read up to
// `read`.
struct ConversationSide {
    std::string account;
    std::int64_t cleared = 0;
    std::int64_t read = 0;
};

struct StoredConversation {
    std::int64_t id = 0;
    std::array<ConversationSide, 2> sides;
    std::optional<std::string> waiting_on; // the account a message request waits for
    std::vector<StoredMessage> messages;   // oldest first

    // The party's marks; none for an account outside the conversation.
    ConversationSide* side_of(const std::string& account);
    const ConversationSide* side_of(const std::string& account) const;
    const std::string& other_of(const std::string& account) const;
    // The messages the party still has (after its deletion), taken-back ones included.
    std::vector<const StoredMessage*> kept_for(const std::string& account) const;
    // The other's messages after what the party read, not taken back.
    std::int64_t unread_for(const std::string& account) const;
    std::int64_t newest_id() const { return messages.empty() ? 0 : messages.back().id; }
};

struct MessageState {
    std::vector<StoredConversation> conversations;
    std::int64_t next_conversation = 1;
    std::int64_t next_message = 1;

    StoredConversation* find(std::int64_t id);
    StoredConversation* between(const std::string& a, const std::string& b);
    // A new conversation between the two; a request waiting on `to` when `request`.
    StoredConversation& open(const std::string& from, const std::string& to, bool request);
    const StoredMessage& add(StoredConversation& conversation, const std::string& from,
                             std::string text, std::int64_t now);
};

// Whether a conversation with that other party is out of sight (a block either way).
using HiddenWith = std::function<bool(const std::string& other)>;

// The conversations `account` has in either box with something unread.
std::int64_t unread_conversations(const MessageState& state, const std::string& account,
                                  const HiddenWith& hidden);

using DirectMessages = LockedState<MessageState>;

} // namespace zuv::testing::fake_site
