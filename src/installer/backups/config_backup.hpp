#pragma once
// The copy of an agent's configuration file that is made before the file is changed, in the
// `backups` folder of the data folder: "<UTC time>-<agent id>-<UUID>-<file name>".

#include <ctime>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "storage/linked_target.hpp"

namespace zuv::installer {

inline constexpr std::string_view backups_folder_name = "backups";

std::filesystem::path backups_folder(const std::filesystem::path& data_dir);

// The time as "%Y%m%d-%H%M%S" in UTC, then the agent id, the UUID and the last component of
// `config` (lossy text; empty when it has none), joined by "-".
std::string backup_file_name(std::time_t now, std::string_view agent_id, std::string_view uuid,
                             const std::filesystem::path& config);

// Writes `bytes` exactly under a new backup name, private to the user (file 0600, a new
// `backups` folder 0700: agent files hold tokens, so do their copies). Error: a new UUID's or
// write_file_atomic's text. Failpoint "backup.write".
[[nodiscard]] std::expected<std::filesystem::path, std::string>
write_config_backup(const std::filesystem::path& data_dir, const storage::TrustedBases& bases,
                    std::string_view agent_id, const std::filesystem::path& config,
                    std::string_view bytes, std::time_t now);

} // namespace zuv::installer
