#pragma once
// What the fake site keeps of its discussions, beside the accounts (under their lock and in
// their state file): the topics (site-wide or of a community) with their votes, and the
// comments on skills, products and topics with theirs. Votes toggle per account.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zuv::testing::fake_site {

struct SiteTopic {
    std::string id = {}; // a UUID, lower case and hyphenated
    std::string channel = {};
    std::string title = {};
    std::string body = {};
    std::optional<std::string> skill = {};
    std::optional<std::string> community = {}; // the community's slug
    std::string author = {};                   // account id
    std::int64_t at = 0;
    std::int64_t last = 0;
    std::optional<std::string> solved = {}; // the solving comment's id, or "evet"
    bool locked = false;
    bool pinned = false;
    std::set<std::string> votes = {}; // account ids
};

struct SiteComment {
    std::string id = {};
    std::string target = {}; // a skill id, "urun:" and a product id, "konu:" and a topic id
    std::optional<std::string> parent = {};
    std::string kind = {};
    std::string text = {};
    std::string author = {}; // account id
    std::int64_t at = 0;
    std::set<std::string> votes = {};
};

struct DiscussionState {
    std::vector<SiteTopic> topics; // in the order they were opened
    std::vector<SiteComment> comments;
    std::int64_t next_topic = 1;
    std::int64_t next_comment = 1;

    SiteTopic* find_topic(const std::string& id);
    SiteComment* find_comment(const std::string& id);
    // The replies of a topic: its comments under "konu:" and its id.
    std::int64_t reply_count(const std::string& topic) const;
    std::string new_topic_id();
    std::string new_comment_id();
};

// The state as the state file keeps it, and back; reading throws nlohmann::json's exceptions.
nlohmann::json discussion_json(const DiscussionState& state);
DiscussionState discussion_state_from(const nlohmann::json& value);

} // namespace zuv::testing::fake_site
