/*
 * Works out the home and application data folders from the environment, with the password database
 * as fallback, and creates a folder with mode 0700. Looking a folder up does not create it or
 * check that it exists; create_private_folder is a separate step.
 */
#include "platform/known_folders.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zuv::platform {
namespace {

std::optional<std::filesystem::path> absolute_env(const char* name) {
    const char* value = std::getenv(name);
    // An empty or relative value counts as unset, so results never depend on the current folder.
    if (value == nullptr || *value != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> passwd_home() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no limit to suggest; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a return value of 0 with found left null, so both are checked.
    // The strings in entry point into buffer, which must outlive their use.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr || *found->pw_dir != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(found->pw_dir);
}

} // namespace

std::optional<std::filesystem::path> home_folder() {
    if (auto home = absolute_env("HOME")) {
        return home;
    }
    return passwd_home();
}

std::expected<std::filesystem::path, std::string>
application_data_folder(std::string_view identifier) {
    if (auto data_home = absolute_env("XDG_DATA_HOME")) {
        return *data_home / identifier;
    }
    const auto home = home_folder();
    if (!home) {
        return std::unexpected("no home folder to hold the application data");
    }
    // With home "/home/u" and identifier "app" this gives "/home/u/.local/share/app".
    return *home / ".local" / "share" / identifier;
}

std::expected<void, std::string> create_private_folder(const std::filesystem::path& folder) {
    std::error_code error;
    // Missing parents get the default permissions; mode 0700 applies to the last folder only.
    std::filesystem::create_directories(folder.parent_path(), error);
    if (error) {
        return std::unexpected(error.message());
    }
    if (mkdir(folder.c_str(), 0700) != 0) {
        // Saved at once, because the stat below may overwrite errno.
        const int code = errno;
        struct stat info {};
        if (code != EEXIST || stat(folder.c_str(), &info) != 0) {
            return std::unexpected(std::strerror(code));
        }
        // An existing folder counts as success, so repeated calls work; anything else under that
        // name is reported as EEXIST.
        if (!S_ISDIR(info.st_mode)) {
            return std::unexpected(std::strerror(EEXIST));
        }
    }
    return {};
}

} // namespace zuv::platform
