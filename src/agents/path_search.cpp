/*
 * Walks the PATH entries from left to right and returns the first absolute folder whose joined
 * candidate passes the file and permission checks. A candidate that fails either check does not
 * end the search.
 */
#include "agents/path_search.hpp"

#include <cstdlib>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace zuv::agents {
namespace {

bool is_executable_file(const std::filesystem::path& candidate) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(candidate, error) || error) {
        return false;
    }
    // AT_EACCESS asks with the effective user and group, as execution does; the default would ask
    // with the real ones.
    return ::faccessat(AT_FDCWD, candidate.c_str(), X_OK, AT_EACCESS) == 0;
}

} // namespace

std::optional<std::filesystem::path> find_on_path(std::string_view command) {
    const char* path = std::getenv("PATH");
    if (path == nullptr || command.empty()) {
        return std::nullopt;
    }
    const std::string_view folders = path;
    std::size_t start = 0;
    // With "/a:/b" the entries start at 0 and 3, then start becomes 6, past the size 5, and the
    // loop ends.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string_view::npos) {
            end = folders.size();
        }
        const std::string_view folder = folders.substr(start, end - start);
        if (!folder.empty() && folder.front() == '/') {
            auto candidate = std::filesystem::path(std::string(folder)) / std::string(command);
            if (is_executable_file(candidate)) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace zuv::agents
