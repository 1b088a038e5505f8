#pragma once
// The agents Find Skill knows by their command lines: the seven it can drive (each with the
// flags its help must list) and the eight it only looks up on PATH, and the project skills
// folder of each.

#include <span>
#include <string_view>

namespace zuv::find_skill {

struct CliAgentSpec {
    std::string_view id;
    std::string_view name;
    std::span<const std::string_view> commands;   // candidate names, tried in order
    std::span<const std::string_view> subcommand; // before "--help" in the help probe
    std::span<const std::string_view> requiredFlags;
    std::span<const std::string_view> resumeFlags; // empty: the agent never resumes
    // The arguments of a help probe of its own for the resume flags; empty: the resume flags
    // are looked for in the main help text.
    std::span<const std::string_view> resumeHelp;
};

struct PathAgentSpec {
    std::string_view id;
    std::string_view name;
    std::string_view command;
};

// claude, codex, gemini, cursor, qwen, droid, cline, in this order.
std::span<const CliAgentSpec> cli_agents();
// opencode, antigravity, goose, amp, kimi, copilot, kiro, augment, in this order.
std::span<const PathAgentSpec> path_agents();

// The agent's skills folder relative to a project or home folder: ".qwen/skills",
// ".kiro/skills", ".goose/skills", ".claude/skills" and ".augment/skills" for those ids,
// ".agents/skills" for every other.
std::string_view agent_skills_subdir(std::string_view agent_id);

} // namespace zuv::find_skill
