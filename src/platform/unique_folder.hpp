#pragma once
// Creating a folder under a name nobody holds yet: a chosen prefix and random letters and digits.

#include <expected>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace zuv::platform {

// Creates `prefix` followed by six characters from A-Z, a-z and 0-9 inside `parent` with
// mkdtemp(3), which tries other names while one is taken. The new folder gets the permission
// bits a plain mkdir gives (0777 less the process's umask), not mkdtemp's 0700, so that what
// is moved into place from it looks like any other folder of the user.
[[nodiscard]] std::expected<std::filesystem::path, std::error_code>
make_unique_folder(const std::filesystem::path& parent, std::string_view prefix);

} // namespace zuv::platform
