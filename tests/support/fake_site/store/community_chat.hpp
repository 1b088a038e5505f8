#pragma once
// What the fake site keeps of one community's chat, inside the community (community_site.hpp,
// under its lock): the messages oldest first, each member's read marker and last message time
// (for slow mode), the chat's settings and the reports of its messages.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zuv::testing::fake_site {

struct ChatLine {
    std::int64_t id = 0;
    std::string author; // account id
    std::string text;
    std::int64_t at = 0; // ms since 1970
};

struct ChatLineReport {
    std::string reporter;
    std::int64_t message = 0;
    std::string reason;
    std::string note;
};

// The messages a page holds and whether more lie beyond them.
struct ChatSlice {
    std::vector<const ChatLine*> lines; // oldest first
    bool more = false;
};

struct CommunityChat {
    std::vector<ChatLine> lines;                    // oldest first
    std::map<std::string, std::int64_t> read_up_to; // by account: the last message read
    std::map<std::string, std::int64_t> last_sent;  // by account: when it last wrote (ms)
    std::int64_t slow = 0;                          // seconds between two messages; 0 off
    bool closed = false;                            // read-only for now ("kapali")
    std::vector<ChatLineReport> reports;

    // The newest `size` messages; those after `after`, oldest first; or the newest `size`
    // before `before`. `more`: messages beyond the page in the direction read.
    ChatSlice page(std::optional<std::int64_t> after, std::optional<std::int64_t> before,
                   std::size_t size) const;
    const ChatLine* find(std::int64_t id) const;
    bool remove(std::int64_t id);
    // Messages of others after the account's read marker.
    bool unread_for(const std::string& account) const;
    std::int64_t lines_by(const std::string& account) const;
};

} // namespace zuv::testing::fake_site
