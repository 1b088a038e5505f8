#pragma once
// The paths of the message API: "api/messages" for the boxes and a first message, and one
// conversation's "api/messages/<id>".

#include <cstdint>
#include <string>
#include <string_view>

namespace zuv::site::messages {

inline constexpr std::string_view messages_path = "api/messages";

// A conversation's path; an id below 1 is written as 0, and the site answers for it.
inline std::string conversation_path(std::int64_t id) {
    return std::string(messages_path) + "/" + std::to_string(id < 1 ? 0 : id);
}

} // namespace zuv::site::messages
