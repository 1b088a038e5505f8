#pragma once
// Repairing an install whose files or entry have gone: the item installed afresh into the same
// agent, under a new record that comes last, saved in the same write that drops the old one.
// Repair only brings back what is missing; it never writes over a folder or an entry that is
// there.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/item.hpp"
#include "installer/recipes/install_item_body.hpp"
#include "installer/recipes/install_progress_report.hpp"
#include "storage/install_records.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer {

inline constexpr std::string_view repair_of_disabled_text =
    "Bu kurulum kapalı. Onarmadan önce kurulumu aç.";
inline constexpr std::string_view repair_item_mismatch_text =
    "Kurulum kaydı bu katalog kaydına ait değil.";
inline constexpr std::string_view skill_present_text =
    "Skill dosyaları yerinde. Onarım yalnızca eksik kurulumları geri getirir.";
inline constexpr std::string_view mcp_present_text =
    "MCP ayarı yerinde. Onarım yalnızca eksik kurulumları geri getirir.";

// Runs under the workspace lock: recovery; the record (find_install_record), refused while it
// is turned off (its folder lies in `disabled`, its entry is out of the configuration); the
// item must be the record's; its agent (find_record_agent); check_install_path before
// anything at the record's path is looked at. A skill is missing when nothing is at its path
// (links not followed); an MCP server when the configuration (missing: empty; not UTF-8: the
// decoder's text; parse_agent_config's texts) holds no entry of the record's `key`. Then
// install_item_body installs the item with `verified` and `progress`, replacing the record:
// state.json keeps the old record until the install's commit drops it in the same save that
// adds the new one, and an install cut short anywhere recovers to one of the two. A failed
// install leaves the records as they were; its error is the answer.
[[nodiscard]] std::expected<storage::Installed, std::string>
repair_install_body(storage::Workspace& workspace, const InstallServices& services,
                    std::string_view record_id, const catalog::Item& item,
                    std::optional<bool> verified, const ProgressCallback& progress);

} // namespace zuv::installer
