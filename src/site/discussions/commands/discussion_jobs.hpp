#pragma once
// The jobs of the signed-in discussion commands: each checks its arguments (a refusal sends
// nothing), sends one request through the request core (the own-topic list up to 20) and
// decodes the reply.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "site/client/created_record.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/discussions/records/discussion_arguments.hpp"
#include "site/discussions/records/own_records.hpp"
#include "site/discussions/records/topic_records.hpp"

namespace zuv::site::discussions {

// The most pages of a community's topics, and of the user's own topics, asked for.
inline constexpr std::uint32_t topic_page_limit = 20;

// A community's topics.
[[nodiscard]] std::expected<CommunityTopicPage, SiteError>
community_topics_job(SiteClient& client, const std::string& id, const std::optional<std::string>& q,
                     const std::optional<std::string>& sort, std::optional<std::uint32_t> page);
[[nodiscard]] std::expected<CommunityTopic, SiteError> community_topic_job(SiteClient& client,
                                                                           const std::string& id);
[[nodiscard]] std::expected<std::vector<TopicReply>, SiteError>
community_replies_job(SiteClient& client, const std::string& topic);
[[nodiscard]] std::expected<Created, SiteError> community_topic_create_job(SiteClient& client,
                                                                           const std::string& id,
                                                                           const std::string& title,
                                                                           const std::string& body);

// Writing to the discussions.
[[nodiscard]] std::expected<Created, SiteError> topic_create_job(SiteClient& client,
                                                                 const NewTopic& topic);
[[nodiscard]] std::expected<Created, SiteError> comment_create_job(SiteClient& client,
                                                                   const NewComment& comment);
[[nodiscard]] std::expected<void, SiteError>
topic_update_job(SiteClient& client, const std::string& id, const TopicAction& action);
[[nodiscard]] std::expected<VoteResult, SiteError> vote_job(SiteClient& client, VoteKind kind,
                                                            const std::string& id);

// The user's own topics and comments.
[[nodiscard]] std::expected<std::vector<Topic>, SiteError> my_topics_job(SiteClient& client);
[[nodiscard]] std::expected<std::vector<MyComment>, SiteError> my_comments_job(SiteClient& client);

} // namespace zuv::site::discussions
