#pragma once
// Puts a new program file in the place of the running one without changing the running file:
// the bytes go into a file created exclusively beside it (mode 0755), reach the disk, and are
// renamed over the program file; then the folder's entries are flushed. A failure before the
// rename removes the new file and leaves the program file as it was. The new file is named
// ".{program}.update-" and 16 lower-case hexadecimal digits.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace zuv::app_update {

[[nodiscard]] std::expected<void, std::string>
replace_program_file(const std::filesystem::path& program_file, std::string_view bytes);

// Deletes the new program files that an install ended before its rename left beside the
// program file (a process killed meanwhile leaves a whole program behind). Only regular files
// named as `replace_program_file` names its new file are touched; failures are ignored.
void remove_staged_program_files(const std::filesystem::path& program_file);

} // namespace zuv::app_update
