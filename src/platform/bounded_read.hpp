#pragma once
// Reading a whole file without letting its size run away.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>
#include <system_error>

namespace zuv::platform {

enum class FinalLink { Follow, Refuse };

// The file's bytes. A file larger than `limit` bytes fails with std::errc::file_too_large
// before more than `limit` + 1 bytes are read; a missing file fails with
// std::errc::no_such_file_or_directory; a folder fails with std::errc::is_a_directory. With
// FinalLink::Refuse, a symbolic link as the last component fails (ELOOP).
[[nodiscard]] std::expected<std::string, std::error_code>
read_file_bounded(const std::filesystem::path& path, std::size_t limit,
                  FinalLink final_link = FinalLink::Follow);

} // namespace zuv::platform
