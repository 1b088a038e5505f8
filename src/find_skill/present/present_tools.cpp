/*
 * Collects the names of the MCP servers and skills already there for a project, from its own files
 * and from those of the agents in the home folder. Server names come from JSON and TOML settings,
 * skill names from folders, and all go through the same normalization into two sets that the
 * suggestion filter searches. Settings that are missing or do not parse add nothing, so the result
 * holds what could be read and reports no failure.
 */
#include "find_skill/present/present_tools.hpp"

#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include <toml++/toml.h>

#include "agents/agent_registry.hpp"
#include "agents/report_skill_folders.hpp"
#include "find_skill/agent_cli/cli_agents.hpp"
#include "find_skill/limited_text.hpp"
#include "find_skill/scan/manifest_readers.hpp"
#include "json/document.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::find_skill {
namespace {

namespace fs = std::filesystem;

bool is_continuation_byte(unsigned char byte) {
    // In UTF-8 the bytes after the first of a longer character have the form 10xxxxxx.
    return (byte & 0xC0U) == 0x80U;
}

void add_json_member_names(const nlohmann::json& value, NameSet& set) {
    if (!value.is_object()) {
        return;
    }
    // Only the name counts; what the member holds, such as a switched-off flag, is not looked at.
    for (const auto& [name, member] : value.items()) {
        set.insert(normalize_name(name));
    }
}

// Every agent id Find Skill knows, the drivable ones first, in table order.
std::vector<std::string_view> known_agent_ids() {
    std::vector<std::string_view> ids;
    for (const CliAgentSpec& row : cli_agents()) {
        ids.push_back(row.id);
    }
    for (const PathAgentSpec& row : path_agents()) {
        ids.push_back(row.id);
    }
    return ids;
}

void add_agent_config_names(const agents::Agent& agent, const fs::path& project, NameSet& set) {
    // This agent keeps its servers in TOML, so it leaves before the JSON readers below.
    if (agent.id == "codex") {
        add_codex_server_names(agent.config, set);
        add_codex_server_names(project / ".codex" / "config.toml", set);
        return;
    }
    if (agent.id == "opencode") {
        // The names of all three files are added together; none of them replaces another.
        add_json_server_names(agent.config, "mcp", set);
        add_json_server_names(project / "opencode.json", "mcp", set);
        add_json_server_names(project / "opencode.jsonc", "mcp", set);
        return;
    }
    // The shared case: the agent's own settings list servers under "mcpServers". Two agents also
    // have a settings file inside the project.
    add_json_server_names(agent.config, "mcpServers", set);
    if (agent.id == "cursor") {
        add_json_server_names(project / ".cursor" / "mcp.json", "mcpServers", set);
    } else if (agent.id == "gemini") {
        add_json_server_names(project / ".gemini" / "settings.json", "mcpServers", set);
    }
}

} // namespace

// Works byte by byte: "@owner/PDF_Tools" becomes "-owner/pdf-tools" and, once trimmed,
// "owner/pdf-tools". The slash stays so that repository names keep both parts. Dashes inside are
// not merged, so "a  b" with two spaces gives "a--b".
std::string normalize_name(std::string_view text) {
    std::string mapped;
    mapped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 'A' && byte <= 'Z') {
            mapped += static_cast<char>(byte - 'A' + 'a');
        } else if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '/') {
            mapped += c;
        } else if (!is_continuation_byte(byte)) {
            // Continuation bytes are skipped, so a character of several bytes gives one dash, not
            // one for each byte.
            mapped += '-';
        }
    }
    const std::size_t first = mapped.find_first_not_of('-');
    // Text without a letter, digit or slash ends up empty, and callers that search with it have to
    // allow for that.
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = mapped.find_last_not_of('-');
    return mapped.substr(first, last - first + 1);
}

void add_json_server_names(const fs::path& file, std::string_view key, NameSet& set) {
    const std::optional<std::string> text = read_text_limited(file, tool_config_read_limit);
    if (!text) {
        return;
    }
    const auto root = json::parse_value(*text, json::relaxed());
    if (!root || !root->is_object()) {
        return;
    }
    const auto member = root->find(std::string(key));
    if (member == root->end()) {
        return;
    }
    // Under "mcp" the servers may sit directly or one level down in "servers". When that member
    // exists, it alone is read and its siblings are not taken for servers.
    if (key == "mcp" && member->is_object()) {
        const auto servers = member->find("servers");
        if (servers != member->end()) {
            add_json_member_names(*servers, set);
            return;
        }
    }
    add_json_member_names(*member, set);
}

void add_codex_server_names(const fs::path& file, NameSet& set) {
    const std::optional<std::string> text = read_text_limited(file, tool_config_read_limit);
    if (!text) {
        return;
    }
    // The keys are gathered first and reach the set only after parsing has succeeded.
    DependencyNames keys;
    try {
        const toml::table document = toml::parse(*text);
        add_table_keys(document.get("mcp_servers"), keys);
    } catch (const toml::parse_error&) {
        return;
    }
    for (const std::string& name : keys) {
        set.insert(normalize_name(name));
    }
}

void add_skill_folder_names(const fs::path& folder, NameSet& set) {
    std::error_code error;
    // With the error code, a folder that does not exist ends the search quietly instead of
    // throwing.
    fs::directory_iterator entries(folder, error);
    if (error) {
        return;
    }
    for (const fs::directory_entry& entry : entries) {
        std::error_code status_error;
        // A folder counts as a skill only when it directly holds this file; a failed check is
        // treated as no skill.
        if (!fs::is_regular_file(entry.path() / "SKILL.md", status_error)) {
            continue;
        }
        // The name is the folder's own, not one written inside the skill file.
        const std::string name = entry.path().filename().string();
        if (text::is_well_formed_utf8(name)) {
            set.insert(normalize_name(name));
        }
    }
}

// Folders are gathered from all sources first and read at the end. A folder listed twice does no
// harm, because the names go into a set.
PresentTools collect_present_tools(const fs::path& home, const fs::path& project,
                                   const std::optional<std::string>& agent) {
    PresentTools present;
    // This folder and the project's ".mcp.json" belong to no single agent, so they are read even
    // when one agent is chosen.
    std::vector<fs::path> folders{project / ".agents" / "skills"};
    add_json_server_names(project / ".mcp.json", "mcpServers", present.mcp);
    for (const std::string_view id : known_agent_ids()) {
        if (agent && *agent != id) {
            continue;
        }
        // The same relative folder is looked up twice, once in the project and once in the home
        // folder.
        folders.push_back(project / agent_skills_subdir(id));
        folders.push_back(home / agent_skills_subdir(id));
    }
    for (const agents::Agent& registered : agents::agent_registry(home)) {
        if (agent && *agent != registered.id) {
            continue;
        }
        for (fs::path& folder : agents::list_report_skill_folders(registered, home)) {
            folders.push_back(std::move(folder));
        }
        // Settings are read for registered agents only; the id tables above add skill folders
        // alone.
        add_agent_config_names(registered, project, present.mcp);
    }
    for (const fs::path& folder : folders) {
        add_skill_folder_names(folder, present.skills);
    }
    return present;
}

} // namespace zuv::find_skill
