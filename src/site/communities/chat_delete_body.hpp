#pragma once
// The body that deletes one message of a community's chat: {"action": "sil", "id": message}.
// The author of a message and the community's moderators send the same form.

#include <cstdint>

#include <nlohmann/json.hpp>

namespace zuv::site::communities {

[[nodiscard]] nlohmann::json chat_delete_body(std::int64_t message);

} // namespace zuv::site::communities
