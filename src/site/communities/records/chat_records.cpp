/*
 * Carries a page over field by field, since the two page types are distinct and differ only in
 * their json_schema names.
 */
#include "site/communities/records/chat_records.hpp"

#include <utility>

namespace zuv::site::communities {

ChatPage chat_page(RawChatPage raw) {
    return ChatPage{.items = std::move(raw.items),
                    .more = raw.more,
                    .last_read = raw.last_read,
                    .slow = raw.slow,
                    .moderator = raw.moderator};
}

} // namespace zuv::site::communities
