/*
 * Answers questions about one community's chat by scanning its lines, which must stay in rising id
 * order for paging to work. The pointers handed out point into `lines`, so they hold only until a
 * message is added or removed.
 */
#include "support/fake_site/store/community_chat.hpp"

#include <algorithm>

namespace zuv::testing::fake_site {

ChatSlice CommunityChat::page(std::optional<std::int64_t> after, std::optional<std::int64_t> before,
                              std::size_t size) const {
    ChatSlice slice;
    // `after` wins when both bounds are given.
    if (after) {
        for (const ChatLine& line : lines) {
            if (line.id <= *after) {
                continue;
            }
            // The page is full and one more match exists: with ids 1 to 5, `after` 2 and size 2,
            // the page is 3 and 4, and 5 sets `more`.
            if (slice.lines.size() == size) {
                slice.more = true;
                break;
            }
            slice.lines.push_back(&line);
        }
        return slice;
    }
    std::vector<const ChatLine*> older;
    for (const ChatLine& line : lines) {
        if (!before || line.id < *before) {
            older.push_back(&line);
        }
    }
    // With ids 1 to 4 older than `before` and size 3, `start` is 1: the page is 2 to 4 and `more`
    // is true.
    const std::size_t start = older.size() > size ? older.size() - size : 0;
    slice.lines.assign(older.begin() + static_cast<std::ptrdiff_t>(start), older.end());
    slice.more = start > 0;
    return slice;
}

const ChatLine* CommunityChat::find(std::int64_t id) const {
    const auto found = std::ranges::find(lines, id, &ChatLine::id);
    return found == lines.end() ? nullptr : &*found;
}

bool CommunityChat::remove(std::int64_t id) {
    return std::erase_if(lines, [id](const ChatLine& line) { return line.id == id; }) > 0;
}

bool CommunityChat::unread_for(const std::string& account) const {
    const auto mark = read_up_to.find(account);
    // Without a marker, every message by others with an id above 0 is unread.
    const std::int64_t read = mark == read_up_to.end() ? 0 : mark->second;
    return std::ranges::any_of(
        lines, [&](const ChatLine& line) { return line.author != account && line.id > read; });
}

std::int64_t CommunityChat::lines_by(const std::string& account) const {
    return std::ranges::count(lines, account, &ChatLine::author);
}

} // namespace zuv::testing::fake_site
