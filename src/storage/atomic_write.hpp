#pragma once
// Replacing a file whole: the bytes go to a fresh sibling (temporary_sibling.hpp) that is
// flushed to the disk and then renamed over the target, so a reader sees the old or the new
// content, never a part.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "storage/linked_target.hpp"

namespace zuv::storage {

// Who may read a file that the write creates. A file that is replaced keeps its own
// permission bits either way.
enum class NewFileAccess {
    Shared,  // the user's umask decides, as for any new file
    Private, // 0600, and missing folders 0700: sealed data, backups
};

// Refuses a target reached through a link below its trusted base (refuse_linked_target)
// before it writes or creates anything. Error texts: "Geçersiz hedef." for a target without a
// parent, "too many temporary files exist", "<error> at path <temporary>" when writing fails,
// "failed to persist temporary file: <error>" when the rename fails, and the system's text
// otherwise. The target is untouched and no temporary file is left after any failure.
[[nodiscard]] std::expected<void, std::string>
write_file_atomic(const std::filesystem::path& target, std::string_view bytes,
                  const TrustedBases& bases, NewFileAccess access = NewFileAccess::Shared);

} // namespace zuv::storage
