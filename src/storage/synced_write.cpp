#include "storage/synced_write.hpp"

#include "platform/durable_file.hpp"
#include "platform/make_directories.hpp"

namespace zuv::storage {
namespace {

constexpr unsigned private_file_mode = 0600;
constexpr unsigned private_folder_mode = 0700;

} // namespace

std::expected<void, std::string> write_file_synced(const std::filesystem::path& target,
                                                   std::string_view bytes) {
    if (target.empty() || !target.has_relative_path()) {
        return std::unexpected(std::string("no parent directory"));
    }
    const std::filesystem::path parent = target.parent_path();
    if (auto made = platform::make_directories(parent, private_folder_mode); !made) {
        return std::unexpected(made.error().message());
    }
    std::filesystem::path sibling = target;
    sibling.replace_extension("tmp");

    auto file = platform::DurableFile::open_truncated(sibling, private_file_mode);
    if (!file) {
        return std::unexpected(file.error().message());
    }
    // A sibling left by an earlier failure keeps its old bits unless they are set again.
    std::expected<void, std::error_code> done = file->set_mode(private_file_mode);
    if (done) {
        done = file->write_all(bytes);
    }
    if (done) {
        done = file->sync();
    }
    if (done) {
        done = file->close();
    }
    if (done) {
        done = platform::replace_file(sibling, target);
    }
    if (!done) {
        return std::unexpected(done.error().message());
    }
    (void)platform::sync_directory(parent);
    return {};
}

} // namespace zuv::storage
