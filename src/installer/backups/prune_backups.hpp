#pragma once
// Keeping the backups folder small: per agent the 20 newest copies, none older than 30 days.
// Files whose names are not backup names are never touched, nor are folders and links.

#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace zuv::installer {

inline constexpr std::size_t backups_kept_per_group = 20;
inline constexpr std::time_t backup_age_limit_seconds = 2'592'000; // 30 days

struct BackupRecord {
    std::string name;
    std::time_t time = 0;
    std::filesystem::path path;
    std::string group; // "agent:<id>", or "file:<file name>" for the older form
};

// What follows a leading 36-character UUID and a "-", or none.
std::optional<std::string_view> split_backup_uuid(std::string_view text);

// A record in the older form's group "file:" plus the file name.
BackupRecord file_backup_record(std::time_t time, std::string_view file_name);

// The record of a backup file name (`path` left empty), or none for a name that is not one.
std::optional<BackupRecord> read_backup_name(std::string_view name);

// Deletes, in every group, the records past the 20 newest and those older than `now` minus 30
// days. A missing or unlistable folder does nothing; a failed deletion writes "ZUV skills could
// not remove an old config backup: <error>" to `errors` and pruning goes on. Failpoint
// "backup.prune" before each deletion (a fired point fails that deletion).
void prune_config_backups(const std::filesystem::path& data_dir, std::time_t now,
                          std::ostream& errors);
void prune_config_backups(const std::filesystem::path& data_dir, std::time_t now);

} // namespace zuv::installer
