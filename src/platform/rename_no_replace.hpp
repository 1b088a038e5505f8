#pragma once
// Renaming an entry without ever replacing what is at the new name.

#include <expected>
#include <filesystem>
#include <system_error>

namespace zuv::platform {

// rename(2) that fails with EEXIST when anything (a file, a link, an empty folder) is at `to`,
// in one step (RENAME_NOREPLACE). File systems without that flag get a look first; under the
// program's single-instance lock nothing of ours races that look.
[[nodiscard]] std::expected<void, std::error_code>
rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace zuv::platform
