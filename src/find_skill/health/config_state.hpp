#pragma once
// An agent's MCP configuration as the health check sees it: missing, unusable with a reason, or
// parsed. Reading never changes the file and never waits on something that is not a file.

#include <string>
#include <variant>

#include "agents/agent.hpp"
#include "agents/agent_config.hpp"

namespace zuv::find_skill {

struct ConfigMissing {};
struct ConfigInvalid {
    std::string error;
};
struct ConfigParsed {
    agents::AgentConfig config;
};
using ConfigState = std::variant<ConfigMissing, ConfigInvalid, ConfigParsed>;

inline constexpr char config_not_utf8_text[] = "The configuration is not UTF-8 text.";

// The agent's `config` file, a link at its end followed: a missing file (or folder above it) is
// ConfigMissing; a folder, FIFO, socket or device, or any other failure to read, is
// ConfigInvalid with the system's text; then the UTF-8 check and parse_agent_config's own
// texts. A file of any size is read whole, as the installer reads it for an edit.
ConfigState read_agent_config(const agents::Agent& agent);

} // namespace zuv::find_skill
