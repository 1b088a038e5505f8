// Writing to the discussions: a new topic, a comment or a reply, solving or deleting a topic,
// and the vote toggles.

#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "base/try.hpp"
#include "site/client/json_body.hpp"
#include "site/client/site_json.hpp"
#include "site/client/site_request.hpp"
#include "site/client/text_checks.hpp"
#include "site/discussions/commands/discussion_jobs.hpp"
#include "site/discussions/site_words.hpp"
#include "site/discussions/topic_action_body.hpp"

namespace zuv::site::discussions {
namespace {

constexpr std::string_view comments_path = "api/comments";
constexpr std::string_view product_prefix = "urun:";
constexpr std::size_t skill_limit = 121;
constexpr std::size_t target_limit = 130;
// Matched byte for byte by is_one_of, so case and the escaped letters must agree exactly with the
// kind a caller passes.
constexpr std::array<std::string_view, 3> comment_kinds = {"Soru", "Yorum", "Payla\u015F\u0131m"};
constexpr std::string_view default_kind = "Yorum";
constexpr CodeField topic_fields[] = {{"icerik", "body"}, {"skill", "skill"}};
constexpr CodeField comment_fields[] = {{"icerik", "text"}};

template <std::size_t N>
bool is_one_of(const std::array<std::string_view, N>& words, std::string_view text) {
    return std::ranges::find(words, text) != words.end();
}

// A skill id, or "urun:" and a product id: 1 to 121 bytes of lower-case ASCII letters, digits
// and "-", not beginning with "-".
bool is_topic_skill(std::string_view text) {
    // The prefix goes before the length is checked, so a product target may have 126 bytes in all:
    // 5 for "urun:" and 121 for the id. "urun:" alone leaves an empty id and fails, and a second
    // prefix fails on its colon.
    if (text.starts_with(product_prefix)) {
        text.remove_prefix(product_prefix.size());
    }
    if (text.empty() || text.size() > skill_limit || text.front() == '-') {
        return false;
    }
    return std::ranges::all_of(
        text, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

nlohmann::json optional_json(const std::optional<std::string>& text) {
    // A default-built JSON value is null, so an absent text is still sent as a key with null
    // instead of being left out.
    return text ? nlohmann::json(*text) : nlohmann::json();
}

} // namespace

// Checks channel, title, body and skill in that order and returns the first failure; the request
// is sent only once all four have passed. The error names the argument at fault, such as
// "channel".
std::expected<Created, SiteError> topic_create_job(SiteClient& client, const NewTopic& topic) {
    if (!is_one_of(channels, topic.channel)) {
        return std::unexpected(make_validation_error("gecersiz", "channel"));
    }
    const std::string title = ZUV_TRY(check_text_length(topic.title, 6, 120, "title"));
    const std::string body = ZUV_TRY(check_text_length(topic.body, 10, 4000, "body"));
    std::optional<std::string> skill;
    if (topic.skill) {
        const std::string_view trimmed = trim_white_space(*topic.skill);
        // A skill of nothing but white space counts as not given: it is sent as null and raises no
        // error. Any other text must pass is_topic_skill after trimming.
        if (!trimmed.empty()) {
            if (!is_topic_skill(trimmed)) {
                return std::unexpected(make_validation_error("gecersiz", "skill"));
            }
            skill = std::string(trimmed);
        }
    }
    // Built from the values the checks returned, not from the raw arguments, so what is sent is
    // what was checked.
    const nlohmann::json request = {{"body", body},
                                    {"channel", topic.channel},
                                    {"skill", optional_json(skill)},
                                    {"title", title}};
    return post_site_created(client, topics_path, request, topic_fields);
}

// Creates a comment on a target, or a reply when a parent is given. The target is limited here by
// its length in bytes after trimming, not by its form, and it travels under the key "skill".
std::expected<Created, SiteError> comment_create_job(SiteClient& client,
                                                     const NewComment& comment) {
    const std::string_view target = trim_white_space(comment.target);
    if (target.empty() || target.size() > target_limit) {
        return std::unexpected(make_validation_error("gecersiz", "target"));
    }
    const std::string text = ZUV_TRY(check_text_length(comment.text, 3, 600, "text"));
    std::optional<std::string> parent;
    // A parent that is given must pass the identifier check; only an absent one makes this a
    // comment directly on the target.
    if (comment.parent) {
        parent = ZUV_TRY(check_identifier(*comment.parent, "parent"));
    }
    // A missing kind becomes "Yorum". The list of kinds is enforced only without a parent; a reply
    // sends its kind on as given.
    const std::string kind = comment.kind.value_or(std::string(default_kind));
    if (!parent && !is_one_of(comment_kinds, kind)) {
        return std::unexpected(make_validation_error("gecersiz", "kind"));
    }
    const nlohmann::json request = {
        {"kind", kind}, {"parent", optional_json(parent)}, {"skill", target}, {"text", text}};
    return post_site_created(client, comments_path, request, comment_fields);
}

// Both actions are posted to the topics' path and told apart by the "action" word in the body.
std::expected<void, SiteError> topic_update_job(SiteClient& client, const std::string& id,
                                                const TopicAction& action) {
    const std::string topic = ZUV_TRY(check_identifier(id, "id"));
    // The else branch takes every alternative except SolveTopic, so one added to TopicAction would
    // be sent as "sil" unless it gets a branch of its own. The cast hands std::visit the
    // std::variant base of TopicAction.
    const nlohmann::json request = std::visit(
        [&](const auto& chosen) -> nlohmann::json {
            if constexpr (std::is_same_v<std::decay_t<decltype(chosen)>, SolveTopic>) {
                return {{"action", "cozuldu"},
                        {"comment", optional_json(chosen.comment)},
                        {"id", topic}};
            } else {
                return topic_action_body("sil", topic);
            }
        },
        static_cast<const TopicAction::variant&>(action));
    // Only success or failure matters here; the content of the reply is dropped.
    ZUV_TRY(post_site_json(client, topics_path, request, {}));
    return {};
}

// The two kinds of vote differ in shape: a topic's id goes in the JSON body with the action "oy",
// a comment's id goes in the path, as "api/comments/", the id and "/vote", with a default-built
// body. The id is checked first because it becomes part of that path.
std::expected<VoteResult, SiteError> vote_job(SiteClient& client, VoteKind kind,
                                              const std::string& id) {
    const std::string checked = ZUV_TRY(check_identifier(id, "id"));
    auto reply = kind == VoteKind::topic
                     ? send_site_request(client, RequestMethod::Post, topics_path,
                                         nlohmann::json{{"action", "oy"}, {"id", checked}},
                                         standard_body_limit, {})
                     : send_site_request(client, RequestMethod::Post,
                                         std::string(comments_path) + "/" + checked + "/vote",
                                         JsonBody(), standard_body_limit, {});
    if (!reply) {
        return std::unexpected(std::move(reply.error()));
    }
    // Both kinds answer with the same record. Its keys have defaults, so a missing "voted" reads
    // as false and a missing "votes" as 0.
    return read_site_reply<VoteResult>(*reply);
}

} // namespace zuv::site::discussions
