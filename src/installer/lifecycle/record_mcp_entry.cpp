/*
 * Gathers an agent's server maps from its parsed configuration and searches them by name, so
 * callers need not know where that format keeps them.
 */
#include "installer/lifecycle/record_mcp_entry.hpp"

namespace zuv::installer {

std::optional<nlohmann::json> find_record_mcp_entry(const agents::AgentConfig& config,
                                                    const agents::Agent& agent,
                                                    std::string_view server_name) {
    return agents::find_mcp_entry(agents::collect_mcp_server_maps(config, agent), server_name);
}

} // namespace zuv::installer
