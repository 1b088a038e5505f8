#pragma once
// Whether what the program installed into an agent is still as it was written: a skill folder
// by its fingerprint, an MCP record by its entry in the agent's configuration.

#include <filesystem>

#include "agents/agent.hpp"
#include "find_skill/health/config_state.hpp"
#include "find_skill/health/health_records.hpp"
#include "storage/install_records.hpp"

namespace zuv::find_skill {

inline constexpr char config_file_missing_text[] = "The configuration file is missing.";
inline constexpr char entry_changed_text[] = "The MCP entry was changed.";
inline constexpr char not_a_folder_text[] = "Not a folder.";
inline constexpr char skill_md_missing_text[] = "SKILL.md is missing.";
inline constexpr char files_differ_text[] = "Files differ from the installed version.";

// The record's line. Reads only; `home` is the trusted folder above the agents' folders. A skill
// record whose path is not a folder directly in its agent's skills folder is "unreadable" with
// the installer's path text before any of its files is read.
RecordHealth record_health(const storage::Installed& record, const agents::Agent& agent,
                           const ConfigState& config, const std::filesystem::path& home);

} // namespace zuv::find_skill
