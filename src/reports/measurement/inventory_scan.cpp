// The scan half of the inventory step: the two path tables, then the skills folders, the MCP
// files and the program's install records, in that order.

#include <array>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "agents/agent_registry.hpp"
#include "platform/entry_info.hpp"
#include "platform/folder_listing.hpp"
#include "reports/ids.hpp"
#include "reports/measurement/inventory.hpp"
#include "reports/measurement/keys.hpp"
#include "reports/measurement/mcp_server_names.hpp"
#include "storage/created/same_path.hpp"
#include "text/ascii_case.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::reports::measurement {
namespace {

namespace fs = std::filesystem;
using agents::AgentFormat;

// One row of the fixed table: `file` is relative to the home folder or a project, and `agentId` is
// entered as it stands, without passing through canonical_agent_id.
struct ProjectConfig {
    std::string_view agentId;
    std::string_view file;
    AgentFormat format;
};

// The MCP files a project (and the home folder) may hold for its agents.
constexpr std::array<ProjectConfig, 5> project_configs = {{
    {"claude", ".mcp.json", AgentFormat::json},
    {"opencode", "opencode.json", AgentFormat::opencode},
    {"opencode", "opencode.jsonc", AgentFormat::opencode},
    {"cursor", ".cursor/mcp.json", AgentFormat::cursor},
    {"gemini", ".gemini/settings.json", AgentFormat::json},
}};

// Compared with names that are already lower-cased, so an entry holding a capital letter would
// never match.
constexpr std::array<std::string_view, 2> own_helper_skills = {"zuv-find", "zuv-report"};

// Paths in the order they were first entered, each once as same_path sees paths.
template <class Value>
class PathTable {
public:
    struct Row {
        fs::path path;
        Value value;
    };

    // A later agent of the registry takes a path over; a base folder's row does not.
    void enter(fs::path path, Value value, bool take_over) {
        // rows_.size() is read before the row is pushed, so a new path maps to the index its row
        // is about to get. For a known path try_emplace changes nothing and `place` points at the
        // existing row.
        auto [place, added] = where_.try_emplace(storage::comparable_path(path), rows_.size());
        if (added) {
            rows_.push_back(Row{std::move(path), std::move(value)});
        } else if (take_over) {
            // Only the value changes; the row keeps its place and its first spelling. If agents A
            // and B of the registry enter one path in that order, the scan visits it once, at A's
            // position, for B.
            rows_[place->second].value = std::move(value);
        }
    }
    const std::vector<Row>& rows() const { return rows_; }

private:
    // Rows are only appended, never removed or reordered, so the indexes held in where_ stay
    // valid.
    std::vector<Row> rows_;
    std::unordered_map<std::string, std::size_t> where_;
};

struct ConfigOf {
    std::string agentId;
    AgentFormat format;
};

struct PathTables {
    PathTable<std::string> skills;
    PathTable<ConfigOf> configs;
};

// A path that runs through something other than a folder counts as missing too, so a stray file on
// the way does not mark the agent as failed.
bool is_missing(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

// The registry goes in before the base folders. As add_base never takes a path over, a path the
// registry named keeps its registry agent even where the fixed tables name another.
PathTables path_tables(const fs::path& home, std::span<const fs::path> projects) {
    PathTables tables;
    for (const agents::Agent& agent : agents::agent_registry(home)) {
        const std::optional<std::string_view> report_id = canonical_agent_id(agent.id);
        // An agent without a report id is entered under its registry id.
        const std::string id(report_id.value_or(agent.id));
        tables.skills.enter(agent.skills, id, true);
        tables.skills.enter(agent.root / "skills", id, true);
        tables.configs.enter(agent.config, ConfigOf{id, agent.format}, true);
    }
    const auto add_base = [&](const fs::path& base) {
        for (const agents::SkillsFolder& row : agents::skills_folder_table()) {
            tables.skills.enter(base / row.folder, std::string(row.agentId), false);
        }
        for (const ProjectConfig& row : project_configs) {
            tables.configs.enter(base / row.file, ConfigOf{std::string(row.agentId), row.format},
                                 false);
        }
    };
    add_base(home);
    for (const fs::path& project : projects) {
        add_base(project);
    }
    return tables;
}

void enter_found(InventoryScan& scan, std::optional<std::string_view> key,
                 const std::string& agent) {
    if (key) {
        // The first find of a key stays, so the order of the path tables decides which agent is
        // named when two folders hold the same item.
        scan.inventory.try_emplace(
            std::string(*key), InventoryEntry{.agent = agent, .via = std::string(via_elsewhere)});
    }
}

// The folder's skills, or none when the agent failed on it.
std::optional<std::vector<std::string>> skill_names_in(const fs::path& folder, bool& failed) {
    auto listing = platform::list_folder(folder);
    if (!listing) {
        // A missing folder gives an empty list and no failure; any other error gives an empty list
        // and marks the agent as failed.
        failed = !is_missing(listing.error());
        return std::vector<std::string>{};
    }
    std::vector<std::string> names;
    for (const platform::FolderEntry& entry : *listing) {
        // A file among the skill folders holds no SKILL.md.
        if (entry.kind != platform::EntryKind::directory &&
            entry.kind != platform::EntryKind::symlink) {
            continue;
        }
        if (!text::is_well_formed_utf8(entry.name)) {
            continue;
        }
        std::string name = text::ascii_lower(entry.name);
        if (std::ranges::find(own_helper_skills, name) != own_helper_skills.end()) {
            continue;
        }
        // The path uses the entry's name as listed, since the lower-cased one may not exist on a
        // case-sensitive file system.
        auto marker = platform::entry_info(folder / entry.name / "SKILL.md");
        if (!marker) {
            if (is_missing(marker.error())) {
                continue;
            }
            // One unreadable marker drops the whole folder. With skills a, b and c where b fails,
            // a is discarded although it was read; the agent is marked as failed, so
            // apply_inventory_scan carries over its stored entries.
            failed = true;
            return std::nullopt;
        }
        if (marker->kind == platform::EntryKind::regular) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

void scan_skills_folder(const fs::path& folder, const std::string& agent,
                        const CatalogueKeyIndex& index, InventoryScan& scan) {
    bool failed = false;
    const auto names = skill_names_in(folder, failed);
    // Noted before the early return below, because a failure comes both with an empty list and
    // with no list.
    if (failed) {
        scan.failed_agents.insert(agent);
    }
    if (!names) {
        return;
    }
    for (const std::string& name : *names) {
        enter_found(scan, lookup_catalogue_key(index, "skill", name), agent);
    }
}

// (file, server name) as one text: the servers the MCP files hold.
std::string server_at(const fs::path& file, std::string_view name) {
    // comparable_path lets a record and a path table row meet despite different spellings. The
    // zero byte, which no path can hold, keeps the pairs apart: "/a" with "bc" would otherwise
    // equal "/ab" with "c".
    std::string key = storage::comparable_path(file);
    key += '\0';
    key += name;
    return key;
}

// The (file, server name) pairs the MCP install records name, each marked once the scan finds
// it: a file's other servers are only looked up.
using RecordedServers = std::unordered_map<std::string, bool>;

// Each pair starts as not found. Two records naming the same server share one mark.
RecordedServers recorded_servers(std::span<const storage::Installed> installed) {
    RecordedServers servers;
    for (const storage::Installed& record : installed) {
        if (record.type == "mcp" && record.key) {
            servers.try_emplace(server_at(record.path, *record.key), false);
        }
    }
    return servers;
}

void scan_mcp_file(const fs::path& file, const ConfigOf& config, const CatalogueKeyIndex& index,
                   InventoryScan& scan, RecordedServers& servers) {
    const auto names = read_mcp_server_names(file, config.format);
    if (!names) {
        scan.failed_agents.insert(config.agentId);
        return;
    }
    // Without recorded servers the joined text need not be built for each name.
    const bool any_recorded = !servers.empty();
    for (const std::string& name : *names) {
        if (any_recorded) {
            if (const auto recorded = servers.find(server_at(file, name));
                recorded != servers.end()) {
                recorded->second = true;
            }
        }
        // A recorded server is entered here as well; enter_record later replaces its entry if the
        // record resolves to a key.
        enter_found(scan, lookup_catalogue_key(index, "mcp", name), config.agentId);
    }
}

// Whether the record's files are in place; a failure to look is the agent's.
bool record_in_place(const storage::Installed& record, const RecordedServers& servers,
                     bool& failed) {
    // MCP records are judged by the marks scan_mcp_file left, without reading the file again. A
    // file that was not scanned or could not be read leaves its mark false, so the record counts
    // as not in place; `failed` stays unset because scan_mcp_file has already noted a failed read.
    if (record.type == "mcp") {
        if (!record.key) {
            return false;
        }
        const auto recorded = servers.find(server_at(record.path, *record.key));
        return recorded != servers.end() && recorded->second;
    }
    auto marker = platform::entry_info(fs::path(record.path) / "SKILL.md");
    if (!marker) {
        failed = !is_missing(marker.error());
        return false;
    }
    return marker->kind == platform::EntryKind::regular;
}

void enter_record(const storage::Installed& record, const CatalogueKeyIndex& index,
                  const catalog::LiveCatalog& live, const RecordedServers& servers,
                  InventoryScan& scan) {
    // Unlike in path_tables there is no fallback here: a record whose agent has no report id is
    // skipped.
    const std::optional<std::string_view> agent = canonical_agent_id(record.agentId);
    if (!agent) {
        return;
    }
    bool failed = false;
    if (!record_in_place(record, servers, failed)) {
        if (failed) {
            scan.failed_agents.emplace(*agent);
        }
        return;
    }
    const std::optional<std::string> key = resolve_measurement_key(index, live, record.itemId);
    if (!key) {
        return;
    }
    // The disk found the item under its folder's name: where that name keys another item, the
    // record knows better.
    if (const auto name = skill_folder_of(record.path)) {
        // Say the folder is named "foo", which leads to k:foo, while the record's item resolves to
        // k:bar: k:foo is erased and k:bar entered below. A name that is unknown or ambiguous in
        // the index gave no entry, so nothing is erased.
        const auto found = lookup_catalogue_key(index, record.type, *name);
        if (found && *found != *key) {
            scan.inventory.erase(std::string(*found));
        }
    }
    // Overwrites where enter_found would keep, so the record's agent and origin replace what the
    // disk gave, and of two records with the same key the later one stands.
    scan.inventory.insert_or_assign(
        *key, InventoryEntry{.agent = std::string(*agent), .via = std::string(via_app)});
}

} // namespace

InventoryScan scan_agent_inventory(const fs::path& home, std::span<const fs::path> projects,
                                   std::span<const storage::Installed> installed,
                                   const CatalogueKeyIndex& index,
                                   const catalog::LiveCatalog& live) {
    const PathTables tables = path_tables(home, projects);
    InventoryScan scan;
    for (const auto& [folder, agent] : tables.skills.rows()) {
        scan_skills_folder(folder, agent, index, scan);
    }
    // Has to be built before the MCP files are scanned, since scan_mcp_file sets the marks in it.
    RecordedServers servers = recorded_servers(installed);
    for (const auto& [file, config] : tables.configs.rows()) {
        scan_mcp_file(file, config, index, scan, servers);
    }
    // Comes last: enter_record reads the finished marks and corrects entries that the two disk
    // scans have made.
    for (const storage::Installed& record : installed) {
        enter_record(record, index, live, servers, scan);
    }
    return scan;
}

} // namespace zuv::reports::measurement
