/*
 * Deletes single entries or whole trees with unlink and rmdir. For a tree, remove_below calls
 * itself for each child of a real folder and hands every entry to remove_one, which passes the
 * failpoint, logs and deletes. The first error travels back up through all levels, and what was
 * removed before it stays removed.
 */
#include "platform/entry_removal.hpp"

#include <cerrno>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/durable_log.hpp"
#include "platform/failpoints.hpp"
#include "platform/last_error.hpp"

namespace zuv::platform {
namespace {

std::expected<void, std::error_code> remove_one(const std::filesystem::path& path, bool folder) {
    if (failpoint_fires("durable.remove_tree")) {
        return std::unexpected(std::make_error_code(std::errc::io_error));
    }
    log_durable_step(DurableStep::unlink, path);
    // rmdir accepts only an empty folder, so the children must be gone by now.
    if ((folder ? ::rmdir(path.c_str()) : ::unlink(path.c_str())) != 0) {
        return std::unexpected(last_error());
    }
    return {};
}

std::expected<void, std::error_code> remove_below(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return std::unexpected(last_error());
    }
    // lstat does not follow links, so a link to a folder ends here and is unlinked without its
    // target being entered.
    if (!S_ISDIR(info.st_mode)) {
        return remove_one(path, false);
    }
    // The names first, then the removals, so that the listing never sees its own changes.
    std::vector<std::filesystem::path> children;
    std::error_code error;
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end;
         it.increment(error)) {
        children.push_back(it->path());
    }
    // A failed increment also ends the loop, so only this check tells a broken listing from a
    // complete one.
    if (error) {
        return std::unexpected(error);
    }
    for (const auto& child : children) {
        if (auto removed = remove_below(child); !removed) {
            return removed;
        }
    }
    return remove_one(path, true);
}

} // namespace

std::expected<void, std::error_code> remove_file(const std::filesystem::path& path) {
    if (failpoint_fires("durable.remove_file")) {
        return std::unexpected(std::make_error_code(std::errc::io_error));
    }
    log_durable_step(DurableStep::unlink, path);
    if (::unlink(path.c_str()) != 0) {
        return std::unexpected(last_error());
    }
    return {};
}

std::expected<void, std::error_code> remove_tree(const std::filesystem::path& path) {
    return remove_below(path);
}

} // namespace zuv::platform
