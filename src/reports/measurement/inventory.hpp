#pragma once
// What the user's agents hold, as measurement sharing names it, and the events its changes
// make. One step, under the reports lock: scan_agent_inventory looks at the machine and
// apply_inventory_scan compares the result with the inventory measurement.json holds.
//
// The scan visits two path tables, each in the order its paths were first entered:
//
//   skills folders  the registry's agents (their skills folder and "skills" in their root; a
//                   later agent takes a folder over), then for the home folder and each
//                   project the fixed skills-folder table (a path already there stays)
//   MCP files       the registry's agents' configuration files (same rule), then for the home
//                   folder and each project the five project configuration files
//
// A skill is a folder entry (its name lower-cased, the program's own helper skills skipped)
// holding a regular SKILL.md; a server is a name in an MCP file's servers object or table.
// Both count only when the catalogue key index knows the name ("elle"); the program's install
// records whose files are in place replace what the disk gave ("uygulama"). Missing folders
// and files are normal; any other read failure is confined to its agent, recorded in
// `failed_agents`, and what that folder or file gave is dropped.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>

#include "reports/measurement/state.hpp"
#include "reports/reports_state.hpp"
#include "storage/install_records.hpp"

namespace zuv::catalog {
class LiveCatalog;
}

namespace zuv::reports::measurement {

struct CatalogueKeyIndex;

struct InventoryScan {
    std::map<std::string, InventoryEntry> inventory; // by key, in byte order
    std::set<std::string> failed_agents;

    bool operator==(const InventoryScan&) const = default;
};

// Agent ids are report ids ("omp" is entered as "pi") and the fixed tables' ids as they stand.
// Never fails as a whole.
InventoryScan scan_agent_inventory(const std::filesystem::path& home,
                                   std::span<const std::filesystem::path> projects,
                                   std::span<const storage::Installed> installed,
                                   const CatalogueKeyIndex& index,
                                   const catalog::LiveCatalog& live);

// While sharing is on: a failed agent's stored entries are kept unless found again; when the
// inventory changed, one "install" per new key, then one "uninstall" per vanished key, each in
// key order and stamped `now_ms`, `seen` given every scanned entry, and the new inventory
// saved. An install found on disk ("elle") of a key `seen` holds as the agent's own
// ("otonom") keeps the agent's. Nothing is written when nothing changed. The save's text on
// failure.
[[nodiscard]] std::expected<void, std::string>
apply_inventory_scan(const ReportsState& state, InventoryScan scan, std::int64_t now_ms,
                     const EventIds& ids = random_event_ids());

} // namespace zuv::reports::measurement
