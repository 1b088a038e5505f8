/*
 * Replaces a file in a fixed order: create a sibling, set its mode, write, flush, rename. The
 * first of these steps to fail skips the rest, and the sibling's destructor then removes it.
 */
#include "storage/synced_write.hpp"

#include "platform/durable_file.hpp"
#include "platform/make_directories.hpp"
#include "storage/temporary_sibling.hpp"

namespace zuv::storage {
namespace {

constexpr unsigned private_file_mode = 0600;
constexpr unsigned private_folder_mode = 0700;

} // namespace

std::expected<void, std::string> write_file_synced(const std::filesystem::path& target,
                                                   std::string_view bytes) {
    // A bare root such as "/" has no relative part and is refused; a plain "session.bin" passes.
    if (target.empty() || !target.has_relative_path()) {
        return std::unexpected(std::string("no parent directory"));
    }
    const std::filesystem::path parent = target.parent_path();
    if (auto made = platform::make_directories(parent, private_folder_mode); !made) {
        return std::unexpected(made.error().message());
    }
    // A plain file name has an empty parent, hence ".". The sibling shares the target's folder
    // because a rename cannot cross file systems.
    auto sibling = TemporarySibling::create(parent.empty() ? "." : parent, private_file_mode);
    if (!sibling) {
        return std::unexpected(std::move(sibling.error()));
    }
    // 0600 whatever the umask: the file holds sealed data.
    std::expected<void, std::error_code> done = sibling->file().set_mode(private_file_mode);
    if (done) {
        done = sibling->file().write_all(bytes);
    }
    // Flushed before the rename, so that a crash does not leave the target's name on unwritten
    // content.
    if (done) {
        done = sibling->file().sync();
    }
    if (done) {
        done = sibling->replace(target);
    }
    if (!done) {
        return std::unexpected(done.error().message());
    }
    (void)platform::sync_directory(parent);
    return {};
}

} // namespace zuv::storage
