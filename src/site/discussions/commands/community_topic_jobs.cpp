// The topics of one community: a page of them, one topic, its replies, a new topic.

#include <algorithm>
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/try.hpp"
#include "site/client/list_query.hpp"
#include "site/client/site_json.hpp"
#include "site/client/text_checks.hpp"
#include "site/discussions/commands/discussion_jobs.hpp"
#include "site/discussions/site_words.hpp"
#include "site/discussions/text_prefix.hpp"

namespace zuv::site::discussions {
namespace {

constexpr std::size_t community_search_limit = 60;
constexpr std::array<std::string_view, 4> sorts = {"yeni", "hafta", "gundem", "cevapsiz"};
constexpr CodeField new_topic_fields[] = {{"icerik", "body"}};

} // namespace

// Only the community id can be refused here. The other arguments are bent into range: a long
// search is cut, an unknown sort becomes empty, and the page is clamped, so none or 0 asks for
// page 1 and 50 for page 20.
std::expected<CommunityTopicPage, SiteError>
community_topics_job(SiteClient& client, const std::string& id, const std::optional<std::string>& q,
                     const std::optional<std::string>& sort, std::optional<std::uint32_t> page) {
    const std::string community = ZUV_TRY(check_community_id(id));
    const std::string search = trimmed_prefix(q.value_or(""), community_search_limit);
    // The view points into the caller's `sort` or at a literal, and both live until the query is
    // built.
    const std::string_view order =
        sort && std::ranges::find(sorts, *sort) != sorts.end() ? std::string_view(*sort) : "";
    const std::string number =
        std::to_string(std::clamp<std::uint32_t>(page.value_or(1), 1, topic_page_limit));
    const std::string query = build_list_query(
        {{"topluluk", community}, {"q", search}, {"sira", order}, {"sayfa", number}});
    return get_site_record<CommunityTopicPage>(client, std::string(topics_path) + query);
}

std::expected<CommunityTopic, SiteError> community_topic_job(SiteClient& client,
                                                             const std::string& id) {
    const std::string topic = ZUV_TRY(check_community_identifier(id, "id"));
    OneTopic one = ZUV_TRY(get_site_record<OneTopic>(
        client, std::string(topics_path) + build_list_query({{"id", topic}})));
    // A reply can decode well and still hold no topic. That is reported as a bad response, and the
    // check must come before the dereference below.
    if (!one.topic) {
        return std::unexpected(make_bad_response_error(200));
    }
    // The topic is a member of a local, which a plain return would copy, so it is moved
    // explicitly.
    return std::move(*one.topic);
}

std::expected<std::vector<TopicReply>, SiteError> community_replies_job(SiteClient& client,
                                                                        const std::string& topic) {
    const std::string checked = ZUV_TRY(check_community_identifier(topic, "topic"));
    // Replies are read from the general comments path, where the prefix marks the target as a
    // topic: id 42 is asked for as "konu:42". The id is checked before the prefix is added, so the
    // check sees only what the caller gave.
    const std::string target = "konu:" + checked;
    ReplyList list = ZUV_TRY(
        get_site_record<ReplyList>(client, "api/comments" + build_list_query({{"skill", target}})));
    return std::move(list.comments);
}

std::expected<Created, SiteError> community_topic_create_job(SiteClient& client,
                                                             const std::string& id,
                                                             const std::string& title,
                                                             const std::string& body) {
    // The checks run in the order id, title, body, and the first refusal is the one returned,
    // before anything is posted.
    const std::string community = ZUV_TRY(check_community_id(id));
    const std::string checked_title = ZUV_TRY(check_text_length(title, 6, 120, "title"));
    const std::string checked_body = ZUV_TRY(check_text_length(body, 10, 4000, "body"));
    // The body is built from the checked values, not from the raw arguments. The channel is the
    // same for every community topic; the community itself goes in "topluluk".
    const nlohmann::json request = {{"body", checked_body},
                                    {"channel", "genel"},
                                    {"title", checked_title},
                                    {"topluluk", community}};
    return post_site_created(client, topics_path, request, new_topic_fields);
}

} // namespace zuv::site::discussions
