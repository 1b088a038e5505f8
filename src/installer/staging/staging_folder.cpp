/*
 * Owns a uniquely named folder on disk through its path; an empty path means that this object owns
 * nothing.
 */
#include "installer/staging/staging_folder.hpp"

#include <utility>

#include "platform/entry_info.hpp"
#include "platform/entry_removal.hpp"
#include "platform/unique_folder.hpp"

namespace zuv::installer {

std::expected<StagingFolder, std::string>
StagingFolder::create(const std::filesystem::path& skills) {
    auto made = platform::make_unique_folder(skills, ".zuv-stage-");
    if (!made) {
        return std::unexpected(made.error().message());
    }
    return StagingFolder(std::move(*made));
}

// The exchange guarantees an empty path in the source, which a plain path move does not promise.
// Otherwise its destructor could remove the folder the new owner holds.
StagingFolder::StagingFolder(StagingFolder&& other) noexcept
    : path_(std::exchange(other.path_, std::filesystem::path())) {}

StagingFolder::~StagingFolder() {
    if (path_.empty()) {
        return;
    }
    // After the move into place nothing is left under this name.
    const auto info = platform::entry_info(path_);
    if (info && info->kind == platform::EntryKind::directory) {
        (void)platform::remove_tree(path_);
    }
}

} // namespace zuv::installer
