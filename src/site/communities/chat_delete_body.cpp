/*
 * Builds the delete body; checking the id's range is left to the caller.
 */
#include "site/communities/chat_delete_body.hpp"

namespace zuv::site::communities {

nlohmann::json chat_delete_body(std::int64_t message) {
    return {{"action", "sil"}, {"id", message}};
}

} // namespace zuv::site::communities
