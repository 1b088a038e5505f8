#pragma once
// Looking an install's MCP server up in its agent's parsed configuration.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "agents/agent.hpp"
#include "agents/agent_config.hpp"

namespace zuv::installer {

// The entry named `server_name` in the first of the configuration's server maps that has it
// (collect_mcp_server_maps, then find_mcp_entry), or none.
std::optional<nlohmann::json> find_record_mcp_entry(const agents::AgentConfig& config,
                                                    const agents::Agent& agent,
                                                    std::string_view server_name);

} // namespace zuv::installer
