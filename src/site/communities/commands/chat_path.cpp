/*
 * Builds a community's chat path, letting only a checked id in because it is joined without
 * escaping.
 */
#include "site/communities/commands/chat_path.hpp"

#include "base/try.hpp"
#include "site/client/text_checks.hpp"

namespace zuv::site::communities {

std::expected<std::string, SiteError> chat_path(std::string_view id) {
    const std::string checked = ZUV_TRY(check_community_id(id));
    return "api/communities/" + checked + "/chat";
}

} // namespace zuv::site::communities
