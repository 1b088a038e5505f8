#pragma once
// The skills and MCP servers a project and the agents already have, as normalized names, so
// that Find Skill does not suggest them again. Reads the skills folders of the project and
// the home folder and the MCP configuration files of the project and the agents; writes
// nothing and never fails: a source that is missing, linked, too large or malformed adds
// nothing.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace zuv::find_skill {

using NameSet = std::unordered_set<std::string>;

struct PresentTools {
    NameSet skills; // folders holding a SKILL.md
    NameSet mcp;    // MCP server names
};

// The largest configuration file the scan of present tools reads; a longer one is skipped.
inline constexpr std::size_t tool_config_read_limit = 2 * 1024 * 1024;

// ASCII capitals lowered; lower-case ASCII letters, digits and '/' kept; every other
// character (each non-ASCII code point once) becomes '-'; then '-' trimmed at both ends.
std::string normalize_name(std::string_view text);

// `project` is the canonical project folder; `agent` limits the agents looked at to that id.
PresentTools collect_present_tools(const std::filesystem::path& home,
                                   const std::filesystem::path& project,
                                   const std::optional<std::string>& agent);

// The member names of the file's object under `key` (for "mcp": its `servers` member when
// there is one), read as JSON with comments.
void add_json_server_names(const std::filesystem::path& file, std::string_view key, NameSet& set);
// The keys of a TOML file's top-level `mcp_servers` table.
void add_codex_server_names(const std::filesystem::path& file, NameSet& set);
// The names of the folder's first-level entries that hold a SKILL.md (links followed).
void add_skill_folder_names(const std::filesystem::path& folder, NameSet& set);

} // namespace zuv::find_skill
