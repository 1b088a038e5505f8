#include "platform/make_directories.hpp"

#include <cerrno>
#include <vector>

#include <sys/stat.h>

namespace zuv::platform {
namespace {

// The folder exists (following links, as a path walk would), or the error that says why not.
std::error_code directory_state(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {errno, std::system_category()};
    }
    if (!S_ISDIR(info.st_mode)) {
        return std::make_error_code(std::errc::not_a_directory);
    }
    return {};
}

} // namespace

std::expected<void, std::error_code> make_directories(const std::filesystem::path& path,
                                                      unsigned mode) {
    if (path.empty()) {
        return {};
    }
    // Collect the missing folders, nearest first, then create them from the top down.
    std::vector<std::filesystem::path> missing;
    std::filesystem::path current = path;
    for (;;) {
        const std::error_code state = directory_state(current);
        if (!state) {
            break;
        }
        if (state != std::errc::no_such_file_or_directory) {
            return std::unexpected(state);
        }
        missing.push_back(current);
        std::filesystem::path parent = current.parent_path();
        if (parent.empty() || parent == current) {
            break;
        }
        current = std::move(parent);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
            return std::unexpected(std::error_code(errno, std::system_category()));
        }
        // Another creator may have won the race; it must have made a folder.
        if (const std::error_code state = directory_state(*it)) {
            return std::unexpected(state);
        }
    }
    return {};
}

} // namespace zuv::platform
