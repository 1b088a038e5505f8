#pragma once
// The names agents write in their reports brought to the program's own: agent ids, item keys,
// the index of the skills the program installed itself, and report ids.
//
// Two id spaces stay apart:
//
//   space         examples                 where
//   registry ids  "omp", "claude", "codex" settings.json's off_agents, the collection switches,
//                                          install records (the agent registry's ids)
//   report ids    "pi", "claude", "codex"  reports, the outbox, the measurement inventory and
//                                          events (the 43 ids below, or "other")
//
// canonical_agent_id takes any reported name (a registry id included) into the report space;
// nothing maps back.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "reports/hmac_sha256.hpp"
#include "storage/install_records.hpp"

namespace zuv::catalog {
class LiveCatalog;
}

namespace zuv::reports {

namespace measurement {
struct CatalogueKeyIndex;
}

// One of the 43 report ids, or none for an unknown agent (the callers then write "other"):
// the name trimmed of White_Space, ASCII letters lowered, each space and underscore made "-",
// an alias taken to its id ("omp" -> "pi", "claude-code" -> "claude", ...).
std::optional<std::string_view> canonical_agent_id(std::string_view reported_name);

// "k:", "p:" or "u:", then a lower-case ASCII letter or digit, then ASCII letters, digits, "-",
// "." or "_"; 3 to 162 bytes in all.
bool is_measurement_key(std::string_view text);

struct AgentFolder {
    std::string agent;  // a report id
    std::string folder; // ASCII lower case
    bool operator==(const AgentFolder&) const = default;
};

struct AgentFolderHash {
    std::size_t operator()(const AgentFolder& key) const; // not noexcept: see KindNameHash
};

// What the program knows of the skills it installed itself, built afresh for each pass or
// command from state.json; a slug is held only where "k:" + slug is a key.
struct SkillKeyContext {
    std::unordered_map<AgentFolder, std::optional<std::string>, AgentFolderHash> by_agent_folder;
    std::unordered_map<std::string, std::optional<std::string>> by_folder;
    std::shared_ptr<const measurement::CatalogueKeyIndex> catalogue_keys; // set by the caller
};

// The skill records in stored order: by (agent, folder) the last record wins; by folder the
// first record that has a slug. MCP records, records without an ordinary last path component
// and, in by_agent_folder only, records of unknown agents are left out.
SkillKeyContext build_install_index(const std::vector<storage::Installed>& installed,
                                    const catalog::LiveCatalog& live);

// The last ordinary component of a path written with either separator, in ASCII lower case:
// none for a path ending in "..", a bare root or drive, or a name that is not UTF-8.
std::optional<std::string> skill_folder_of(std::string_view path);

// A key the index holds, as it holds it; a "k:" key not held found by its rest as a skill's,
// then an MCP server's, name.
std::optional<std::string_view> resolve_report_item_key(const measurement::CatalogueKeyIndex& index,
                                                        std::string_view key);

// HMAC-SHA256 of the message under the key's bytes (any length), as 64 lower-case hex digits.
std::string hmac_sha256_hex(std::string_view key, std::string_view message);

// The first 32 hex digits of the HMAC of file name, a zero byte and the prepared line, under
// the report-ids key's text as it stands.
std::string derive_report_id(std::string_view report_id_key, std::string_view inbox_file_name,
                             std::string_view prepared_line);
// The same under a key prepared once, for a pass that derives many.
std::string derive_report_id(const HmacSha256& report_id_key, std::string_view inbox_file_name,
                             std::string_view prepared_line);

} // namespace zuv::reports
