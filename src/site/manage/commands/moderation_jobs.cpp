/*
 * Sends moderation actions on topics and chat messages as JSON posts. Both jobs check their
 * arguments before posting and discard the value of a successful reply, so success carries no data
 * and any failure comes back as the error.
 */
#include "site/manage/commands/moderation_jobs.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "base/try.hpp"
#include "site/client/site_json.hpp"
#include "site/client/text_checks.hpp"
#include "site/communities/chat_delete_body.hpp"
#include "site/discussions/topic_action_body.hpp"
#include "site/manage/commands/community_path.hpp"

namespace zuv::site::manage {
namespace {

// Topics are addressed by the id in the body, so this path is the same for all communities.
constexpr std::string_view topics_path = "api/konular";

// Each topic action and the site's word for it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> topic_actions = {{
    {"pin", "sabitle"},
    {"lock", "kilit"},
    {"delete", "sil"},
}};

} // namespace

std::expected<void, SiteError> manage_topic_job(SiteClient& client, const std::string& topic,
                                                const std::string& action) {
    // The topic is checked before the action, so when both are bad the error names "topic".
    const std::string checked = ZUV_TRY(check_community_identifier(topic, "topic"));
    // Searches by the first word of each pair; "lock" finds the pair whose second word, "kilit",
    // goes into the body.
    const auto* const found =
        std::ranges::find(topic_actions, std::string_view(action),
                          &std::pair<std::string_view, std::string_view>::first);
    if (found == topic_actions.end()) {
        return std::unexpected(make_validation_error("gecersiz", "action"));
    }
    ZUV_TRY(post_site_json(client, topics_path,
                           discussions::topic_action_body(found->second, checked), {}));
    return {};
}

std::expected<void, SiteError> manage_chat_delete_job(SiteClient& client, const std::string& id,
                                                      std::int64_t message) {
    const std::string checked = ZUV_TRY(check_community_id(id));
    // Zero and negative numbers stop here, before the body is built.
    if (message < 1) {
        return std::unexpected(make_validation_error("gecersiz", "message"));
    }
    ZUV_TRY(post_site_json(client, community_path(checked) + "/chat",
                           communities::chat_delete_body(message), {}));
    return {};
}

} // namespace zuv::site::manage
