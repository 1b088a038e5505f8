#pragma once
// Puts a new program file in the place of the running one without changing the running file:
// the bytes go into a file created exclusively beside it (mode 0755), reach the disk, and are
// renamed over the program file; then the folder's entries are flushed. A failure before the
// rename removes the new file and leaves the program file as it was.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace zuv::app_update {

[[nodiscard]] std::expected<void, std::string>
replace_program_file(const std::filesystem::path& program_file, std::string_view bytes);

} // namespace zuv::app_update
