#pragma once
// Writing the files of a checked skill archive out as a new skill folder of an agent, without
// an agent ever seeing a half-written folder under the skill's name: the files go into a
// staging folder beside the final one, reach the disk, are fingerprinted, and the journal
// moves the folder into place with one rename and commits the install record.

#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "agents/agent.hpp"
#include "installer/archive/archive_file.hpp"
#include "storage/created/created_files.hpp"
#include "storage/install_records.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer {

// `target` is the final skill folder, a direct child of the agent's skills folder; `record`
// carries everything but `path`, `hash` and `revision`, which are set here. In order, the first
// failure returning its text:
//  1. refuse_linked_target on the target;
//  2. the missing skills folder and its missing ancestors recorded in the created-files list,
//     then created (0777 less the umask);
//  3. a staging folder ".zuv-stage-" + six letters and digits inside the skills folder;
//  4. each file written there in list order (its path checked again by
//     validate_relative_path), created new without following a link, with the umask's default
//     bits: no mode from the archive is applied, so nothing staged is executable or set-id;
//  5. what staging wrote flushed (staged_flush.hpp): every file, the folders made for them, the
//     staging folder, the skills folder and the parent of each folder made above it, so that the
//     journal never names a folder that a power cut could leave incomplete;
//  6. the staging folder's fingerprint, then `hash`, `revision` and `path` set;
//  7. apply_skill_install (with `replaces`, a repair's old record), whose result is the result.
// A staging folder still there on the way out is removed. Failpoints "stage.created_list",
// "stage.skills_folder", "stage.staging_folder", "stage.file" (before each file),
// "stage.sync" and "stage.fingerprint".
[[nodiscard]] std::expected<void, std::string>
stage_skill_files(storage::Workspace& workspace, storage::CreatedFiles& created,
                  const agents::Agent& agent, storage::Installed& record,
                  const std::filesystem::path& target, std::span<const ArchiveFile> files,
                  std::string_view revision, std::optional<std::string> replaces = std::nullopt);

} // namespace zuv::installer
