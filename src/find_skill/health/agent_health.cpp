/*
 * Builds the health answer in two stages: agent_health loads a fresh workspace snapshot, then
 * hands its home folder and install records to agent_health_job, which runs detection and calls
 * check_agent_health for each agent found. Failures travel back as text, from the snapshot or from
 * the path check.
 */
#include "find_skill/health/agent_health.hpp"

#include <utility>

#include "agents/agent_registry.hpp"
#include "agents/detection.hpp"
#include "storage/workspace.hpp"

namespace zuv::find_skill {

std::expected<std::vector<AgentHealth>, std::string>
agent_health_job(const std::filesystem::path& home, std::span<const storage::Installed> installed,
                 const HealthChecks& checks) {
    std::vector<AgentHealth> answer;
    for (const agents::Agent& agent : agents::detect_agents(agents::agent_registry(home), home)) {
        // The agent's own JSON form checks that its folders are text.
        if (auto written = agents::agent_json(agent); !written) {
            // One agent with an unwritable path fails the whole job: entries already gathered are
            // dropped, so a caller never gets a partial list.
            return std::unexpected(std::move(written.error()));
        }
        answer.push_back(check_agent_health(agent, installed, home, checks));
    }
    return answer;
}

std::expected<std::vector<AgentHealth>, std::string>
agent_health(const std::filesystem::path& home, const std::filesystem::path& data_dir,
             std::shared_ptr<const catalog::Catalog> catalog, const HealthChecks& checks) {
    auto snapshot = storage::load_workspace_snapshot(home, data_dir, std::move(catalog));
    if (!snapshot) {
        return std::unexpected(std::move(snapshot.error()));
    }
    return agent_health_job(snapshot->home, snapshot->store.installed, checks);
}

} // namespace zuv::find_skill
