#pragma once
// The seven coding agents the program knows, rebuilt from the home folder and the process
// environment on every call (nothing is cached), and the path-list helpers of the report skill.

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "agents/agent.hpp"

namespace zuv::agents {

// codex, claude, omp, cursor, opencode, antigravity, gemini, in this order, with the detection
// fields at their defaults. Reads CODEX_HOME, PI_CONFIG_DIR, PI_CODING_AGENT_DIR,
// XDG_CONFIG_HOME and CLAUDE_CONFIG_DIR (Claude Code's root, skills and ".claude.json" move
// there when it is set and non-empty), and looks (without following links) for OpenCode's
// "opencode.jsonc"; creates nothing and checks no other folder.
std::vector<Agent> agent_registry(const std::filesystem::path& home);

// The folder named by the environment variable when it is set and non-empty (used unchanged:
// not trimmed, not made absolute), else the default.
std::filesystem::path env_folder_or(const char* variable, const std::filesystem::path& fallback);

// Removes every path equal (component by component) to an earlier one; the rest keep their order.
void dedup_paths(std::vector<std::filesystem::path>& paths);

// Appends the present candidates to the target, in candidate order.
void collect_present_paths(std::vector<std::filesystem::path>& target,
                           std::span<const std::optional<std::filesystem::path>> candidates);

// One row of the skills-folder table: an agent id and its skills folder relative to a base.
struct SkillsFolder {
    std::string_view agentId;
    std::string_view folder;
};

// The fixed table the measurement inventory scan reads (the first row naming a folder wins).
std::span<const SkillsFolder> skills_folder_table();

} // namespace zuv::agents
