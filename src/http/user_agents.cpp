#include "http/user_agents.hpp"

namespace zuv::http {

std::string_view program_user_agent() {
    return "zuvskills-desktop/" ZUV_PROGRAM_VERSION;
}

} // namespace zuv::http
