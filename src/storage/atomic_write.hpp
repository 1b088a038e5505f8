#pragma once
// Replacing a file whole: the bytes go to a fresh sibling (temporary_sibling.hpp) that is
// flushed to the disk and then renamed over the target, so a reader sees the old or the new
// content, never a part.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "storage/linked_target.hpp"
#include "storage/temporary_sibling.hpp"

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

// The same replacement in two steps, for a writer that makes several files at once and puts
// them in place in an order of its own: prepare_file_replacement writes the bytes to the
// temporary sibling and flushes them to the disk; commit() renames it over the target and
// flushes the folder. Dropped without a commit, the temporary file is removed and the target
// is untouched. The texts are write_file_atomic's, each from the step that failed.
class PreparedReplacement {
public:
    PreparedReplacement(PreparedReplacement&&) noexcept = default;
    PreparedReplacement& operator=(PreparedReplacement&&) = delete;

    [[nodiscard]] std::expected<void, std::string> commit() &&;

private:
    friend std::expected<PreparedReplacement, std::string>
    prepare_file_replacement(const std::filesystem::path&, std::string_view, const TrustedBases&,
                             NewFileAccess);
    PreparedReplacement(std::filesystem::path target, TemporarySibling temporary)
        : target_(std::move(target)), temporary_(std::move(temporary)) {}

    std::filesystem::path target_;
    TemporarySibling temporary_;
};

[[nodiscard]] std::expected<PreparedReplacement, std::string>
prepare_file_replacement(const std::filesystem::path& target, std::string_view bytes,
                         const TrustedBases& bases, NewFileAccess access = NewFileAccess::Shared);

} // namespace zuv::storage
