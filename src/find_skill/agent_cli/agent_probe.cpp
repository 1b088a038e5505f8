/*
 * Decides whether an agent is installed, startable and able to resume by reading its help text.
 * Each command name is resolved on PATH and its help is checked for the row's required flags; a
 * name that passes then has its optional abilities checked.
 */
#include "find_skill/agent_cli/agent_probe.hpp"

#include <algorithm>
#include <string>

#include "agents/path_search.hpp"
#include "find_skill/agent_cli/help_probe.hpp"

namespace zuv::find_skill {
namespace {

bool lists_every_flag(std::string_view text, std::span<const std::string_view> flags) {
    return std::ranges::all_of(flags,
                               [&](std::string_view flag) { return help_lists_flag(text, flag); });
}

bool lists_resume_flags(const platform::AgentLaunch& launch, const std::filesystem::path& folder,
                        const CliAgentSpec& row, const std::string& help) {
    // Without this test an empty list would pass, since all_of is true for no elements.
    if (row.resumeFlags.empty()) {
        return false;
    }
    if (row.resumeHelp.empty()) {
        return lists_every_flag(help, row.resumeFlags);
    }
    // A probe that gives no text lists no flag, so the agent stays ready but cannot resume.
    const std::string resume_help = probe_help_text(launch, folder, row.resumeHelp).value_or("");
    return lists_every_flag(resume_help, row.resumeFlags);
}

} // namespace

CliProbe probe_agent_cli(const std::filesystem::path& folder, const CliAgentSpec& row) {
    CliProbe probe;
    for (const std::string_view command : row.commands) {
        const auto found = agents::find_on_path(command);
        if (!found || !found->is_absolute()) {
            continue;
        }
        const platform::AgentLaunch launch{.program = *found, .script = std::nullopt};
        const std::optional<std::string> help = probe_help_text(launch, folder, row.subcommand);
        if (!help || !lists_every_flag(*help, row.requiredFlags)) {
            // The name exists but cannot be driven, so installed is kept while the next name gets
            // its chance: when "cursor-agent" lacks a required flag, "agent" is still tried.
            probe.installed = true;
            continue;
        }
        probe.resume = lists_resume_flags(launch, folder, row, *help);
        probe.sandbox = help_lists_flag(*help, "--sandbox");
        probe.installed = true;
        probe.launch = launch;
        return probe;
    }
    // No name passed: launch is empty, and installed tells a found but unusable command from an
    // absent one.
    return probe;
}

} // namespace zuv::find_skill
