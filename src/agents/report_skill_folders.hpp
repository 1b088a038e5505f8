#pragma once
// The skills folders an agent loads skills from: its own first, then the shared folders that
// agent also reads. Find Skill looks there for skills already present, the report skill writes
// its copy there.

#include <filesystem>
#include <vector>

#include "agents/agent.hpp"

namespace zuv::agents {

// Never empty; repeats (compared component by component) are removed, first place kept.
std::vector<std::filesystem::path> list_report_skill_folders(const Agent& agent,
                                                             const std::filesystem::path& home);

} // namespace zuv::agents
