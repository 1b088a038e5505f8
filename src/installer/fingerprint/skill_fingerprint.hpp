#pragma once
// The content fingerprint of a skill folder: the SHA-256 of its regular files' relative paths
// and contents, in path order. It ignores the folder's own name and place, so a staged folder,
// the installed folder and the same folder set aside or disabled share it; folders (empty ones
// too), timestamps and attributes do not count.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "storage/linked_target.hpp"

namespace zuv::installer {

// The stream hashed: for each file in path order (path_order.hpp) its relative path as UTF-8
// ('/' between components, a byte that is not UTF-8 as U+FFFD, a '\' as '/'), one zero byte
// and its content; nothing between one file and the next. Contents are read 8 KiB at a time.
//
// Fails with refuse_linked_target's text when the folder or a folder above it is a link, with
// "Skill içine sembolik bağlantı eklenmiş." for a link anywhere below it, with "Skill içine
// dosya olmayan bir öğe eklenmiş." for a FIFO, socket or device below it (never opened, so
// nothing waits on it), and with the system's text when a folder cannot be listed or a file
// cannot be read.
[[nodiscard]] std::expected<std::string, std::string>
skill_fingerprint(const std::filesystem::path& folder, const storage::TrustedBases& bases);

// None when nothing is at the path; the fingerprint of a real folder; "Expected a skill
// directory. Existing files were preserved." for a file or a link; the texts above otherwise.
[[nodiscard]] std::expected<std::optional<std::string>, std::string>
fingerprint_skill_dir(const std::filesystem::path& path, const storage::TrustedBases& bases);

} // namespace zuv::installer
