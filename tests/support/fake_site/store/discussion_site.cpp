/*
 * Finds and counts topics and comments by linear scan, makes their ids from two counters in the
 * state, and turns the whole state into JSON and back. The counters are saved beside the records,
 * so a reloaded state goes on numbering where it stopped. Both converters must use the same keys:
 * reading goes through at(), which throws on a missing key, so a field added to one belongs in the
 * other too.
 */
#include "support/fake_site/store/discussion_site.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "support/fake_site/optional_json.hpp"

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
    // Only the whole target is compared, so a comment with a parent counts like a direct reply,
    // and a skill or product target does not match because of the prefix.
    const std::string target = "konu:" + topic;
    return std::ranges::count(comments, target, &SiteComment::target);
}

std::string DiscussionState::new_topic_id() {
    char text[40];
    // The counter fills the last group as twelve lower-case hex digits: 1 ends in 000000000001 and
    // 26 in 00000000001a. The 36 characters and the terminator fit the buffer.
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012llx",
                  static_cast<unsigned long long>(next_topic++));
    return text;
}

std::string DiscussionState::new_comment_id() {
    return "c" + std::to_string(next_comment++);
}

namespace {

std::optional<std::string> discussion_optional_from(const nlohmann::json& value) {
    // Null stands for an absent value. Any other non-string reads as absent too instead of
    // throwing, while an empty string stays a present value.
    return value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
}

} // namespace

nlohmann::json discussion_json(const DiscussionState& state) {
    // The vote sets become arrays, and the topics keep their order in the vector, which reading
    // restores by appending.
    nlohmann::json topics = nlohmann::json::array();
    for (const SiteTopic& t : state.topics) {
        topics.push_back({{"id", t.id},
                          {"channel", t.channel},
                          {"title", t.title},
                          {"body", t.body},
                          {"skill", optional_json(t.skill)},
                          {"community", optional_json(t.community)},
                          {"author", t.author},
                          {"at", t.at},
                          {"last", t.last},
                          {"solved", optional_json(t.solved)},
                          {"locked", t.locked},
                          {"pinned", t.pinned},
                          {"votes", t.votes}});
    }
    nlohmann::json comments = nlohmann::json::array();
    for (const SiteComment& c : state.comments) {
        comments.push_back({{"id", c.id},
                            {"target", c.target},
                            {"parent", optional_json(c.parent)},
                            {"kind", c.kind},
                            {"text", c.text},
                            {"author", c.author},
                            {"at", c.at},
                            {"votes", c.votes}});
    }
    return {{"topics", topics},
            {"comments", comments},
            {"nextTopic", state.next_topic},
            {"nextComment", state.next_comment}};
}

DiscussionState discussion_state_from(const nlohmann::json& value) {
    // Filled locally, so an exception halfway leaves the caller's old state as it was.
    DiscussionState state;
    for (const nlohmann::json& t : value.at("topics")) {
        state.topics.push_back({.id = t.at("id"),
                                .channel = t.at("channel"),
                                .title = t.at("title"),
                                .body = t.at("body"),
                                .skill = discussion_optional_from(t.at("skill")),
                                .community = discussion_optional_from(t.at("community")),
                                .author = t.at("author"),
                                .at = t.at("at"),
                                .last = t.at("last"),
                                .solved = discussion_optional_from(t.at("solved")),
                                .locked = t.at("locked"),
                                .pinned = t.at("pinned"),
                                .votes = t.at("votes")});
    }
    for (const nlohmann::json& c : value.at("comments")) {
        state.comments.push_back({.id = c.at("id"),
                                  .target = c.at("target"),
                                  .parent = discussion_optional_from(c.at("parent")),
                                  .kind = c.at("kind"),
                                  .text = c.at("text"),
                                  .author = c.at("author"),
                                  .at = c.at("at"),
                                  .votes = c.at("votes")});
    }
    // Taken as saved, not worked out from the records: a counter at or below a number already used
    // would hand out that id again.
    state.next_topic = value.at("nextTopic");
    state.next_comment = value.at("nextComment");
    return state;
}

} // namespace zuv::testing::fake_site
