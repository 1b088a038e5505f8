/*
 * Combines the agents found on this machine, the collection settings and the skill copies on disk
 * into one status per detected agent. The entry points differ in what they do first: one only
 * reads, one runs the writer pass, and one may switch collection on before that pass. They all end
 * in the same builder, which looks at the folders afresh. The writer must therefore run before the
 * builder, or the statuses would describe the folders as they were before the pass.
 */
#include "reports/skill/report_setup.hpp"

#include <algorithm>

#include "agents/agent_registry.hpp"
#include "agents/detection.hpp"
#include "agents/report_skill_folders.hpp"
#include "reports/report_settings.hpp"
#include "reports/skill/report_skill_text.hpp"

namespace zuv::reports {
namespace {

// The result still contains agents that were not detected; the builder skips them by their flag.
std::vector<agents::Agent> detected_registry(const std::filesystem::path& home) {
    return agents::detect_agents(agents::agent_registry(home), home);
}

// Compares paths as written, without resolving links, so two spellings of the same folder do not
// match.
bool lists(const std::vector<std::filesystem::path>& folders, const std::filesystem::path& folder) {
    return std::ranges::find(folders, folder) != folders.end();
}

} // namespace

ReportSetup build_report_setup(std::span<const agents::Agent> agents,
                               const std::filesystem::path& home, std::optional<bool> collect,
                               std::span<const std::string> off_agents, std::string_view rendered,
                               const ReportSkillFailures& failures) {
    ReportSetup setup{.collect = collect,
                      .off = std::vector<std::string>(off_agents.begin(), off_agents.end()),
                      .agents = {}};
    for (const agents::Agent& agent : agents) {
        if (!agent.detected) {
            continue;
        }
        const AgentReportSkill skill = agent_report_skill_state(agent, home, rendered);
        const auto folders = agents::list_report_skill_folders(agent, home);
        ReportAgentStatus status{
            .agentId = agent.id,
            .name = agent.name,
            .enabled = collect.value_or(false) &&
                       std::ranges::find(off_agents, agent.id) == off_agents.end(),
            .state = skill.state,
            .path = skill.path ? std::optional(skill.path->string()) : std::nullopt,
            .sharedWith = {},
            .error = {},
        };
        if (skill.path) {
            // The path names the skill's own folder inside a skills folder. Its parent is what the
            // folder lists contain, so that is what gets compared.
            const std::filesystem::path holder = skill.path->parent_path();
            for (const agents::Agent& other : agents) {
                // Another agent counts as sharing even when its own status points at a different
                // copy; reading this folder is enough.
                if (other.detected && other.id != agent.id &&
                    lists(agents::list_report_skill_folders(other, home), holder)) {
                    status.sharedWith.push_back(other.id);
                }
            }
        }
        // Takes the first match in the order of the failures, not of the agent's folders. One
        // failed folder can thus show up as the error of several agents.
        for (const auto& [folder, message] : failures) {
            if (lists(folders, folder)) {
                status.error = message;
                break;
            }
        }
        setup.agents.push_back(std::move(status));
    }
    return setup;
}

ReportSetup read_report_setup(const std::filesystem::path& home, std::optional<bool> collect,
                              std::span<const std::string> off_agents) {
    const std::vector<agents::Agent> agents = detected_registry(home);
    // No pass has run, so the failure list is empty and no status carries an error.
    return build_report_setup(agents, home, collect, off_agents, render_report_skill(home), {});
}

namespace {

ReportSetup run_pass(std::span<const agents::Agent> agents, const std::filesystem::path& home,
                     const std::filesystem::path& data_dir, storage::CreatedFiles& created,
                     std::optional<bool> collect, std::span<const std::string> off_agents) {
    // Runs before the statuses are built, so they show the copies as the pass left them, next to
    // whatever it failed to do.
    const ReportSkillFailures failures =
        report_skill_writer(agents, home, data_dir, created, collect, off_agents);
    return build_report_setup(agents, home, collect, off_agents, render_report_skill(home),
                              failures);
}

} // namespace

ReportSetup apply_report_skill_settings(const std::filesystem::path& home,
                                        const std::filesystem::path& data_dir,
                                        storage::CreatedFiles& created, std::optional<bool> collect,
                                        std::span<const std::string> off_agents) {
    const std::vector<agents::Agent> agents = detected_registry(home);
    return run_pass(agents, home, data_dir, created, collect, off_agents);
}

std::expected<ReportSetup, std::string> ensure_report_skill(const std::filesystem::path& home,
                                                            const std::filesystem::path& data_dir,
                                                            storage::CreatedFiles& created,
                                                            const ReportsState& state) {
    // The same list serves the search for an existing copy and the pass, so both work on one view
    // of the agents.
    const std::vector<agents::Agent> agents = detected_registry(home);
    ReportSettings settings = load_report_settings(state);
    // Asks whether a choice exists, not what it is: a stored "off" skips this block, and an
    // existing copy cannot turn collection back on.
    if (!settings.collect) {
        const std::string rendered = render_report_skill(home);
        // The detected flag is not looked at, so a copy left in the folder of an agent that was
        // not detected counts too.
        const bool own_copy = std::ranges::any_of(agents, [&](const agents::Agent& agent) {
            return holds_own_report_skill(agents::list_report_skill_folders(agent, home), rendered);
        });
        if (own_copy) {
            // The choice is stored before the pass; if storing fails, the function returns without
            // having touched any skill folder.
            auto choices = set_report_collect_flag(state, true);
            if (!choices) {
                return std::unexpected(choices.error());
            }
            // Both values come from what was stored, so the pass works with the same settings that
            // the next start will load.
            settings.collect = choices->collect;
            settings.off_agents = std::move(choices->off_agents);
        }
    }
    return run_pass(agents, home, data_dir, created, settings.collect, settings.off_agents);
}

} // namespace zuv::reports
