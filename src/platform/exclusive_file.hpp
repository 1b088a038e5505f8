#pragma once
// Creating a file whose name nobody holds yet: an existing entry of that name, a symbolic link
// included, is never opened.

#include <expected>
#include <filesystem>
#include <system_error>

namespace zuv::platform {

// open(2) with O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC and mode 0600, then close.
// Nothing is written. A taken name fails with std::errc::file_exists; the file stays in place.
[[nodiscard]] std::expected<void, std::error_code>
create_new_empty_file(const std::filesystem::path& path);

} // namespace zuv::platform
