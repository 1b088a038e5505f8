#include "support/fake_site/store/discussion_site.hpp"

#include <algorithm>
#include <cstdio>

namespace zuv::testing::fake_site {

SiteTopic* DiscussionState::find_topic(const std::string& id) {
    const auto found = std::ranges::find(topics, id, &SiteTopic::id);
    return found != topics.end() ? &*found : nullptr;
}

SiteComment* DiscussionState::find_comment(const std::string& id) {
    const auto found = std::ranges::find(comments, id, &SiteComment::id);
    return found != comments.end() ? &*found : nullptr;
}

std::int64_t DiscussionState::reply_count(const std::string& topic) const {
    const std::string target = "konu:" + topic;
    return std::ranges::count(comments, target, &SiteComment::target);
}

std::string DiscussionState::new_topic_id() {
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012llx",
                  static_cast<unsigned long long>(next_topic++));
    return text;
}

std::string DiscussionState::new_comment_id() {
    return "c" + std::to_string(next_comment++);
}

} // namespace zuv::testing::fake_site
