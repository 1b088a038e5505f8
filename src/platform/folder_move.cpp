/*
 * Renames a folder without replacing anything, then flushes the parent folders that the rename
 * changed. The moved flag in a failure tells the caller on which side of the rename it happened.
 */
#include "platform/folder_move.hpp"

#include "platform/durable_file.hpp"
#include "platform/durable_log.hpp"
#include "platform/failpoints.hpp"
#include "platform/rename_no_replace.hpp"

namespace zuv::platform {

std::expected<void, MoveFailure> move_folder_durably(const std::filesystem::path& from,
                                                     const std::filesystem::path& to) {
    if (failpoint_fires("durable.move_folder")) {
        return std::unexpected(MoveFailure{std::make_error_code(std::errc::io_error), false});
    }
    log_durable_step(DurableStep::rename, from, to);
    if (auto renamed = rename_no_replace(from, to); !renamed) {
        return std::unexpected(MoveFailure{renamed.error(), false});
    }
    const std::filesystem::path to_parent = to.parent_path();
    const std::filesystem::path from_parent = from.parent_path();
    if (auto synced = sync_directory(to_parent); !synced) {
        return std::unexpected(MoveFailure{synced.error(), true});
    }
    // The comparison is by text: parents "/a/./b" and "/a/b" both normalize to "/a/b" and are
    // flushed once. Different spellings through a link only cost a second flush.
    if (from_parent.lexically_normal() != to_parent.lexically_normal()) {
        if (auto synced = sync_directory(from_parent); !synced) {
            return std::unexpected(MoveFailure{synced.error(), true});
        }
    }
    return {};
}

} // namespace zuv::platform
