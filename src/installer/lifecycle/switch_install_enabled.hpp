#pragma once
// Turning an install off and on. A skill's folder moves with one rename between its place in
// the agent's skills folder and the data folder's `disabled` folder, where it is kept under
// the record's id; an MCP server's entry is taken out of the agent's configuration and put
// back. Either change goes through the pending-change journal, which sets `disabled` on the
// stored record and adds the history entry.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "agents/agent.hpp"
#include "storage/created/created_files.hpp"
#include "storage/install_records.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer {

inline constexpr std::string_view destination_taken_text =
    "Hedef klasörde aynı adla bir klasör var. Dosyalar korundu.";

// Where a disabled skill is kept: `disabled` in the data folder joined with the record's id.
std::filesystem::path disabled_skill_folder(const std::filesystem::path& data_dir,
                                            std::string_view record_id);

// `record` is the stored record as it is before the change. A skill: check_install_path; an id
// that validate_relative_path refuses gets its text; the destination (the disabled folder, or
// the record's `path` when enabling) must not be reached through a link and nothing may be
// there (destination_taken_text); its missing parent folders are made (`disabled` 0700, a
// vanished skills folder as a plain mkdir makes it; neither joins the created-files list) and
// flushed into their parents; then apply_skill_files_change. When the data folder and the
// skills folder lie on different file systems the rename fails with the system's EXDEV text
// and the folder stays where it was. Any other record: write_mcp_config with disable or
// enable. Failpoint "switch.parent".
[[nodiscard]] std::expected<void, std::string>
switch_install_enabled(storage::Workspace& workspace, storage::CreatedFiles& created,
                       const storage::Installed& record, const agents::Agent& agent, bool enabled);

} // namespace zuv::installer
