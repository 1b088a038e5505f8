#pragma once
// Whether an agent's command line can be driven by Find Skill, and how to start it.
//
// On Linux the only candidate for a command is its bare name on PATH, and what is found there
// is started itself: npm's global commands are links to scripts beginning "#!/usr/bin/env
// node", which the kernel runs. A name found only as a relative path is passed over.

#include <filesystem>
#include <optional>

#include "find_skill/agent_cli/cli_agents.hpp"
#include "platform/agent_process.hpp"

namespace zuv::find_skill {

struct CliProbe {
    std::optional<platform::AgentLaunch> launch; // present: the agent is ready
    bool resume = false;    // every resume flag is listed (meaningful with a launch)
    bool sandbox = false;   // the main help lists "--sandbox" (meaningful with a launch)
    bool installed = false; // one of the agent's command names was found
};

// Tries the row's command names in order; the first whose help (run in `folder` with the
// row's subcommand) exits with 0 and lists every required flag makes the agent ready, and no
// later name is looked at.
CliProbe probe_agent_cli(const std::filesystem::path& folder, const CliAgentSpec& row);

} // namespace zuv::find_skill
