#pragma once
// The checks a journal passes before any file is touched for it, and again before recovery
// acts on it: a known agent, a record path where that agent keeps such installs, a change kind
// that fits the record, and a working folder of the program's own naming.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "installer/journal/pending_change.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer {

// The refusal of a working folder that is not one of the program's own.
inline constexpr char staging_path_text[] = "Invalid agent transaction staging path.";

// The working folder of a skill change, none for a configuration change. For an install or a
// removal the folder's name must be ".zuv-stage-" (install) or ".zuv-remove-" (remove) and at
// least one more ASCII letter, digit or '-', and it must lie in the folder that holds the
// record's path; else "Invalid agent transaction staging path.". A disable or enable folder is
// given as it is (validate_pending_change judges it).
[[nodiscard]] std::expected<std::optional<std::filesystem::path>, std::string>
pending_staging_path(const PendingChange& journal);

// "Invalid agent in transaction." for an agent the registry of the workspace's home does not
// know; check_install_path's text; "Invalid agent transaction type." for a configuration
// change of a record whose type is not "mcp" or a skill change of one not "skill"; "Invalid
// agent transaction staging path." for a disable or enable whose working folder is not the
// data folder's `disabled` folder joined with the record's id (an id validate_relative_path
// accepts).
[[nodiscard]] std::expected<void, std::string>
validate_pending_change(const storage::Workspace& workspace, const PendingChange& journal);

} // namespace zuv::installer
