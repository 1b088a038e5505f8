#pragma once
// Files written so that their content reaches the disk before they take a target's place.
// Each step passes a failpoint and is logged in test builds (failpoints.hpp, durable_log.hpp);
// a fired point fails the step with an I/O error.

#include <expected>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/unique_fd.hpp"

namespace zuv::platform {

// An open file for writing, closed when it goes out of scope.
class DurableFile {
public:
    // Creates `path` only when no entry of that name exists (a link there is not followed);
    // the new file gets `mode`, less the process's umask.
    [[nodiscard]] static std::expected<DurableFile, std::error_code>
    create_new(const std::filesystem::path& path, unsigned mode);
    // Opens `path` for writing, creating it with `mode` or emptying it when it exists.
    [[nodiscard]] static std::expected<DurableFile, std::error_code>
    open_truncated(const std::filesystem::path& path, unsigned mode);

    [[nodiscard]] std::expected<void, std::error_code> write_all(std::string_view bytes);
    // Flushes the content to the disk.
    [[nodiscard]] std::expected<void, std::error_code> sync();
    // Sets the permission bits exactly (no umask).
    [[nodiscard]] std::expected<void, std::error_code> set_mode(unsigned mode);
    [[nodiscard]] std::expected<void, std::error_code> close();

private:
    DurableFile(UniqueFd fd, std::filesystem::path path)
        : fd_(std::move(fd)), path_(std::move(path)) {}
    UniqueFd fd_;
    std::filesystem::path path_;
};

// Moves `from` onto `to` in one step, replacing a file that is there.
[[nodiscard]] std::expected<void, std::error_code> replace_file(const std::filesystem::path& from,
                                                                const std::filesystem::path& to);

// Flushes a folder's entries (such as a rename into it) to the disk.
[[nodiscard]] std::expected<void, std::error_code>
sync_directory(const std::filesystem::path& directory);

// Flushes a file written earlier, found by its path, to the disk: its content and its size
// (fsync(2)); a link there is not followed. Failpoint "durable.sync_file".
[[nodiscard]] std::expected<void, std::error_code> sync_file(const std::filesystem::path& file);

} // namespace zuv::platform
