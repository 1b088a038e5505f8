#pragma once
// The agents' environment variables unset for one test, so that the agent registry's folders
// follow from the home folder alone.

#include <optional>

#include "support/scoped_env.hpp"

namespace zuv::testing {

class DefaultAgentEnvironment {
private:
    ScopedEnv codex_home_{"CODEX_HOME", std::nullopt};
    ScopedEnv claude_dir_{"CLAUDE_CONFIG_DIR", std::nullopt};
    ScopedEnv config_home_{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnv pi_config_{"PI_CONFIG_DIR", std::nullopt};
    ScopedEnv pi_agent_{"PI_CODING_AGENT_DIR", std::nullopt};
};

} // namespace zuv::testing
