/*
 * Builds the folder list by agent id: the agent's own skills folder first, then the extras for
 * that id, then one pass that drops repeats. An id without a branch keeps just its own folder.
 */
#include "agents/report_skill_folders.hpp"

#include <array>
#include <optional>

#include "agents/agent_registry.hpp"

namespace zuv::agents {
namespace {

using std::filesystem::path;

// The "skills" folder under the root of Codex as a fresh registry places it (CODEX_HOME moves it).
std::optional<path> codex_root_skills(const path& home) {
    // Cursor's list needs the root of a different agent, so it is looked up by id; the joined path
    // is a new object and does not refer into the registry.
    for (const Agent& candidate : agent_registry(home)) {
        if (candidate.id == "codex") {
            return candidate.root / "skills";
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<path> list_report_skill_folders(const Agent& agent, const path& home) {
    std::vector<path> folders{agent.skills};
    const path shared = home / ".agents/skills";
    const path claude_shared = home / ".claude/skills";
    if (agent.id == "codex") {
        folders.push_back(agent.root / "skills");
    } else if (agent.id == "omp" || agent.id == "gemini") {
        folders.push_back(shared);
    } else if (agent.id == "cursor") {
        // The Codex entry may be empty, hence the optional elements.
        const std::array<std::optional<path>, 3> candidates{shared, claude_shared,
                                                            codex_root_skills(home)};
        collect_present_paths(folders, candidates);
    } else if (agent.id == "opencode") {
        folders.push_back(shared);
        folders.push_back(claude_shared);
    }
    // An agent's own folder can equal a shared one, which would otherwise be listed twice.
    dedup_paths(folders);
    return folders;
}

} // namespace zuv::agents
