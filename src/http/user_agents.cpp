/*
 * Joins the product prefix and the program version once, then returns views of that static string.
 */
#include "http/user_agents.hpp"

#include <string>

#include "version/program_version.hpp"

namespace zuv::http {

std::string_view program_user_agent() {
    static const std::string agent = std::string("zuvskills-desktop/") + version::text;
    return agent;
}

} // namespace zuv::http
