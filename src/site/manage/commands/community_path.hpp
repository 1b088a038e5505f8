#pragma once
// The site paths of one community's management requests.

#include <string>

namespace zuv::site::manage {

// "api/communities/" and the checked id.
[[nodiscard]] inline std::string community_path(const std::string& checked_id) {
    return "api/communities/" + checked_id;
}

} // namespace zuv::site::manage
