#pragma once
// Which of the known agents are on this machine and how many skills each holds. Detection only
// looks: it creates, changes and opens nothing and starts no process.

#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "agents/agent.hpp"

namespace zuv::agents {

inline constexpr char evidence_command_found[] = "Komut bulundu";
inline constexpr char evidence_configuration_found[] = "Yapılandırma bulundu";
inline constexpr char evidence_not_found[] = "Bulunamadı";

// The same list, in the same order, each entry with its detection fields filled.
std::vector<Agent> detect_agents(std::vector<Agent> agents, const std::filesystem::path& home);

// The agent with `binary`, `detected`, `evidence` and `skillCount` replaced. `home` serves only
// the Antigravity folder test.
Agent detect_agent(Agent agent, const std::filesystem::path& home);

// Adds to `names` the names of the folder's direct entries that hold a regular file "SKILL.md"
// (links followed). A folder that cannot be listed adds nothing.
void count_skill_folders(const std::filesystem::path& folder,
                         std::unordered_set<std::string>& names);

} // namespace zuv::agents
