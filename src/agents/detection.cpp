/*
 * Fills an agent's detection fields from the file system alone. A command found on the PATH
 * decides first; a configuration folder counts only when there is none. The skill count is taken
 * in either case, even for an agent that was not detected. Errors reported through an error code
 * read as absence.
 */
#include "agents/detection.hpp"

#include <system_error>

#include "agents/path_search.hpp"

namespace zuv::agents {
namespace {

bool names_folder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error) && !error;
}

bool names_regular_file(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && !error;
}

} // namespace

void count_skill_folders(const std::filesystem::path& folder,
                         std::unordered_set<std::string>& names) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return;
    }
    // Advanced by hand because increment(error) reports a failure through the code, where ++ would
    // throw.
    for (const std::filesystem::directory_iterator end; entries != end;) {
        const std::filesystem::path entry = entries->path();
        if (names_regular_file(entry / "SKILL.md")) {
            names.insert(entry.filename().native());
        }
        entries.increment(error);
        // A listing that breaks off midway keeps the names gathered so far.
        if (error) {
            return;
        }
    }
}

Agent detect_agent(Agent agent, const std::filesystem::path& home) {
    agent.binary = find_on_path(agent.command);
    if (agent.binary) {
        agent.detected = true;
        agent.evidence = evidence_command_found;
    } else if (names_folder(agent.root) ||
               (agent.id == "antigravity" && names_folder(home / ".gemini/antigravity"))) {
        agent.detected = true;
        agent.evidence = evidence_configuration_found;
    } else {
        agent.detected = false;
        agent.evidence = evidence_not_found;
    }

    std::unordered_set<std::string> names;
    count_skill_folders(agent.skills, names);
    // The set merges both folders: "a" and "b" in one, "b" and "c" in the other, count as 3.
    if (agent.id == "codex") {
        count_skill_folders(agent.root / "skills", names);
    }
    agent.skillCount = names.size();
    return agent;
}

std::vector<Agent> detect_agents(std::vector<Agent> agents, const std::filesystem::path& home) {
    for (Agent& agent : agents) {
        // The entry is moved out and assigned back in place, which keeps the list's order.
        agent = detect_agent(std::move(agent), home);
    }
    return agents;
}

} // namespace zuv::agents
