#pragma once
// The path of a community's chat, "api/communities/{id}/chat", from the community argument
// checked by check_community_id (its validation error else). The chat commands and the report
// of a chat message post to it.

#include <expected>
#include <string>
#include <string_view>

#include "site/client/site_error.hpp"

namespace zuv::site::communities {

[[nodiscard]] std::expected<std::string, SiteError> chat_path(std::string_view id);

} // namespace zuv::site::communities
