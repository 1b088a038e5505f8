#pragma once
// The body of a topic action on "api/konular": {"action": the site's word, "id": the topic}.
// The topic's author and the community's moderators send the same form ("sil", "sabitle",
// "kilit").

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zuv::site::discussions {

[[nodiscard]] nlohmann::json topic_action_body(std::string_view action, const std::string& topic);

} // namespace zuv::site::discussions
