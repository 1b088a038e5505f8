/*
 * Builds the list of known agents from a home folder and the environment, and offers helpers for
 * lists of paths. agent_registry settles the root folders first, lays them out as rows, and then
 * turns each row into an Agent, deriving the command and the skills folder from the id; the order
 * of the rows is the order of the result. dedup_paths compares paths through components_of, by
 * their text alone, so it never touches the disk. The skills-folder table is a constant that
 * agent_registry does not use.
 */
#include "agents/agent_registry.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <system_error>

namespace zuv::agents {
namespace {

// One row of the agent table: the values that do not follow from the id.
struct Row {
    const char* id;
    const char* name;
    std::filesystem::path root;
    std::filesystem::path config;
    AgentFormat format;
};

// OpenCode reads "opencode.jsonc" when an entry of that name exists (a link counts, whatever
// it points to; a failed query counts as absent), else "opencode.json".
std::filesystem::path opencode_config(const std::filesystem::path& root) {
    std::filesystem::path alternative = root / "opencode.jsonc";
    std::error_code error;
    const auto status = std::filesystem::symlink_status(alternative, error);
    if (!error && std::filesystem::exists(status)) {
        return alternative;
    }
    return root / "opencode.json";
}

// A path's components as Linux reads them: repeated separators, a trailing separator and "."
// after the first component do not count.
std::vector<std::string> components_of(const std::filesystem::path& path) {
    std::vector<std::string> names;
    for (const auto& element : path) {
        const std::string& name = element.native();
        // A trailing separator shows up as an empty last element. "a/./b/" gives "a", "b", the
        // same as "a/b", while "./a" keeps its leading "." and so differs from "a". A ".." is kept
        // as it stands.
        if (name.empty() || (name == "." && !names.empty())) {
            continue;
        }
        names.push_back(name);
    }
    return names;
}

// The count is part of the type: an extra row does not compile until it is raised, and a count
// raised without a row would leave an entry with two empty texts.
constexpr std::array<SkillsFolder, 20> skills_folders = {{
    {"claude", ".claude/skills"},       {"codex", ".agents/skills"},
    {"grok", ".grok/skills"},           {"qwen", ".qwen/skills"},
    {"goose", ".goose/skills"},         {"vibe", ".vibe/skills"},
    {"crush", ".crush/skills"},         {"hermes", ".hermes/skills"},
    {"rovo", ".rovodev/skills"},        {"qoder", ".qoder/skills"},
    {"trae", ".trae/skills"},           {"minimax", ".minimax/skills"},
    {"kiro", ".kiro/skills"},           {"junie", ".junie/skills"},
    {"augment", ".augment/skills"},     {"codebuddy", ".codebuddy/skills"},
    {"blackbox", ".blackbox/skills"},   {"devin", ".devin/skills"},
    {"openhands", ".openhands/skills"}, {"openclaw", "skills"},
}};

} // namespace

std::filesystem::path env_folder_or(const char* variable, const std::filesystem::path& fallback) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') {
        return fallback;
    }
    // The text is copied here, so the result does not depend on the environment's own storage,
    // which a later change to the environment may overwrite.
    return std::filesystem::path(std::string(value));
}

std::vector<Agent> agent_registry(const std::filesystem::path& home) {
    const auto codex_root = env_folder_or("CODEX_HOME", home / ".codex");
    const auto omp_base = env_folder_or("PI_CONFIG_DIR", home / ".omp");
    // The two variables work at different levels: PI_CONFIG_DIR=/x gives /x/agent, while
    // PI_CODING_AGENT_DIR=/y gives /y with nothing appended and wins when both are set.
    const auto omp_root = env_folder_or("PI_CODING_AGENT_DIR", omp_base / "agent");
    // "opencode" is appended in either case, so XDG_CONFIG_HOME=/x gives /x/opencode.
    const auto opencode_root = env_folder_or("XDG_CONFIG_HOME", home / ".config") / "opencode";
    const auto antigravity_root = home / ".gemini/config";
    // Claude Code moves its whole configuration, ".claude.json" included, into CLAUDE_CONFIG_DIR
    // when that is set; "~/.claude.json" is then not read.
    const char* claude_dir = std::getenv("CLAUDE_CONFIG_DIR");
    // env_folder_or would not do here, because the place of the configuration file also depends on
    // whether the variable is set. With /c it is /c/.claude.json, inside the root; without it the
    // file lies beside ~/.claude, not in it.
    const bool claude_moved = claude_dir != nullptr && *claude_dir != '\0';
    const auto claude_root =
        claude_moved ? std::filesystem::path(std::string(claude_dir)) : home / ".claude";
    const auto claude_config = claude_moved ? claude_root / ".claude.json" : home / ".claude.json";

    // Filling the rows looks at the disk once, in opencode_config; the other paths are only put
    // together.
    const std::array<Row, 7> rows = {{
        {"codex", "Codex", codex_root, codex_root / "config.toml", AgentFormat::toml},
        {"claude", "Claude Code", claude_root, claude_config, AgentFormat::json},
        {"omp", "Oh My Pi", omp_root, omp_root / "mcp.json", AgentFormat::json},
        {"cursor", "Cursor", home / ".cursor", home / ".cursor/mcp.json", AgentFormat::cursor},
        {"opencode", "OpenCode", opencode_root, opencode_config(opencode_root),
         AgentFormat::opencode},
        {"antigravity", "Antigravity", antigravity_root, antigravity_root / "mcp_config.json",
         AgentFormat::antigravity},
        {"gemini", "Gemini CLI", home / ".gemini", home / ".gemini/settings.json",
         AgentFormat::json},
    }};

    std::vector<Agent> agents;
    agents.reserve(rows.size());
    for (const Row& row : rows) {
        const std::string id = row.id;
        // Codex keeps its skills outside its root folder, even when CODEX_HOME moves the root.
        auto skills = id == "codex" ? home / ".agents/skills" : row.root / "skills";
        agents.push_back(Agent{
            .id = id,
            .name = row.name,
            .command = id == "antigravity" ? "agy" : id,
            .root = row.root,
            .skills = std::move(skills),
            .config = row.config,
            .format = row.format,
            .detected = false,
            .evidence = {},
            .binary = std::nullopt,
            .skillCount = 0,
        });
    }
    return agents;
}

// Each path is compared with all those kept so far, which suits short lists. The first spelling
// survives unchanged: "/a//b", "/c", "/a/b/" becomes "/a//b", "/c".
void dedup_paths(std::vector<std::filesystem::path>& paths) {
    std::vector<std::filesystem::path> kept;
    std::vector<std::vector<std::string>> seen;
    kept.reserve(paths.size());
    for (auto& path : paths) {
        auto names = components_of(path);
        if (std::find(seen.begin(), seen.end(), names) == seen.end()) {
            seen.push_back(std::move(names));
            kept.push_back(std::move(path));
        }
    }
    paths = std::move(kept);
}

void collect_present_paths(std::vector<std::filesystem::path>& target,
                           std::span<const std::optional<std::filesystem::path>> candidates) {
    // The target is neither cleared nor checked for duplicates; dedup_paths can be run on it
    // afterwards.
    for (const auto& candidate : candidates) {
        if (candidate) {
            target.push_back(*candidate);
        }
    }
}

std::span<const SkillsFolder> skills_folder_table() {
    // The span points into a constant with static storage, so it stays valid for the whole run.
    return skills_folders;
}

} // namespace zuv::agents
