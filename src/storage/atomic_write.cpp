#include "storage/atomic_write.hpp"

#include <optional>
#include <system_error>

#include "platform/durable_file.hpp"
#include "platform/make_directories.hpp"
#include "storage/temporary_sibling.hpp"

namespace zuv::storage {
namespace {

constexpr unsigned private_file_mode = 0600;
constexpr unsigned private_folder_mode = 0700;
constexpr unsigned shared_file_mode = 0666;   // less the umask
constexpr unsigned shared_folder_mode = 0777; // less the umask
constexpr unsigned permission_bits = 0777;

// The permission bits of the file being replaced, when there is one.
std::optional<unsigned> replaced_mode(const std::filesystem::path& target) {
    std::error_code error;
    const auto status = std::filesystem::status(target, error);
    if (error || status.type() != std::filesystem::file_type::regular) {
        return std::nullopt;
    }
    return static_cast<unsigned>(status.permissions()) & permission_bits;
}

} // namespace

std::expected<PreparedReplacement, std::string>
prepare_file_replacement(const std::filesystem::path& target, std::string_view bytes,
                         const TrustedBases& bases, NewFileAccess access) {
    if (target.empty() || !target.has_relative_path()) {
        return std::unexpected(std::string("Geçersiz hedef."));
    }
    if (auto checked = refuse_linked_target(target, bases); !checked) {
        return std::unexpected(std::move(checked.error()));
    }
    const std::filesystem::path parent = target.parent_path();
    const bool is_private = access == NewFileAccess::Private;
    if (auto made = platform::make_directories(parent, is_private ? private_folder_mode
                                                                  : shared_folder_mode);
        !made) {
        return std::unexpected(made.error().message());
    }

    // A replaced file keeps its bits (an agent's config holding tokens stays as private as it
    // was); a new private file is 0600; a new shared file follows the umask.
    const std::optional<unsigned> kept_mode = replaced_mode(target);
    const unsigned create_mode = kept_mode || is_private ? private_file_mode : shared_file_mode;
    auto temporary = TemporarySibling::create(parent.empty() ? "." : parent, create_mode);
    if (!temporary) {
        return std::unexpected(temporary.error());
    }
    platform::DurableFile& file = temporary->file();
    if (auto written = file.write_all(bytes); !written) {
        return std::unexpected(written.error().message() + " at path " +
                               temporary->path().string());
    }
    if (kept_mode) {
        if (auto moded = file.set_mode(*kept_mode); !moded) {
            return std::unexpected(moded.error().message());
        }
    }
    if (auto synced = file.sync(); !synced) {
        return std::unexpected(synced.error().message());
    }
    if (auto closed = file.close(); !closed) {
        return std::unexpected(closed.error().message());
    }
    return PreparedReplacement(target, std::move(*temporary));
}

std::expected<void, std::string> PreparedReplacement::commit() && {
    if (auto moved = temporary_.replace(target_); !moved) {
        return std::unexpected("failed to persist temporary file: " + moved.error().message());
    }
    // The new content is in place; flushing the folder makes the rename itself survive a
    // crash. Its failure cannot undo the replacement, so it is not reported as one.
    const std::filesystem::path parent = target_.parent_path();
    (void)platform::sync_directory(parent);
    return {};
}

std::expected<void, std::string> write_file_atomic(const std::filesystem::path& target,
                                                   std::string_view bytes,
                                                   const TrustedBases& bases,
                                                   NewFileAccess access) {
    auto prepared = prepare_file_replacement(target, bytes, bases, access);
    if (!prepared) {
        return std::unexpected(std::move(prepared.error()));
    }
    return std::move(*prepared).commit();
}

} // namespace zuv::storage
