/*
 * Holds the fixed tables that tell the probes which commands to look for, which arguments ask for
 * help and which flags must appear there. The small arrays come first because the table rows are
 * spans over them. All of it is constant data with static storage, so the spans and string views
 * handed out stay valid for the whole run.
 */
#include "find_skill/agent_cli/cli_agents.hpp"

#include <array>
#include <string_view>

namespace zuv::find_skill {
namespace {

using namespace std::string_view_literals;

// The required flags are the ones the inspection's own argument lists use.
constexpr std::array claude_commands = {"claude"sv};
// Every flag must appear as a whole piece of the help text; a single missing one keeps the agent
// from being ready.
constexpr std::array claude_flags = {
    "-p"sv,      "--output-format"sv,  "--permission-mode"sv, "--allowedTools"sv,
    "--tools"sv, "--disallowedTools"sv};
constexpr std::array claude_resume = {"--continue"sv};

constexpr std::array codex_commands = {"codex"sv};
// Makes the main probe run "exec --help", so the flags are looked for in the subcommand's help and
// not in the top-level one.
constexpr std::array codex_subcommand = {"exec"sv};
// As "--sandbox" is required here, a ready codex always has CliProbe::sandbox set; for the other
// rows that depends on the help found.
constexpr std::array codex_flags = {"--sandbox"sv, "--skip-git-repo-check"sv};
constexpr std::array codex_resume = {"--last"sv, "--sandbox"sv};
// Resume flags are read from a second probe, "exec resume --help"; both "--last" and "--sandbox"
// must be listed there.
constexpr std::array codex_resume_help = {"exec"sv, "resume"sv};

constexpr std::array gemini_commands = {"gemini"sv};
constexpr std::array gemini_flags = {"-p"sv, "--output-format"sv, "--approval-mode"sv};
constexpr std::array gemini_resume = {"--resume"sv};

// Two candidate names: the second is tried only when the first is not found or its help does not
// pass.
constexpr std::array cursor_commands = {"cursor-agent"sv, "agent"sv};
constexpr std::array cursor_flags = {"-p"sv, "--mode"sv, "--output-format"sv};
constexpr std::array cursor_resume = {"--continue"sv};

constexpr std::array qwen_commands = {"qwen"sv};
constexpr std::array qwen_flags = {"-p"sv, "--output-format"sv, "--approval-mode"sv};
constexpr std::array qwen_resume = {"--continue"sv};

constexpr std::array droid_commands = {"droid"sv};
constexpr std::array droid_subcommand = {"exec"sv};
constexpr std::array droid_flags = {"-o"sv, "--cwd"sv};

constexpr std::array cline_commands = {"cline"sv};
constexpr std::array cline_flags = {"--plan"sv, "--json"sv, "--auto-approve"sv, "--cwd"sv};

// An empty fourth field means plain "--help", an empty sixth that the agent never resumes, and an
// empty seventh that resume flags are read from the main help. The count must match the rows: too
// small does not compile, too large adds blank agents.
constexpr std::array<CliAgentSpec, 7> cli_agent_table = {{
    {"claude", "Claude Code", claude_commands, {}, claude_flags, claude_resume, {}},
    {"codex", "Codex", codex_commands, codex_subcommand, codex_flags, codex_resume,
     codex_resume_help},
    {"gemini", "Gemini CLI", gemini_commands, {}, gemini_flags, gemini_resume, {}},
    {"cursor", "Cursor Agent", cursor_commands, {}, cursor_flags, cursor_resume, {}},
    {"qwen", "Qwen Code", qwen_commands, {}, qwen_flags, qwen_resume, {}},
    {"droid", "Droid", droid_commands, droid_subcommand, droid_flags, {}, {}},
    {"cline", "Cline", cline_commands, {}, cline_flags, {}, {}},
}};

// The command can differ from the id: "antigravity" is looked up as "agy", "kiro" as "kiro-cli"
// and "augment" as "auggie".
constexpr std::array<PathAgentSpec, 8> path_agent_table = {{
    {"opencode", "OpenCode", "opencode"},
    {"antigravity", "Antigravity", "agy"},
    {"goose", "Goose", "goose"},
    {"amp", "Amp", "amp"},
    {"kimi", "Kimi Code", "kimi"},
    {"copilot", "GitHub Copilot", "copilot"},
    {"kiro", "Kiro", "kiro-cli"},
    {"augment", "Augment", "auggie"},
}};

struct SkillsFolder {
    std::string_view id;
    std::string_view folder;
};

// The agents with a skills folder of their own; every other reads the shared ".agents/skills".
constexpr SkillsFolder own_skills_folders[] = {
    {"qwen", ".qwen/skills"},     {"kiro", ".kiro/skills"},       {"goose", ".goose/skills"},
    {"claude", ".claude/skills"}, {"augment", ".augment/skills"},
};

} // namespace

std::span<const CliAgentSpec> cli_agents() {
    return cli_agent_table;
}

std::span<const PathAgentSpec> path_agents() {
    return path_agent_table;
}

// Ids are compared exactly, case included. "claude" gives ".claude/skills", while "codex", or an
// id in neither table, falls through to the shared folder.
std::string_view agent_skills_subdir(std::string_view agent_id) {
    for (const SkillsFolder& own : own_skills_folders) {
        if (own.id == agent_id) {
            return own.folder;
        }
    }
    return ".agents/skills";
}

} // namespace zuv::find_skill
