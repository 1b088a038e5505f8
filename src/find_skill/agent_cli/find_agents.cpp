/*
 * Builds the list of agents in two passes. The drivable agents are probed in parallel, each thread
 * filling the slot of its own row, and the slots are gathered once the threads have been joined.
 * The agents known only by a command name are then looked up one after another on the calling
 * thread and appended.
 */
#include "find_skill/agent_cli/find_agents.hpp"

#include <exception>
#include <optional>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "agents/path_search.hpp"
#include "find_skill/agent_cli/agent_probe.hpp"
#include "find_skill/agent_cli/cli_agents.hpp"
#include "platform/failpoints.hpp"

namespace zuv::find_skill {
namespace {

FindAgent probe_cli_agent_entry(const std::filesystem::path& home, const CliAgentSpec& row,
                                bool diagnostics) {
    FindAgent entry{.id = std::string(row.id),
                    .name = std::string(row.name),
                    .ready = false,
                    .resume = false,
                    .installed = false};
    // Returning before the failpoint and the probe keeps diagnostics mode from starting any
    // process, while the agent still appears with its id and name.
    if (diagnostics) {
        return entry;
    }
    // A test build can make one agent's probe fail as an unexpected error would.
    if (platform::failpoint_fires("find_agents.probe." + entry.id)) {
        throw std::runtime_error("the probe was made to fail");
    }
    const CliProbe probe = probe_agent_cli(home, row);
    entry.ready = probe.launch.has_value();
    // The probe's resume flag has meaning only with a launch, so it is tied to ready.
    entry.resume = entry.ready && probe.resume;
    entry.installed = probe.installed;
    return entry;
}

} // namespace

std::vector<FindAgent> probe_cli_agents(const std::filesystem::path& home, bool diagnostics) {
    const std::span<const CliAgentSpec> rows = cli_agents();
    // One slot per row, sized before any thread starts: the vector never reallocates under the
    // threads, and each writes only its own element, so no lock is needed.
    std::vector<std::optional<FindAgent>> entries(rows.size());
    {
        // The jthreads join when this scope closes, which must happen before the slots are read.
        std::vector<std::jthread> probes;
        probes.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The index is captured by value because the loop changes it while earlier threads may
            // still be running.
            probes.emplace_back([&home, &rows, &entries, diagnostics, i] {
                try {
                    // An exception that left the thread's function would end the whole process;
                    // caught here, it only leaves this slot empty.
                    entries[i] = probe_cli_agent_entry(home, rows[i], diagnostics);
                } catch (const std::exception& error) {
                    fmt::print(stderr, "ZUV skills could not check the command line of {}: {}\n",
                               rows[i].name, error.what());
                }
            });
        }
    } // every probe has ended here
    std::vector<FindAgent> found;
    // Walking the slots by index gives table order. If the third of seven probes threw, six
    // entries remain and the fourth row follows the second.
    for (std::optional<FindAgent>& entry : entries) {
        if (entry) {
            found.push_back(std::move(*entry));
        }
    }
    return found;
}

std::vector<FindAgent> list_find_agents(const std::filesystem::path& home, bool diagnostics) {
    std::vector<FindAgent> agents = probe_cli_agents(home, diagnostics);
    for (const PathAgentSpec& row : path_agents()) {
        // The && skips the PATH search in diagnostics mode. These agents are never ready, whatever
        // the search finds.
        agents.push_back(FindAgent{
            .id = std::string(row.id),
            .name = std::string(row.name),
            .ready = false,
            .resume = false,
            .installed = !diagnostics && agents::find_on_path(row.command).has_value(),
        });
    }
    return agents;
}

} // namespace zuv::find_skill
