/*
 * Puts the action and the topic's id, as given, into one JSON object.
 */
#include "site/discussions/topic_action_body.hpp"

namespace zuv::site::discussions {

nlohmann::json topic_action_body(std::string_view action, const std::string& topic) {
    return {{"action", action}, {"id", topic}};
}

} // namespace zuv::site::discussions
